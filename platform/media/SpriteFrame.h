// SpriteFrame: one picture inside a texture (an atlas frame, or a whole texture).
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/media/Texture.h"

namespace zl {

/// A rectangle of a texture with the trimming and rotation an atlas packer applied.
class SpriteFrame : public Ref {
public:
    /// `rectInPixels` is where the frame lies in the texture: its origin there and the trimmed
    /// picture's upright size, as atlas files give it (a `rotated` frame occupies height × width
    /// texels, turned a quarter); `offsetInPixels` moves the trimmed picture's centre from the
    /// untrimmed one's; `originalSizeInPixels` is the untrimmed size.
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated,
                               Vec2 offsetInPixels, Size originalSizeInPixels);
    /// The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffsetInPixels() const { return offsetInPixels_; }
    Size getOriginalSizeInPixels() const { return originalSizeInPixels_; }

    // The same in points (pixels / the texture's content scale).
    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

    Ref* copy() const override;

private:
    RefPtr<Texture> texture_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Vec2 offsetInPixels_;
    Size originalSizeInPixels_;
};

}  // namespace zl
