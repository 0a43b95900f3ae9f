// View: the window's frame in pixels and the design resolution laid over it.
//
// The game is laid out on a design size in points (320 × 480); the View decides how that size
// is scaled onto the frame and which part of it stays visible, by one of five policies:
//   ExactFit     stretch both axes to fill the frame (the aspect is not kept);
//   NoBorder     one scale, the larger: the frame is filled and the design overflows it;
//   ShowAll      one scale, the smaller: the whole design shows, with borders;
//   FixedHeight  scale by height; the design width grows or shrinks with the frame's aspect;
//   FixedWidth   scale by width; the design height follows the frame's aspect.
// The numbers are the ones content and the app layer pass around (3 fixed height, 4 fixed
// width). Until a design resolution is set, the design is the frame itself at scale 1.
// Window points (pixels, y down) convert to design points (y up) through the viewport.
#pragma once

#include "platform/base/Geometry.h"

namespace zl {

/// How a design resolution is fitted onto the frame.
enum class ResolutionPolicy : int {
    ExactFit = 0,
    NoBorder = 1,
    ShowAll = 2,
    FixedHeight = 3,
    FixedWidth = 4,
    Unknown = 5,  // no design resolution set: the design is the frame at scale 1
};

/// The frame, the design resolution and the scale between them.
class View {
public:
    View();

    /// The window's drawable size in pixels. A design resolution already set is fitted again
    /// with its policy; otherwise the design follows the frame.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }

    /// Lays `points` over the frame with `policy`. A non-positive size or the Unknown policy
    /// is refused (one log line) and changes nothing.
    void setDesignResolutionSize(const Size& points, ResolutionPolicy policy);
    /// The design size after the policy (what the scene manager calls the window size):
    /// under FixedWidth the requested width with the frame's aspect, and so on.
    const Size& getDesignResolutionSize() const { return designSize_; }
    /// The design size as it was asked for (kept so that a resize can fit it again).
    const Size& getRequestedDesignSize() const { return requestedDesignSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    /// Pixels per design point along each axis.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Where the design rectangle lies on the frame, in pixels from the frame's top-left
    /// (negative or larger than the frame where the design overflows it).
    const Rect& getViewPortRect() const { return viewPort_; }
    /// The part of the design that shows on the frame, in points, and its lower-left corner.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    /// Window pixels (y down, from the top-left) to design points (y up).
    Vec2 convertToGL(const Vec2& pixels) const;
    /// Design points (y up) to window pixels (y down).
    Vec2 convertToUI(const Vec2& points) const;

private:
    void fit();

    Size frameSize_;
    Size requestedDesignSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::Unknown;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewPort_;
};

}  // namespace zl
