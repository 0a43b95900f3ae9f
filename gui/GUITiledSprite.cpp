/*
 * Turns a picture and a target size into one list of triangles, built once and handed to the
 * renderer unchanged at each draw. Layout items, sprites and copies all lead to initWithTexture,
 * the one place where tiles are made. A later change of content size therefore moves no tiles; a
 * new size needs another init call or a copy, which tiles over the current content size.
 */
#include "gui/GUITiledSprite.h"

#include <cmath>

#include "gui/NodeCopy.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUI_Shared.h"
#include "platform/base/Log.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/SpriteNode.h"

namespace zl {

GUITiledSprite* GUITiledSprite::createWithSprite(SpriteNode* sprite, float width, float height) {
    return createAutoreleased<GUITiledSprite>([&](GUITiledSprite& t) { return t.initWithSprite(sprite, width, height); });
}

bool GUITiledSprite::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                               QLBGUILoadLayoutDelegate* delegate) {
    SpriteFrame* frame = itemFrame(item);
    SpriteNode* sprite = frame ? SpriteNode::createWithSpriteFrame(frame)
                               : SpriteNode::createWithTexture(itemTexture(item, layout, delegate));
    // Without a layout the size is (0, 0): the picture is kept but no tiles are made.
    const Size size = layout ? layout->sizeWithDescription(item, layout->getContentSize()) : Size();
    if (!initWithSprite(sprite, size.width, size.height)) return init();  // no picture: stays empty
    return true;
}

bool GUITiledSprite::initWithSprite(SpriteNode* sprite, float width, float height) {
    // Covers a failed load too, whether it shows as a null sprite or as a sprite without a
    // texture.
    if (!sprite || !sprite->getTexture()) return false;
    return initWithTexture(sprite->getTexture(), sprite->getTextureRect(), width, height);
}

bool GUITiledSprite::initWithTexture(Texture* texture, const Rect& rect, float width, float height) {
    if (!texture || !init()) return false;
    texture_ = texture;
    textureRect_ = rect;
    tileSize_ = rect.size;
    // Emptied first, so that a repeated init does not append to the tiles of the previous one.
    vertices_.clear();
    indices_.clear();
    tileCount_ = 0;

    const float tw = tileSize_.width, th = tileSize_.height;
    if (tw > 0 && th > 0 && width > 0 && height > 0) {
        // A remainder adds one cut column: width 100 with 32-point tiles gives 3 whole columns and
        // 1 of 4 points, while width 96 gives exactly 3.
        const int columns = int(std::floor(width / tw)) + (std::fmod(width, tw) > 0 ? 1 : 0);
        const int rows = int(std::floor(height / th)) + (std::fmod(height, th) > 0 ? 1 : 0);
        // Multiplied as long long, so that a huge grid cannot overflow before it is compared with
        // the limit.
        long long count = (long long)columns * rows;
        if (count > kMaxTiles) {
            log("GUITiledSprite: %d x %d tiles of %.1f x %.1f points are too many; only %d are drawn", columns, rows,
                tw, th, kMaxTiles);
            // Tiles are laid row by row from the bottom, so the cap drops the uppermost ones. Of
            // 200 x 100 tiles, 16383 remain: 81 full rows and 183 tiles of the next. The highest
            // index is then 4 * 16382 + 3 = 65531, which fits in 16 bits.
            count = kMaxTiles;
        }
        tileCount_ = int(count);
        vertices_.reserve(size_t(tileCount_) * 4);
        indices_.reserve(size_t(tileCount_) * 6);
        const Size texture = texture_->getContentSize();
        const float u0 = rect.origin.x / texture.width;
        // Texture y runs downwards, so the picture's lower edge has the larger v and vTop is found
        // by subtracting from it.
        const float vBottom = (rect.origin.y + rect.size.height) / texture.height;
        const Color4B white{255, 255, 255, 255};
        for (int i = 0; i < tileCount_; ++i) {
            // With 4 columns, tile 6 lands in column 2 of row 1, both counted from 0.
            const float x0 = float(i % columns) * tw, y0 = float(i / columns) * th;
            // At width 100 the fourth 32-point tile runs from 96 to 100, so it shows 4/32, an
            // eighth, of the picture's width.
            const float x1 = std::min(x0 + tw, width), y1 = std::min(y0 + th, height);
            // The cut keeps the part of the picture at the tile's lower-left corner.
            const float u1 = u0 + rect.size.width * ((x1 - x0) / tw) / texture.width;
            const float vTop = vBottom - rect.size.height * ((y1 - y0) / th) / texture.height;
            vertices_.push_back({{x0, y0}, white, {u0, vBottom}});
            vertices_.push_back({{x1, y0}, white, {u1, vBottom}});
            vertices_.push_back({{x0, y1}, white, {u0, vTop}});
            vertices_.push_back({{x1, y1}, white, {u1, vTop}});
            // Split along the diagonal that keeps the tiles with the software renderer's
            // triangle filler: copied rectangles would leave gaps between tiles at fractional
            // scales.
            const uint16_t base = uint16_t(4 * i);
            // Both triangles share the edge from the bottom-left vertex (0) to the top-right one
            // (3).
            for (uint16_t k : {0, 1, 3, 0, 3, 2}) indices_.push_back(uint16_t(base + k));
        }
    }
    setContentSize({width, height});
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void GUITiledSprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture_ || tileCount_ == 0) return;
    renderer.drawTriangles(texture_.get(), blend::kPremultiplied, transform, vertices_.data(), int(vertices_.size()),
                           indices_.data(), int(indices_.size()));
}

Ref* GUITiledSprite::copy() const {
    auto* tiled = new GUITiledSprite();
    if (!texture_ || !tiled->initWithTexture(texture_.get(), textureRect_, getContentSize().width, getContentSize().height))
        tiled->init();
    copyPropertiesFromNode(*tiled, *this);
    return tiled;
}

}  // namespace zl
