// TileMapLayer: one layer of a tile map, drawn as one quad per tile from one tile set.
// Tiles are placed row by row from the top of the layer; a tile mirrored in the file is drawn
// mirrored (the diagonal flag, a quarter turn, is not drawn).
#pragma once

#include <string>
#include <vector>

#include "platform/media/Texture.h"
#include "platform/render/Renderer.h"
#include "platform/render/TileMapInfo.h"
#include "platform/scene/Node.h"

namespace zl {

/// A grid of tiles from one tile set.
class TileMapLayer : public Node {
public:
    /// A layer of `layer` drawn from `tileSet` over `texture` (null for a layer without
    /// tiles), with cells of `cellSize` points.
    static TileMapLayer* create(const TileLayerInfo& layer, const TileSetInfo* tileSet, Texture* texture, Size cellSize);

    bool initWithInfo(const TileLayerInfo& layer, const TileSetInfo* tileSet, Texture* texture, Size cellSize);

    const std::string& getLayerName() const { return name_; }
    /// Size in tiles.
    int getLayerWidth() const { return width_; }
    int getLayerHeight() const { return height_; }
    /// The gid at column x, row y (row 0 at the top), flip bits removed; 0 outside the layer.
    uint32_t tileGIDAt(int x, int y) const;
    /// The layer's property `name`, or "".
    std::string getProperty(const std::string& name) const;
    Texture* getTexture() const { return texture_.get(); }
    size_t getTileCount() const { return quads_.size() / 4; }

    /// Background layers are drawn opaque with (one, zero).
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    std::string name_;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> gids_;
    std::map<std::string, std::string> properties_;
    RefPtr<Texture> texture_;
    std::vector<Vertex> quads_;  // four per tile that is drawn
    BlendFunc blendFunc_;
};

}  // namespace zl
