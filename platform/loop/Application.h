// Application: the program's hooks into the frame loop, and the loop that calls them.
//
// The game derives from it and answers the three platform hooks: launch finished (create and
// run the first scene), entered background and will enter foreground. `run` opens the window
// (or not, headless), calls the launch hook, and runs frames until the scene manager ends or
// the frame limit is reached; the scenes are then taken down so that their exit steps run.
//
// In a window (640 × 960 pixels, resizable): the left mouse button is finger 0; the arrow keys
// or A/D, plus the mouse's distance from the window's centre, tilt the device (DesktopTilt);
// losing the focus is going to the background and regaining it coming back; a resize gives
// the View its new frame and then calls applicationFrameSizeChanged; closing the window ends.
// Real time drives the frames, each step capped at 0.1 s and paced to the animation interval.
// Headless: SDL's dummy video and audio drivers, no window, a fixed step, no sleeping.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/loop/LaunchOptions.h"

struct SDL_Window;

namespace zl {

/// Base of the game's application object.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application being run (null outside run).
    static Application* getInstance();
    /// Ends the program at the next frame with exit status `status` (the highest asked for
    /// wins over the driver's own).
    static void exitWithStatus(int status);

    /// The launch hook: set up and run the first scene. False stops the program (status 1).
    virtual bool applicationDidFinishLaunching() = 0;
    /// The program went to the background (the window lost the focus).
    virtual void applicationDidEnterBackground() {}
    /// The program is coming back to the foreground.
    virtual void applicationWillEnterForeground() {}
    /// The window's drawable size changed (pixels); the View has the new frame already, with
    /// the design resolution fitted again by its policy, so that the app may choose another.
    virtual void applicationFrameSizeChanged(const Size& pixels) {}

    /// Runs the program as `options` say (headless, frame limit, step). Returns the exit
    /// status: 0, or 1 when SDL or the window cannot start or the launch hook refuses.
    int run(const LaunchOptions& options);
    /// The window while running in one (null headless); the drawing layer draws into it.
    SDL_Window* getWindow() const { return window_; }

    /// Sets the time between frames the loop paces to (SceneManager's animation interval).
    void setAnimationInterval(double seconds);
    /// The language content is shown in (always English).
    std::string getCurrentLanguageCode() const { return "en"; }

private:
    friend class WindowDriver;
    SDL_Window* window_ = nullptr;
};

}  // namespace zl
