// SpriteNode: a node that shows a rectangle of a texture (a whole picture or an atlas frame).
// This holds what is shown and how: the texture, where the picture lies in it (points, its
// upright size; a rotated frame occupies height × width in the texture), the trimming offset, the mirroring
// and the blend function. The content size is the untrimmed size of the picture, so a
// trimmed frame keeps its place; getOffsetPosition tells where the trimmed picture sits.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/media/SpriteFrame.h"
#include "platform/media/Texture.h"
#include "platform/scene/Node.h"

namespace zl {

/// A node that shows part of a texture.
class SpriteNode : public Node {
public:
    /// A sprite that shows nothing yet.
    static SpriteNode* create();
    /// The whole texture; null when `texture` is null.
    static SpriteNode* createWithTexture(Texture* texture);
    /// `rect` (points) of the texture.
    static SpriteNode* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteNode* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame of that name in the FrameAtlasStore; null (and one log line) when it has none.
    static SpriteNode* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture* getTexture() const { return texture_.get(); }
    /// Changes the texture and keeps the rectangle.
    void setTexture(Texture* texture) { texture_ = texture; }

    /// Shows `rect` (points) unrotated and untrimmed: the content size becomes its size.
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    /// Shows `rect` (points: its origin in the texture and the picture's upright size; turned a
    /// quarter in the texture when `rotated`), within a content box of `untrimmedSize` points.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    /// The shown picture's size in points, upright.
    Size getPictureSize() const;
    /// Where the shown picture's lower-left corner lies in the content box (points), mirroring
    /// applied.
    Vec2 getOffsetPosition() const { return offsetPosition_; }

    /// Shows `frame`: its texture, rectangle, rotation, trimming offset and untrimmed size.
    void setDisplayFrame(SpriteFrame* frame);
    /// A frame of what is shown now (the one last set when nothing changed since).
    SpriteFrame* getDisplayFrame() const;
    /// True when `frame` is what is shown (same texture, rectangle and offset).
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool flipped);
    void setFlipY(bool flipped);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    /// GL factor constants (default: one, one minus source alpha).
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void updateOffsetPosition();

    RefPtr<Texture> texture_;
    Rect textureRect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;  // trimmed centre minus untrimmed centre, points
    Vec2 offsetPosition_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blendFunc_;
    mutable RefPtr<SpriteFrame> displayFrame_;
};

}  // namespace zl
