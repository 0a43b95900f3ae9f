// WindowDriver: the SDL event pump and the paced real-time frame loop.
#include "platform/loop/WindowDriver.h"

#include <SDL.h>  // window, events, keyboard state, timing

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/TouchInput.h"
#include "platform/loop/Application.h"
#include "platform/loop/DesktopTilt.h"
#include "platform/loop/FrameBudget.h"
#include "platform/loop/InputReplay.h"
#include "platform/render/FrameDrawing.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr int kMouseFinger = 0;
// While in the background no frame runs; events are still read, this often (ms).
constexpr int kBackgroundWaitMs = 100;
}  // namespace

bool WindowDriver::open() {
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        log("SDL could not start: %s", SDL_GetError());
        return false;
    }
    const bool sized = options_.window != Size();
    const int width = sized ? int(options_.window.width) : kWindowWidth;
    const int height = sized ? int(options_.window.height) : kWindowHeight;
    app_.window_ = SDL_CreateWindow("Zorblift 2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!app_.window_) {
        log("The window could not be opened: %s", SDL_GetError());
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    updateFrameSize();
    return true;
}

void WindowDriver::close() {
    if (app_.window_) SDL_DestroyWindow(app_.window_);
    app_.window_ = nullptr;
    SDL_QuitSubSystem(kSubsystems);
}

int WindowDriver::run() {
    if (!open()) return 1;
    SceneManager& manager = SceneManager::shared();
    if (!app_.applicationDidFinishLaunching()) {
        log("The application did not finish launching");
        FrameBudget::endRun();
        close();
        return 1;
    }
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    FrameBudget budget(options_.frames);
    auto drawing = FrameDrawing::createForWindow(app_.window_, {options_.screenshot, options_.screenshotFrame, options_.frames, options_.screenshotEvery});
    SDL_Event event;
    while (budget.allowsAnotherFrame()) {
        while (SDL_PollEvent(&event)) handle(event);
        if (!manager.isAnimating() && !manager.isEnding()) {
            // In the background: wait for the focus without spinning; no time passes in game.
            // A quit asked for meanwhile (the window closed, a terminate signal) still takes the
            // scenes down on the next frame.
            if (SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) handle(event);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const double step = std::min(kMaxStep, (frameStart - last) / ticksPerSecond);
        last = frameStart;
        feedTilt();
        const uint64_t frame = budget.framesRun() + 1;
        const bool draws = drawing && !manager.isEnding();  // the take-down frame shows nothing
        if (draws) drawing->beforeFrame(frame);
        manager.mainLoop(static_cast<float>(step));
        if (draws) drawing->afterFrame(frame);
        const double spent = (SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
        const double wait = manager.getAnimationInterval() - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    const bool shotWritten = !drawing || drawing->finish();
    FrameBudget::endRun();
    drawing.reset();  // the renderer goes before its window
    close();
    return shotWritten ? 0 : 1;
}

void WindowDriver::handle(const SDL_Event& event) {
    // A replay feeds the recorded inputs instead of the mouse, the keys and the focus.
    if (InputReplay::shared().isReplaying() && event.type != SDL_QUIT && !isResize(event)) return;
    switch (event.type) {
        case SDL_QUIT: SceneManager::shared().end(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(event); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                TouchInput::shared().begin(kMouseFinger, toPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                TouchInput::shared().end(kMouseFinger, toPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            mouseOffset_ = windowWidth_ > 0 ? (event.motion.x - windowWidth_ / 2.0) / (windowWidth_ / 2.0) : 0;
            if (mouseDown_) TouchInput::shared().move(kMouseFinger, toPixels(event.motion.x, event.motion.y));
            break;
        default: break;
    }
}

void WindowDriver::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: enterBackground(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: enterForeground(); break;
        case SDL_WINDOWEVENT_LEAVE: mouseOffset_ = 0; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            app_.applicationFrameSizeChanged(SceneManager::shared().getView().getFrameSize());
            break;
        default: break;
    }
}

bool WindowDriver::isResize(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

void WindowDriver::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    InputRecorder::shared().focus(true);
    // A finger cannot stay down while the window is away: whoever holds it hears it cancelled.
    mouseDown_ = false;
    TouchInput::shared().cancelAll();
    app_.applicationDidEnterBackground();
    SceneManager::shared().stopAnimation();
}

void WindowDriver::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    InputRecorder::shared().focus(false);
    SceneManager::shared().startAnimation();
    app_.applicationWillEnterForeground();
}

void WindowDriver::updateFrameSize() {
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    SDL_GetWindowSize(app_.window_, &windowW, &windowH);
    SDL_GetWindowSizeInPixels(app_.window_, &pixelW, &pixelH);
    windowWidth_ = windowW;
    pixelsPerWindowUnitX_ = windowW > 0 ? static_cast<float>(pixelW) / windowW : 1;
    pixelsPerWindowUnitY_ = windowH > 0 ? static_cast<float>(pixelH) / windowH : 1;
    SceneManager::shared().getView().setFrameSize(Size(static_cast<float>(pixelW), static_cast<float>(pixelH)));
}

Vec2 WindowDriver::toPixels(int x, int y) const {
    return {x * pixelsPerWindowUnitX_, y * pixelsPerWindowUnitY_};
}

// The keys' and the mouse's tilt, every frame (none held is a level device). Not while a replay
// or the autopilot feeds the tilt: a level reading before every frame would undo theirs.
void WindowDriver::feedTilt() {
    if (InputReplay::shared().isReplaying() || options_.autopilot) return;
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const bool left = keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A];
    const bool right = keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D];
    const DeviceReading reading = DesktopTilt::readingFor(DesktopTilt::tiltSine(left, right, mouseOffset_));
    Accelerometer::shared().feedDeviceReading(reading.x, reading.y, reading.z, Clock::shared().seconds());
}

}  // namespace zl
