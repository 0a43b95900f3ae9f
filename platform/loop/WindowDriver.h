// WindowDriver: runs the program in an SDL window in real time. Mouse to finger 0, keys and
// mouse to tilt (DesktopTilt), focus to the background and foreground hooks, resizes to the
// View, closing to the end of the run. Steps are the real time between frames, capped at
// 0.1 s, paced to the scene manager's animation interval.
#pragma once

#include <cstdint>

#include "platform/base/Geometry.h"
#include "platform/loop/LaunchOptions.h"

union SDL_Event;

namespace zl {

class Application;

/// One windowed run of an Application.
class WindowDriver {
public:
    /// The window's size when it opens, in pixels: the 320 × 480 design at content scale 2.
    static constexpr int kWindowWidth = 640, kWindowHeight = 960;
    /// The longest step a frame is given, seconds (after a stall the game slows, not jumps).
    static constexpr double kMaxStep = 0.1;

    WindowDriver(Application& app, const LaunchOptions& options) : app_(app), options_(options) {}
    /// Opens the window, launches and runs frames until the end; the exit status.
    int run();

private:
    bool open();
    void close();
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    static bool isResize(const SDL_Event& event);
    void enterBackground();
    void enterForeground();
    void updateFrameSize();
    void feedTilt();
    /// A mouse position (window coordinates) in drawable pixels.
    Vec2 toPixels(int x, int y) const;

    Application& app_;
    const LaunchOptions& options_;
    float pixelsPerWindowUnitX_ = 1, pixelsPerWindowUnitY_ = 1;  // > 1 on high-density screens
    int windowWidth_ = kWindowWidth;
    double mouseOffset_ = 0;  // from the centre in half-widths; 0 when the mouse is outside
    bool mouseDown_ = false;
    bool inBackground_ = false;
};

}  // namespace zl
