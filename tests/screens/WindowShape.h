// WindowShape: a test's window of another shape (pixels), with the design resolution fitted to
// it as at start-up; the window and the fit it replaced come back when it goes.
#pragma once

#include <tuple>
#include <utility>

#include "app/QLB2d.h"
#include "platform/scene/SceneManager.h"

namespace zl::test {

/// Holds the window's shape for a test and gives it back.
class WindowShape {
public:
    WindowShape() {
        View& view = SceneManager::shared().getView();
        frame_ = view.getFrameSize();
        design_ = view.getRequestedDesignSize();
        policy_ = view.getResolutionPolicy();
        fit_ = {QLB2d::sharedInstance()->resolutionPolicy, QLB2d::sharedInstance()->widthRatio};
    }
    ~WindowShape() {
        View& view = SceneManager::shared().getView();
        view.setFrameSize(frame_);
        if (policy_ != ResolutionPolicy::Unknown) view.setDesignResolutionSize(design_, policy_);
        std::tie(QLB2d::sharedInstance()->resolutionPolicy, QLB2d::sharedInstance()->widthRatio) = fit_;
    }
    WindowShape(const WindowShape&) = delete;
    WindowShape& operator=(const WindowShape&) = delete;

    /// A window of `pixels`, fitted as a launch fits it.
    static void use(Size pixels) {
        SceneManager::shared().getView().setFrameSize(pixels);
        QLB2d::sharedInstance()->initDesignResolution();
    }

private:
    Size frame_, design_;
    ResolutionPolicy policy_ = ResolutionPolicy::Unknown;
    std::pair<int, float> fit_;
};

}  // namespace zl::test
