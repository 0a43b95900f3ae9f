// View: the design-resolution arithmetic. Kept free of SDL so that it is tested headless.
#include "platform/scene/View.h"

#include <cmath>

#include "platform/base/Log.h"

namespace zl {

namespace {

// The window the game opens with: the 320 × 480 design at content scale 2.
constexpr Size kDefaultFrame{640, 960};

/// Rounds a derived design length up to whole points, as layouts expect whole sizes. A length
/// a rounding error above a whole number (360.00003 from 1536 / (2048 / 480)) stays whole.
float wholePointsUp(double length) {
    return static_cast<float>(std::ceil(length - 1e-4));
}

}  // namespace

View::View() { setFrameSize(kDefaultFrame); }

void View::setFrameSize(const Size& pixels) {
    frameSize_ = pixels;
    fit();
}

void View::setDesignResolutionSize(const Size& points, ResolutionPolicy policy) {
    if (points.width <= 0 || points.height <= 0 || policy == ResolutionPolicy::Unknown) {
        log("View: design resolution %g x %g with policy %d refused", points.width, points.height,
            static_cast<int>(policy));
        return;
    }
    requestedDesignSize_ = points;
    policy_ = policy;
    fit();
}

void View::fit() {
    if (policy_ == ResolutionPolicy::Unknown || frameSize_.width <= 0 || frameSize_.height <= 0) {
        designSize_ = frameSize_;
        scaleX_ = scaleY_ = 1;
        viewPort_ = Rect(0, 0, frameSize_.width, frameSize_.height);
        return;
    }
    // Doubles here: 1536 / 2048 * 480 must come out as 360, not a float's 360.00003.
    const double frameW = frameSize_.width, frameH = frameSize_.height;
    double scaleX = frameW / requestedDesignSize_.width;
    double scaleY = frameH / requestedDesignSize_.height;
    Size design = requestedDesignSize_;
    switch (policy_) {
        case ResolutionPolicy::NoBorder: scaleX = scaleY = std::max(scaleX, scaleY); break;
        case ResolutionPolicy::ShowAll: scaleX = scaleY = std::min(scaleX, scaleY); break;
        case ResolutionPolicy::FixedHeight:
            scaleX = scaleY;
            design.width = wholePointsUp(frameW / scaleX);
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY = scaleX;
            design.height = wholePointsUp(frameH / scaleY);
            break;
        default: break;  // ExactFit: each axis its own scale
    }
    designSize_ = design;
    scaleX_ = static_cast<float>(scaleX);
    scaleY_ = static_cast<float>(scaleY);
    const double viewW = design.width * scaleX, viewH = design.height * scaleY;
    viewPort_ = Rect(static_cast<float>((frameW - viewW) / 2), static_cast<float>((frameH - viewH) / 2),
                     static_cast<float>(viewW), static_cast<float>(viewH));
}

Size View::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder) return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return designSize_;
}

Vec2 View::getVisibleOrigin() const {
    if (policy_ != ResolutionPolicy::NoBorder) return {};
    const Size visible = getVisibleSize();
    return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

Vec2 View::convertToGL(const Vec2& pixels) const {
    const float x = (pixels.x - viewPort_.origin.x) / scaleX_;
    const float yDown = (pixels.y - viewPort_.origin.y) / scaleY_;
    return {x, designSize_.height - yDown};
}

Vec2 View::convertToUI(const Vec2& points) const {
    return {points.x * scaleX_ + viewPort_.origin.x, (designSize_.height - points.y) * scaleY_ + viewPort_.origin.y};
}

}  // namespace zl
