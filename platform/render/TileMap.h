// TileMap: an orthogonal TMX tile map as a node, one TileMapLayer child per tile layer
// (in file order, z-order = index). Tile sizes in the file are pixels; on screen they are
// pixels / the texture store's content scale, in points.
#pragma once

#include <map>
#include <string>

#include "platform/render/TileMapLayer.h"
#include "platform/scene/Node.h"

namespace zl {

/// A tile map read from a TMX file.
class TileMap : public Node {
public:
    /// The map in `tmxFile` (resolved through the FileSystem); null, with one log line naming
    /// the file and the problem, when it cannot be read.
    static TileMap* create(const std::string& tmxFile);
    /// A map from TMX text; pictures are looked for in `directory`.
    static TileMap* createWithXML(const std::string& text, const std::string& directory);

    bool initWithInfo(const TileMapInfo& info, const std::string& label);

    /// The layer called `name`, or null.
    TileMapLayer* getLayer(const std::string& name) const;
    /// Size in tiles, and one tile's size in points.
    int getMapWidth() const { return mapWidth_; }
    int getMapHeight() const { return mapHeight_; }
    const Size& getTileSize() const { return tileSize_; }
    /// The map's property `name`, or "".
    std::string getProperty(const std::string& name) const;

private:
    int mapWidth_ = 0, mapHeight_ = 0;
    Size tileSize_;
    std::map<std::string, std::string> properties_;
};

}  // namespace zl
