#include "gui/NineSliceSprite.h"

#include <algorithm>

#include "gui/LayoutJson.h"
#include "gui/NodeCopy.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUI_Shared.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {

// Cells thinner than this (in grid pixels) have no area worth a triangle: rounding leaves the
// middle row of a sprite shrunk to its corners a hair above or below zero.
constexpr float kMinCellExtent = 1e-3f;

float contentScale() {
    const float scale = SceneManager::shared().getContentScaleFactor();
    return scale > 0 ? scale : 1;
}

}  // namespace

const std::array<uint16_t, NineSliceSprite::kIndexCount>& NineSliceSprite::indices() {
    // Each row of eight vertices is a strip: triangles (i, i+1, i+2) for i = 0 … 5.
    static const std::array<uint16_t, kIndexCount> table = [] {
        std::array<uint16_t, kIndexCount> t{};
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 18; ++k) t[row * 18 + k] = uint16_t(8 * row + k - 2 * (k / 3));
        return t;
    }();
    return table;
}

NineSliceSprite* NineSliceSprite::createWithFrameName(const std::string& frameName) {
    return createAutoreleased<NineSliceSprite>([&](NineSliceSprite& s) { return s.initWithFrameName(frameName); });
}

NineSliceSprite* NineSliceSprite::createWithFile(const std::string& file) {
    return createAutoreleased<NineSliceSprite>([&](NineSliceSprite& s) { return s.initWithFile(file); });
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleased<NineSliceSprite>([&](NineSliceSprite& s) { return s.initWithSpriteFrame(frame); });
}

bool NineSliceSprite::init() {
    if (!Node::init()) return false;
    blendFunc_ = blend::kPremultiplied;
    setColor({255, 255, 255});
    setOpacity(255);
    setAnchorPoint({0.5f, 0.5f});
    updateColors();
    return true;
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    const Size original = frame->getOriginalSizeInPixels();
    return initWithSpriteFrame(frame, original.width / 2 / contentScale(), original.height / 2 / contentScale());
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, float insetWidth, float insetHeight) {
    if (!frame || !frame->getTexture() || !init()) return false;
    setTexture(frame->getTexture());
    setInset({insetWidth, insetHeight});
    setTextureRectInPixels(frame->getRectInPixels());
    return true;
}

bool NineSliceSprite::initWithFrameName(const std::string& frameName) {
    return initWithSpriteFrame(FrameAtlasStore::shared().spriteFrameByName(frameName));
}

bool NineSliceSprite::initWithFrameName(const std::string& frameName, float insetWidth, float insetHeight) {
    return initWithSpriteFrame(FrameAtlasStore::shared().spriteFrameByName(frameName), insetWidth, insetHeight);
}

bool NineSliceSprite::initWithFile(const std::string& file) {
    return initWithTexture(TextureStore::shared().addImage(file));
}

bool NineSliceSprite::initWithFile(const std::string& file, float insetWidth, float insetHeight) {
    Texture* texture = TextureStore::shared().addImage(file);
    if (!texture || !init()) return false;
    setTexture(texture);
    setInset({insetWidth, insetHeight});
    setTextureRectInPixels(Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    return true;
}

bool NineSliceSprite::initWithTexture(Texture* texture) {
    if (!texture || !init()) return false;
    setTexture(texture);
    setInset({texture->getPixelsWide() / 4.0f, texture->getPixelsHigh() / 4.0f});
    setTextureRectInPixels(Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    return true;
}

bool NineSliceSprite::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                QLBGUILoadLayoutDelegate* delegate) {
    SpriteFrame* frame = itemFrame(item);
    const bool loaded = frame ? initWithSpriteFrame(frame) : initWithTexture(itemTexture(item, layout, delegate));
    if (!loaded) return init();  // stays empty
    if (layout) adaptiveScale9(layout->sizeWithDescription(item, layout->getContentSize()));
    return true;
}

void NineSliceSprite::setTexture(Texture* texture) {
    texture_ = texture;
    // Textures hold straight alpha here; premultiplied ones would keep (one, 1 − source alpha).
    blendFunc_ = blend::kAlpha;
}

void NineSliceSprite::setInset(const Size& points) {
    inset_ = points;
    insetInPixels_ = points * contentScale();
    updateTextureCoordinates();
    updateVertices();
}

void NineSliceSprite::setTextureRect(const Rect& points) {
    const float scale = contentScale();
    setTextureRectInPixels(Rect(points.origin * scale, points.size * scale));
}

void NineSliceSprite::setTextureRectInPixels(const Rect& pixels) {
    textureRectInPixels_ = pixels;
    const float scale = contentScale();
    textureRect_ = Rect(pixels.origin / scale, Size(pixels.size.width / scale, pixels.size.height / scale));
    updateTextureCoordinates();
    updateVertices();
}

void NineSliceSprite::updateTextureCoordinates() {
    if (!texture_ || texture_->getPixelsWide() <= 0 || texture_->getPixelsHigh() <= 0) return;
    const float W = float(texture_->getPixelsWide()), H = float(texture_->getPixelsHigh());
    const Rect& r = textureRectInPixels_;
    const float l = insetInPixels_.width, t = insetInPixels_.height;
    u_[0] = r.origin.x / W;
    u_[1] = u_[0] + l / W;
    u_[3] = u_[0] + r.size.width / W;
    u_[2] = u_[3] - l / W;
    v_[0] = r.origin.y / H;
    v_[1] = v_[0] + t / H;
    v_[3] = v_[0] + r.size.height / H;
    v_[2] = v_[3] - t / H;
    // Insets of half the picture leave the centre no texels; it stretches the one texel
    // between the halves instead (the software renderer draws a copy of no texels as blank).
    auto widen = [](float& inner0, float& inner1, float texel) {
        if (inner1 - inner0 >= texel) return;
        const float middle = (inner0 + inner1) / 2;
        inner0 = middle - texel / 2;
        inner1 = middle + texel / 2;
    };
    widen(u_[1], u_[2], 1 / W);
    widen(v_[1], v_[2], 1 / H);
}

void NineSliceSprite::updateVertices() {
    const float Gw = gridSize_.width, Gh = gridSize_.height;
    const float l = insetInPixels_.width, t = insetInPixels_.height;
    const float x[4] = {0, l, Gw - l, Gw};
    // Per row: the y of the even and the odd vertices, and their texture rows.
    const float rowY[3][2] = {{Gh, Gh - t}, {t, Gh - t}, {0, t}};
    const int rowV[3][2] = {{0, 1}, {2, 1}, {3, 2}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int k = 0; k < 2; ++k) {
                Vertex& vertex = vertices_[row * 8 + column * 2 + k];
                vertex.position = {x[column], rowY[row][k]};
                vertex.texCoord = {u_[column], v_[rowV[row][k]]};
            }
        }
    }
    updateColors();
}

