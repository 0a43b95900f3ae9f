// FrameDrawing: the frame loop's side of drawing. A driver makes one for its run, calls
// beforeFrame and afterFrame around each SceneManager::mainLoop and finish before the scenes
// are taken down. It owns the Renderer, installs it in the scene manager for the frames that
// are drawn, follows the View's scale and borders, and writes the screenshot.
//
// A window draws every frame. A headless run draws only what is asked for: nothing without a
// screenshot; with one, the frame --screenshot-frame names, or else the last frame (the frame
// limit when there is one; otherwise every frame is drawn, since any may turn out the last);
// with --screenshot-every also every N-th frame, each written beside the screenshot under its
// frame number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

struct SDL_Window;

namespace zl {

/// Which frames are drawn, and the screenshot.
class FrameDrawing {
public:
    /// What the run asked for: the screenshot file ("" for none), the frame to take it at
    /// (1-based; 0 for the last frame), and the run's frame limit (0 for none).
    struct Request {
        std::string screenshot;
        uint64_t screenshotFrame = 0;
        uint64_t frameLimit = 0;
        uint64_t screenshotEvery = 0;  // 0: no series
    };

    /// The file of the series' shot of `frame`: "run.png" gives "run-000600.png".
    static std::string seriesFileName(const std::string& screenshot, uint64_t frame);

    /// Drawing into `window`; null when no renderer can be made (one log line).
    static std::unique_ptr<FrameDrawing> createForWindow(SDL_Window* window, const Request& request);
    /// Drawing headless into a picture of the View's frame size.
    static std::unique_ptr<FrameDrawing> createHeadless(const Request& request);
    ~FrameDrawing();

    /// Before frame `frame` (1-based within the run): installs the renderer and starts the
    /// picture when this frame is drawn, or installs none.
    void beforeFrame(uint64_t frame);
    /// After the frame: shows it, and writes the screenshot when this is its frame.
    void afterFrame(uint64_t frame);
    /// At the end of the run: writes a last-frame screenshot not written yet. False when a
    /// screenshot was asked for and could not be written.
    bool finish();

    Renderer& getRenderer() { return *renderer_; }

private:
    FrameDrawing(std::unique_ptr<Renderer> renderer, bool headless, const Request& request);
    bool draws(uint64_t frame) const;
    bool inSeries(uint64_t frame) const;
    void followView();

    std::unique_ptr<Renderer> renderer_;
    bool headless_ = false;
    Request request_;
    bool drawing_ = false;      // the current frame is drawn
    bool anyDrawn_ = false;     // a picture exists for a last-frame screenshot
    bool shotWritten_ = false;
    bool shotFailed_ = false;
};

}  // namespace zl
