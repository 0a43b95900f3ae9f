// A windowed run on SDL's dummy video driver with events pushed as a user would cause them:
// the mouse as finger 0 in points, focus lost and regained as the background and foreground
// hooks with the loop stopped in between, a resize as a new frame, and closing the window as
// the end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input/TouchDispatcher.h"
#include "platform/loop/Application.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

class Finger : public Ref, public TouchDelegate {
public:
    bool ccTouchBegan(Touch* t) override { heard.push_back("began " + where(t)); return true; }
    void ccTouchEnded(Touch* t) override { heard.push_back("ended " + where(t)); }
    static std::string where(Touch* t) {
        return std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y));
    }
    std::vector<std::string> heard;
};

void pushWindowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = what;
    SDL_PushEvent(&event);
}

void pushMouseButton(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// Closes the window (a quit event) at its third update.
class ClosingScene : public Scene {
public:
    static ClosingScene* create() { return createAutoreleased<ClosingScene>([](ClosingScene& s) { return s.init(); }); }
    void onEnter() override {
        Scene::onEnter();
        scheduleUpdate();
    }
    void update(float dt) override {
        steps.push_back(dt);
        if (steps.size() != 3) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    std::vector<float> steps;
};

Uint32 regainFocus(Uint32, void* window) {
    pushWindowEvent(static_cast<SDL_Window*>(window), SDL_WINDOWEVENT_FOCUS_GAINED);
    return 0;  // once
}

class WindowApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        SceneManager& manager = SceneManager::shared();
        frameAtLaunch = manager.getView().getFrameSize();
        manager.getView().setDesignResolutionSize({320, 480}, ResolutionPolicy::FixedWidth);
        scene = ClosingScene::create();
        manager.runWithScene(scene);
        TouchDispatcher::shared().addTargetedDelegate(finger, 0, true);
        pushMouseButton(getWindow(), SDL_MOUSEBUTTONDOWN, 100, 200);
        pushMouseButton(getWindow(), SDL_MOUSEBUTTONUP, 100, 200);
        pushWindowEvent(getWindow(), SDL_WINDOWEVENT_FOCUS_LOST);
        SDL_SetWindowSize(getWindow(), 768, 1024);  // the user drags the window to 3:4
        return true;
    }
    void applicationFrameSizeChanged(const Size& pixels) override {
        resizedTo = pixels;
        // What the game does: wider than 2:3 now, so fixed height.
        SceneManager::shared().getView().setDesignResolutionSize({320, 480}, ResolutionPolicy::FixedHeight);
    }
    void applicationDidEnterBackground() override {
        hooks.push_back("background");
        framesWhenAway = SceneManager::shared().getTotalFrames();
        SDL_AddTimer(150, regainFocus, getWindow());  // the user comes back a little later
    }
    void applicationWillEnterForeground() override {
        hooks.push_back(SceneManager::shared().isAnimating() ? "foreground, loop running" : "foreground, loop stopped");
        framesWhenBack = SceneManager::shared().getTotalFrames();
    }
    RefPtr<Finger> finger = RefPtr<Finger>::adopt(new Finger());
    RefPtr<ClosingScene> scene;
    Size frameAtLaunch, resizedTo;
    std::vector<std::string> hooks;
    uint64_t framesWhenAway = 0, framesWhenBack = 0;
};

TEST(WindowRun, MouseFocusAndQuitReachTheGame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // never a real window from a test
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    SceneManager::shared().reset();
    WindowApp app;
    LaunchOptions options;
    options.frames = 600;  // a guard: the quit event ends the run long before
    EXPECT_EQ(app.run(options), 0);

    EXPECT_EQ(app.frameAtLaunch, Size(640, 960));
    EXPECT_EQ(app.resizedTo, Size(768, 1024));
    EXPECT_EQ(SceneManager::shared().getWinSize(), Size(360, 480));
    EXPECT_EQ(app.finger->heard, (std::vector<std::string>{"began 50,380", "ended 50,380"}));
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"background", "foreground, loop running"}));
    EXPECT_EQ(app.framesWhenBack, app.framesWhenAway);  // no frame ran in the background
    // Ended by the quit at the third update: real-time steps, none above the cap.
    EXPECT_TRUE(SceneManager::shared().hasEnded());
    ASSERT_EQ(app.scene->steps.size(), 3u);
    for (float step : app.scene->steps) {
        EXPECT_GT(step, 0);
        EXPECT_LE(step, 0.1f);
    }
    EXPECT_EQ(app.getWindow(), nullptr);  // closed
    SDL_QuitSubSystem(SDL_INIT_TIMER);

    TouchDispatcher::shared().removeAllDelegates();
    SceneManager::shared().reset();
    Scheduler::shared().unscheduleAll();
    ActionManager::shared().removeAllActions();
    test::drainAutoreleasePool();
}

Uint32 pushQuit(Uint32, void*) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return 0;  // once
}

// Loses the focus at launch; a quit arrives while the window is away (the window closed from
// the desktop, a terminate signal). The focus would come back only much later.
class AwayApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        SceneManager::shared().runWithScene(ClosingScene::create());
        pushWindowEvent(getWindow(), SDL_WINDOWEVENT_FOCUS_LOST);
        return true;
    }
    void applicationDidEnterBackground() override {
        SDL_AddTimer(50, pushQuit, nullptr);
        comeBack = SDL_AddTimer(3000, regainFocus, getWindow());
    }
    void applicationWillEnterForeground() override { cameBack = true; }
    SDL_TimerID comeBack = 0;
    bool cameBack = false;
};

TEST(WindowRun, AQuitWhileInTheBackgroundEndsTheRun) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    SceneManager::shared().reset();
    AwayApp app;
    LaunchOptions options;
    options.frames = 600;
    EXPECT_EQ(app.run(options), 0);
    SDL_RemoveTimer(app.comeBack);
    EXPECT_TRUE(SceneManager::shared().hasEnded());
    EXPECT_FALSE(app.cameBack) << "the quit waited for the focus to come back";
    SDL_QuitSubSystem(SDL_INIT_TIMER);

    SceneManager::shared().reset();
    Scheduler::shared().unscheduleAll();
    ActionManager::shared().removeAllActions();
    test::drainAutoreleasePool();
}

}  // namespace
}  // namespace zl
