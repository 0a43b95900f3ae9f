// TileMap: builds a layer node per tile layer, each over the tile set its tiles come from.
#include "platform/render/TileMap.h"

#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/media/TextureStore.h"

namespace zl {

// Turns a parsed TMX description into a node tree. Both factories read the map into a TileMapInfo
// first and return null when that fails, so initWithInfo starts from data that has passed the
// reader's checks. It converts sizes to points, then walks the layers in file order, picks one
// tile set for each, loads its picture through the shared texture store and adds a child node. One
// layer that cannot be built fails the whole map.
TileMap* TileMap::create(const std::string& tmxFile) {
    auto info = TileMapInfo::readFile(tmxFile);
    if (!info) return nullptr;
    const std::string label = FileSystem::shared().fullPathForFilename(tmxFile);
    return createAutoreleased<TileMap>([&](TileMap& m) { return m.initWithInfo(*info, label); });
}

TileMap* TileMap::createWithXML(const std::string& text, const std::string& directory) {
    auto info = TileMapInfo::readText(text, directory, "(text)");
    if (!info) return nullptr;
    return createAutoreleased<TileMap>([&](TileMap& m) { return m.initWithInfo(*info, "(text)"); });
}

bool TileMap::initWithInfo(const TileMapInfo& info, const std::string& label) {
    if (!init()) return false;
    const float scale = TextureStore::shared().getContentScale();
    mapWidth_ = info.width;
    mapHeight_ = info.height;
    // Pixels become points here: a 64 pixel tile at content scale 2 is 32 points wide.
    tileSize_ = {info.tileWidth / scale, info.tileHeight / scale};
    properties_ = info.properties;
    setContentSize({tileSize_.width * float(mapWidth_), tileSize_.height * float(mapHeight_)});

    int z = 0;
    for (const TileLayerInfo& layer : info.layers) {
        // A layer is drawn from the last tile set that starts at or before its first tile.
        uint32_t first = 0;
        // Masked gids of 0 are empty cells and are skipped. If the whole layer is empty, `first`
        // stays 0, no set is chosen, and the layer is still created with a null set and texture.
        for (uint32_t gid : layer.gids) {
            if ((first = gid & kTileGidMask) != 0) break;
        }
        const TileSetInfo* set = nullptr;
        // There is no break, so a later match replaces an earlier one: with sets starting at 1 and
        // 101, tile 150 matches both and takes the second.
        for (const TileSetInfo& s : info.tileSets) {
            if (first != 0 && s.firstGid <= first) set = &s;
        }
        Texture* texture = nullptr;
        if (first != 0 && !set) {
            log("Tile map %s is malformed: layer \"%s\" uses tile %u that no tile set holds", label.c_str(),
                layer.name.c_str(), first);
            return false;
        }
        if (set) {
            std::string problem;
            texture = TextureStore::shared().addImage(set->imagePath, problem);
            if (!texture) {
                log("Tile map %s: the picture of tile set \"%s\" does not load: %s", label.c_str(), set->name.c_str(),
                    problem.c_str());
                return false;
            }
        }
        TileMapLayer* node = TileMapLayer::create(layer, set, texture, tileSize_);
        if (!node) return false;
        addChild(node, z++);
    }
    return true;
}

TileMapLayer* TileMap::getLayer(const std::string& name) const {
    // Children that are not tile layers are passed over, and of several layers with the same name
    // the first child found is returned.
    for (const auto& child : getChildren()) {
        auto* layer = dynamic_cast<TileMapLayer*>(child.get());
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

std::string TileMap::getProperty(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? std::string() : it->second;
}

}  // namespace zl
