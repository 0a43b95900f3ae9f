// AtlasLabel: one quad per character, rebuilt when the text changes.
#include "platform/render/AtlasLabel.h"

#include "platform/media/TextureStore.h"
#include "platform/render/SpriteNodeDraw.h"

namespace zl {

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& charMapFile, float itemWidth,
                               float itemHeight, unsigned char startChar) {
    Texture* texture = TextureStore::shared().addImage(charMapFile);
    return texture ? createWithTexture(text, texture, itemWidth, itemHeight, startChar) : nullptr;
}

AtlasLabel* AtlasLabel::createWithTexture(const std::string& text, Texture* texture, float itemWidth,
                                          float itemHeight, unsigned char startChar) {
    return createAutoreleased<AtlasLabel>(
        [&](AtlasLabel& l) { return l.initWithTexture(text, texture, itemWidth, itemHeight, startChar); });
}

bool AtlasLabel::initWithTexture(const std::string& text, Texture* texture, float itemWidth, float itemHeight,
                                 unsigned char startChar) {
    // Sizes of zero or less are refused here because updateQuads divides by both.
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || !init()) return false;
    texture_ = texture;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    text_ = text;
    updateQuads();
    return true;
}

void AtlasLabel::setString(const std::string& text) {
    // The same text keeps its quads, so setting it every frame costs only a comparison.
    if (text == text_) return;
    text_ = text;
    updateQuads();
}

void AtlasLabel::updateQuads() {
    quads_.clear();
    // The length is in bytes, so a multi-byte UTF-8 character takes one cell for each byte, and
    // characters without a quad still count.
    setContentSize({itemWidth_ * float(text_.size()), itemHeight_});
    const Size picture = texture_->getContentSize();
    // The small addition keeps a quotient that rounding left just below a whole number, such as
    // 9.9999, from losing a column; a partial cell at the edge is still dropped.
    const int columns = int(picture.width / itemWidth_ + 0.001f);
    const int rows = int(picture.height / itemHeight_ + 0.001f);
    for (size_t i = 0; i < text_.size(); ++i) {
        // Without the unsigned cast, bytes above 127 would turn negative where char is signed.
        // With '0' (48) as the first character, '7' (55) gives index 7.
        const int index = int(static_cast<unsigned char>(text_[i])) - int(startChar_);
        if (index < 0 || columns <= 0 || index >= columns * rows) continue;
        // With 5 columns of 10 × 12 point cells, index 7 is column 2 of row 1, so its origin is
        // (20, 12).
        const Rect cell(float(index % columns) * itemWidth_, float(index / columns) * itemHeight_, itemWidth_, itemHeight_);
        Vertex quad[4];
        makeTextureQuad(*texture_, cell, false, false, false, {itemWidth_ * float(i), 0}, {itemWidth_, itemHeight_},
                        quad);
        quads_.insert(quads_.end(), quad, quad + 4);
    }
}

void AtlasLabel::draw(Renderer& renderer, const AffineTransform& transform) {
    // The tint is read at draw time, so a colour or opacity change needs no new quads.
    const Color3B& c = getDisplayedColor();
    drawTintedQuads(renderer, texture_.get(), blendFunc_, transform, quads_, {c.r, c.g, c.b, getDisplayedOpacity()});
}

}  // namespace zl
