/*
 * Each frame keeps a reference to its texture with measurements in pixels, and the point getters
 * divide by the texture's content scale on each call, so no second set of sizes has to be kept in
 * step.
 */
#include "platform/media/SpriteFrame.h"

namespace zl {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, bool rotated,
                                 Vec2 offsetInPixels, Size originalSizeInPixels) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rectInPixels_ = rectInPixels;
    f->rotated_ = rotated;
    f->offsetInPixels_ = offsetInPixels;
    f->originalSizeInPixels_ = originalSizeInPixels;
    f->autorelease();
    return f;
}

// The texture must not be null, since its size is read here.
SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    const Size px(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    return create(texture, Rect({0, 0}, px), false, {0, 0}, px);
}

namespace {
// Without a texture the scale is 1 and points equal pixels; at scale 2, 64 pixels become 32
// points.
float scaleOf(const RefPtr<Texture>& t) { return t ? t->getContentScale() : 1.0f; }
}  // namespace

Rect SpriteFrame::getRect() const {
    const float s = scaleOf(texture_);
    return {rectInPixels_.origin / s, rectInPixels_.size * (1 / s)};
}

Vec2 SpriteFrame::getOffset() const { return offsetInPixels_ / scaleOf(texture_); }
Size SpriteFrame::getOriginalSize() const { return originalSizeInPixels_ * (1 / scaleOf(texture_)); }

// Unlike create, this does not autorelease, so the caller must release the copy; the texture is
// shared.
Ref* SpriteFrame::copy() const {
    auto* f = new SpriteFrame();
    f->texture_ = texture_;
    f->rectInPixels_ = rectInPixels_;
    f->rotated_ = rotated_;
    f->offsetInPixels_ = offsetInPixels_;
    f->originalSizeInPixels_ = originalSizeInPixels_;
    return f;
}

}  // namespace zl
