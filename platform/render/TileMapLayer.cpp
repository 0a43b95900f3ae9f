// TileMapLayer: quads built once from the gids.
#include "platform/render/TileMapLayer.h"

#include "platform/render/SpriteNodeDraw.h"

namespace zl {

TileMapLayer* TileMapLayer::create(const TileLayerInfo& layer, const TileSetInfo* tileSet, Texture* texture,
                                   Size cellSize) {
    return createAutoreleased<TileMapLayer>(
        [&](TileMapLayer& l) { return l.initWithInfo(layer, tileSet, texture, cellSize); });
}

bool TileMapLayer::initWithInfo(const TileLayerInfo& layer, const TileSetInfo* tileSet, Texture* texture,
                                Size cellSize) {
    if (!init()) return false;
    name_ = layer.name;
    width_ = layer.width;
    height_ = layer.height;
    gids_ = layer.gids;
    properties_ = layer.properties;
    texture_ = texture;
    setVisible(layer.visible);
    // Clamped first, since a value outside 0 to 1 would not fit the byte; the added half rounds to
    // nearest, so 0.5 gives 128.
    setOpacity(uint8_t(std::clamp(layer.opacity, 0.0f, 1.0f) * 255 + 0.5f));
    setContentSize({cellSize.width * float(width_), cellSize.height * float(height_)});
    // Without a picture the layer still succeeds: size, gids and properties can be queried, and
    // quads_ stays empty.
    if (!tileSet || !texture) return true;

    // Map sizes are pixels, the scene uses points: a 32 pixel tile at content scale 2 is 16 points
    // wide.
    const float scale = texture->getContentScale();
    const Size tile{tileSet->tileWidth / scale, tileSet->tileHeight / scale};
    quads_.reserve(gids_.size() * 4);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const uint32_t raw = gids_[size_t(y) * size_t(width_) + size_t(x)];
            const uint32_t gid = raw & kTileGidMask;
            // Only the lower bound is tested here; a gid too large for this set is dropped below
            // only if its rectangle passes the picture's edge.
            if (gid < tileSet->firstGid) continue;  // empty, or of another tile set
            int64_t px = 0, py = 0;
            tileSet->rectForGid(gid, texture->getPixelsWide(), px, py);
            if (px + tileSet->tileWidth > texture->getPixelsWide() || py + tileSet->tileHeight > texture->getPixelsHigh()) {
                continue;  // past the picture (64-bit sums: no overflow)
            }
            const Rect rect(px / scale, py / scale, tile.width, tile.height);
            // Rows count from the top but y grows upwards: of 10 rows, row 0 starts 9 cells up and
            // row 9 at 0. Steps follow the cell, while the quad keeps the tile's own size.
            const Vec2 origin{float(x) * cellSize.width, float(height_ - 1 - y) * cellSize.height};
            Vertex quad[4];
            makeTextureQuad(*texture, rect, false, (raw & kTileFlippedHorizontally) != 0,
                            (raw & kTileFlippedVertically) != 0, origin, tile, quad);
            quads_.insert(quads_.end(), quad, quad + 4);
        }
    }
    return true;
}

// Answers from the stored gids, so a tile that got no quad is still reported.
uint32_t TileMapLayer::tileGIDAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return gids_[size_t(y) * size_t(width_) + size_t(x)] & kTileGidMask;
}

std::string TileMapLayer::getProperty(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? std::string() : it->second;
}

// Colour and opacity are read at each draw, so changing them needs no rebuilding of quads_.
void TileMapLayer::draw(Renderer& renderer, const AffineTransform& transform) {
    const Color3B& c = getDisplayedColor();
    drawTintedQuads(renderer, texture_.get(), blendFunc_, transform, quads_, {c.r, c.g, c.b, getDisplayedOpacity()});
}

}  // namespace zl
