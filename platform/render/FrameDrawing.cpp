// FrameDrawing: frame selection, the View's mapping and the screenshot.
#include "platform/render/FrameDrawing.h"

#include <cstdio>

#include "platform/base/Log.h"
#include "platform/scene/SceneManager.h"

namespace zl {

std::unique_ptr<FrameDrawing> FrameDrawing::createForWindow(SDL_Window* window, const Request& request) {
    std::unique_ptr<Renderer> renderer = Renderer::createForWindow(window);
    if (!renderer) return nullptr;
    return std::unique_ptr<FrameDrawing>(new FrameDrawing(std::move(renderer), false, request));
}

// The picture takes its size from the View here, so the View's frame size must be set before this
// call.
std::unique_ptr<FrameDrawing> FrameDrawing::createHeadless(const Request& request) {
    const Size frame = SceneManager::shared().getView().getFrameSize();
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(int(frame.width), int(frame.height));
    if (!renderer) return nullptr;
    return std::unique_ptr<FrameDrawing>(new FrameDrawing(std::move(renderer), true, request));
}

FrameDrawing::FrameDrawing(std::unique_ptr<Renderer> renderer, bool headless, const Request& request)
    : renderer_(std::move(renderer)), headless_(headless), request_(request) {}

// Uninstalls the renderer before the member is destroyed, so the scene manager is not left
// pointing at it. A different renderer installed meanwhile is left alone.
FrameDrawing::~FrameDrawing() {
    if (SceneManager::shared().getRenderer() == renderer_.get()) SceneManager::shared().setRenderer(nullptr);
}

// The test for 0 must come before the modulo, which would otherwise divide by zero.
bool FrameDrawing::inSeries(uint64_t frame) const {
    return !request_.screenshot.empty() && request_.screenshotEvery != 0 && frame % request_.screenshotEvery == 0;
}

std::string FrameDrawing::seriesFileName(const std::string& screenshot, uint64_t frame) {
    const size_t slash = screenshot.find_last_of('/');
    size_t dot = screenshot.find_last_of('.');
    // A dot before the last slash belongs to a directory, not an extension: "shots.d/run" at frame
    // 600 becomes "shots.d/run-000600". Frame numbers above six digits simply grow longer.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = screenshot.size();
    char number[24];
    std::snprintf(number, sizeof number, "-%06llu", static_cast<unsigned long long>(frame));
    return screenshot.substr(0, dot) + number + screenshot.substr(dot);
}

// The series is tested before shotWritten_, so it goes on after the single screenshot is taken.
// With neither a screenshot frame nor a limit, every frame is drawn.
bool FrameDrawing::draws(uint64_t frame) const {
    if (!headless_) return true;
    if (inSeries(frame)) return true;
    if (request_.screenshot.empty() || shotWritten_) return false;
    if (request_.screenshotFrame != 0) return frame == request_.screenshotFrame;
    return request_.frameLimit == 0 || frame == request_.frameLimit;
}

void FrameDrawing::followView() {
    // Design points to pixels as the View lays the design over the frame (borders included).
    const View& view = SceneManager::shared().getView();
    const Rect& port = view.getViewPortRect();
    renderer_->setContentScale(view.getScaleX());
    // Turns the viewport's bottom edge offset into a distance from the top: in a frame 960 high, a
    // port at y 40 and 800 high starts 120 pixels down.
    renderer_->setOriginInPixels({port.origin.x, view.getFrameSize().height - (port.origin.y + port.size.height)});
}

// The decision is kept in drawing_, so afterFrame closes exactly the pictures begun here. On
// skipped frames the scene manager gets a null renderer.
void FrameDrawing::beforeFrame(uint64_t frame) {
    drawing_ = draws(frame);
    SceneManager::shared().setRenderer(drawing_ ? renderer_.get() : nullptr);
    if (!drawing_) return;
    followView();
    renderer_->beginFrame();
}

void FrameDrawing::afterFrame(uint64_t frame) {
    if (!drawing_) return;
    drawing_ = false;
    anyDrawn_ = true;
    // Drawing still batched must reach the picture before a screenshot reads it.
    renderer_->flush();
    // Read before the picture is shown: a window's back buffer is undefined after that.
    if (!request_.screenshot.empty() && request_.screenshotFrame == frame && !shotWritten_) {
        // Set before the attempt and whatever its outcome, so the shot is tried only once;
        // shotFailed_ carries a failure to finish().
        shotWritten_ = true;
        shotFailed_ = !renderer_->saveScreenshot(request_.screenshot);
    }
    // A failed series shot only raises the flag; a later success does not clear it.
    if (inSeries(frame) && !renderer_->saveScreenshot(seriesFileName(request_.screenshot, frame))) shotFailed_ = true;
    renderer_->endFrame();
}

// Must run while the scenes still exist, because a last-frame screenshot may have to visit them
// again. If no screenshot was requested, it returns true.
bool FrameDrawing::finish() {
    SceneManager::shared().setRenderer(nullptr);
    if (request_.screenshot.empty() || shotWritten_) return !shotFailed_;
    shotWritten_ = true;
    if (request_.screenshotFrame != 0) {
        log("Screenshot %s was not written: the run ended before frame %llu", request_.screenshot.c_str(),
            static_cast<unsigned long long>(request_.screenshotFrame));
        return false;
    }
    // A headless run that has already drawn skips this and saves the picture its renderer still
    // holds.
    if (!anyDrawn_ || !headless_) {
        // A window's last picture is gone once shown: draw the scene once more.
        SceneManager& manager = SceneManager::shared();
        followView();
        renderer_->beginFrame();
        const AffineTransform root = AffineTransform::identity();
        // The renderer is passed directly, since the scene manager no longer has one. The
        // notification node comes second so that it lies over the scene. The picture is then saved
        // without an endFrame.
        if (manager.getRunningScene()) manager.getRunningScene()->visit(*renderer_, root);
        if (manager.getNotificationNode()) manager.getNotificationNode()->visit(*renderer_, root);
        renderer_->flush();
    }
    return renderer_->saveScreenshot(request_.screenshot);
}

}  // namespace zl
