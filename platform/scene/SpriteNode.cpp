// SpriteNode: what a sprite shows. Drawing is added by the renderer's side.
#include "platform/scene/SpriteNode.h"

#include <utility>

#include "platform/media/FrameAtlasStore.h"

namespace zl {

SpriteNode* SpriteNode::create() {
    return createAutoreleased<SpriteNode>([](SpriteNode& s) { return s.init(); });
}

SpriteNode* SpriteNode::createWithTexture(Texture* texture) {
    return createAutoreleased<SpriteNode>([&](SpriteNode& s) { return s.initWithTexture(texture); });
}

SpriteNode* SpriteNode::createWithTexture(Texture* texture, const Rect& rect) {
    return createAutoreleased<SpriteNode>([&](SpriteNode& s) { return s.initWithTexture(texture, rect); });
}

SpriteNode* SpriteNode::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleased<SpriteNode>([&](SpriteNode& s) { return s.initWithSpriteFrame(frame); });
}

SpriteNode* SpriteNode::createWithSpriteFrameName(const std::string& name) {
    // The store writes the log line for a missing name.
    SpriteFrame* frame = FrameAtlasStore::shared().spriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool SpriteNode::init() {
    if (!Node::init()) return false;
    // Sprites are placed by their centre.
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool SpriteNode::initWithTexture(Texture* texture) {
    // Tested here as well as in the overload below, because the size is read from the texture
    // before that overload runs.
    if (!texture) return false;
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool SpriteNode::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    // The null test comes first, so a refused texture leaves init() uncalled. init() is virtual
    // and runs before the texture is stored, so an override cannot count on a picture being there.
    if (!texture || !init()) return false;
    texture_ = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool SpriteNode::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setDisplayFrame(frame);
    return true;
}

// The rectangle and the content size must both be in place before updateOffsetPosition, which
// reads them to centre the picture.
void SpriteNode::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    textureRect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

// The rectangle keeps the upright size even when rotated, so width and height are not swapped
// here.
Size SpriteNode::getPictureSize() const {
    return textureRect_.size;
}

void SpriteNode::updateOffsetPosition() {
    // The trimmed picture is centred in the content box, then moved by the frame's offset,
    // which mirrors with the sprite.
    const Vec2 offset(flipX_ ? -unflippedOffset_.x : unflippedOffset_.x, flipY_ ? -unflippedOffset_.y : unflippedOffset_.y);
    const Size picture = getPictureSize();
    const Size& content = getContentSize();
    // With a 100 × 80 content box, a 60 × 40 picture and an offset of (5, -3), the corner lies at
    // (5 + 20, -3 + 20) = (25, 17); flipped in x it moves to (15, 17).
    offsetPosition_ = {offset.x + (content.width - picture.width) / 2, offset.y + (content.height - picture.height) / 2};
}

// A null frame leaves the sprite as it was. The offset is stored before setTextureRect, which
// already uses it to place the picture.
void SpriteNode::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    displayFrame_ = frame;
    unflippedOffset_ = frame->getOffset();
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// The member keeps the reference to the returned frame, and a later call hands out the same one
// while it still matches. A mismatch replaces it, even though the method is const. Without a
// texture the result is null.
SpriteFrame* SpriteNode::getDisplayFrame() const {
    if (displayFrame_ && isFrameDisplayed(displayFrame_)) return displayFrame_.get();
    if (!texture_) return nullptr;
    // What is shown was set piecemeal: describe it as a frame, in the texture's pixels.
    const float scale = texture_->getContentScale();
    const Size& content = getContentSize();
    // Sizes and offsets held in points are multiplied up: at content scale 2, a 30 × 40 rectangle
    // at (10, 20) becomes 60 × 80 at (20, 40).
    displayFrame_ = SpriteFrame::create(texture_.get(),
                                        Rect(textureRect_.origin * scale, textureRect_.size * scale), rectRotated_,
                                        unflippedOffset_ * scale, content * scale);
    return displayFrame_.get();
}

bool SpriteNode::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == textureRect_ &&
           frame->getOffset() == unflippedOffset_;
}

// Mirroring changes neither the rectangle nor the content size, only where a trimmed picture sits,
// so the offset position alone is recomputed.
void SpriteNode::setFlipX(bool flipped) {
    if (flipX_ == flipped) return;
    flipX_ = flipped;
    updateOffsetPosition();
}

void SpriteNode::setFlipY(bool flipped) {
    if (flipY_ == flipped) return;
    flipY_ = flipped;
    updateOffsetPosition();
}

}  // namespace zl