void NineSliceSprite::updateColors() {
    const Color3B& c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    for (Vertex& vertex : vertices_) vertex.color = color;
}

void NineSliceSprite::scale9(const Size& size) {
    gridSize_ = size;
    setContentSize(size);
    updateVertices();
}

void NineSliceSprite::adaptiveScale9(const Size& target) {
    targetSize_ = target;
    // The corners shrink by the share of them that the target has room for (points against
    // points). The scale maps grid pixels to points, hence the share over the content scale:
    // the grid is then never smaller than its two corners in pixels.
    float share = 1;
    const float cornersWide = 2 * inset_.width, cornersHigh = 2 * inset_.height;
    if (target.width < cornersWide) share = std::min(share, target.width / cornersWide);
    if (target.height < cornersHigh) share = std::min(share, target.height / cornersHigh);
    const float s = share / contentScale();
    // A target with no width or height shows nothing (and must not divide by zero).
    scale9(s > 0 ? Size(target.width / s, target.height / s) : Size());
    setScale(s > 0 ? s : 0);
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture_) return;
    updateColors();
    // The grid's nine cells go to the renderer as quads split along the diagonal that keeps
    // them with the software renderer's triangle filler, rather than as the three strips of the
    // index array: it would copy some cells as rectangles and fill others, and the two disagree
    // by a pixel where cells meet (and leave gaps between copies at fractional scales).
    // Per row: which of the two vertices of a column is the cell's bottom (the other is its top).
    // A cell with no area (the middle row or column of a sprite exactly as small as its
    // corners) is left out: the software renderer fills a cell turned inside out with the
    // vertex colour instead of its texels.
    static constexpr int kBottom[3] = {1, 0, 0};
    int cells = 0;
    for (int row = 0; row < 3; ++row) {
        const int bottom = kBottom[row], top = 1 - bottom;
        for (int column = 0; column < 3; ++column) {
            const int left = row * 8 + column * 2, right = left + 2;
            const float wide = vertices_[right].position.x - vertices_[left].position.x;
            const float high = vertices_[left + top].position.y - vertices_[left + bottom].position.y;
            if (!(wide > kMinCellExtent && high > kMinCellExtent)) continue;
            Vertex* quad = &cellQuads_[cells++ * 4];
            quad[0] = vertices_[left + bottom];
            quad[1] = vertices_[right + bottom];
            quad[2] = vertices_[left + top];
            quad[3] = vertices_[right + top];
        }
    }
    static const std::array<uint16_t, 54> kCellIndices = [] {
        std::array<uint16_t, 54> t{};
        constexpr uint16_t kSplit[6] = {0, 1, 3, 0, 3, 2};
        for (int cell = 0; cell < 9; ++cell)
            for (int k = 0; k < 6; ++k) t[cell * 6 + k] = uint16_t(cell * 4 + kSplit[k]);
        return t;
    }();
    renderer.drawTriangles(texture_.get(), blendFunc_, transform, cellQuads_.data(), 4 * cells, kCellIndices.data(),
                           6 * cells);
}

Ref* NineSliceSprite::copy() const {
    auto* sprite = new NineSliceSprite();
    sprite->init();
    copyPropertiesFromNode(*sprite, *this);  // the content size and scale adaptiveScale9 gave
    sprite->setColor(getColor());
    sprite->setOpacity(getOpacity());
    // The grid as built, rather than built again three times over.
    sprite->texture_ = texture_;
    sprite->blendFunc_ = blendFunc_;
    sprite->inset_ = inset_;
    sprite->insetInPixels_ = insetInPixels_;
    sprite->textureRect_ = textureRect_;
    sprite->textureRectInPixels_ = textureRectInPixels_;
    std::copy(std::begin(u_), std::end(u_), sprite->u_);
    std::copy(std::begin(v_), std::end(v_), sprite->v_);
    sprite->targetSize_ = targetSize_;
    sprite->gridSize_ = gridSize_;
    sprite->vertices_ = vertices_;
    sprite->updateColors();
    return sprite;
}

}  // namespace zl
