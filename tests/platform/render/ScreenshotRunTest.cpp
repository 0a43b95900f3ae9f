// --screenshot, --screenshot-frame and --screenshot-every in whole headless runs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/RunProgram.h"
#include "platform/render/FrameDrawing.h"
#include "platform/render/GradientLayer.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "tests/support/TestSupport.h"

namespace zl::test {
namespace {

// A full-window layer whose red channel tells the frame it was drawn in: 10 × (frame - 1).
class FrameColourLayer : public GradientLayer {
public:
    static FrameColourLayer* create() {
        return createAutoreleased<FrameColourLayer>([](FrameColourLayer& l) { return l.initWithColor({0, 0, 255, 255}); });
    }
    void onEnter() override {
        GradientLayer::onEnter();
        scheduleUpdate();
    }
    // The scene enters in the run's first frame, after that frame's updates.
    void update(float) override { setColor({uint8_t(10 * ++updates_), 0, 255}); }

private:
    // Updates seen so far, which is the frame number less one: in frame 3 it is 2 and red is 20.
    // The channel has eight bits, so a run may have at most 26 frames (red 250) before the value
    // wraps and frames can no longer be told apart.
    int updates_ = 0;
};

class ColourApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Scene* scene = Scene::create();
        scene->addChild(FrameColourLayer::create());
        SceneManager::shared().runWithScene(scene);
        return true;
    }
};

// Runs the whole program inside the test process. The scene manager, scheduler and action manager
// are shared, so they are emptied after each test and the scene manager before it too; otherwise
// one run could inherit scenes or updates from another.
class ScreenshotRun : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::shared().reset(); }
    void TearDown() override {
        SceneManager::shared().reset();
        Scheduler::shared().unscheduleAll();
        ActionManager::shared().removeAllActions();
        drainAutoreleasePool();
    }
    // Builds a command line as main would get it, with the program name first, and returns the
    // exit status. Output is sent to the test's temporary directory.
    int run(std::vector<const char*> args, bool headless = true) {
        args.insert(args.begin(), "zorblift2");
        if (headless) args.push_back("--headless");
        args.insert(args.end(), {"--writable", dir.path().c_str()});
        return runProgram(int(args.size()), const_cast<char**>(args.data()), app);
    }
    // The red channel at the centre of a written screenshot, or -1 when there is none.
    int redOf(const std::string& file) {
        SDL_Surface* s = IMG_Load((dir.path() + file).c_str());
        if (!s) return -1;
        // PNG files may load in various pixel layouts. Converting to ARGB8888 fixes red at bits 16
        // to 23, which the shift at the end relies on.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        const Uint32 p = static_cast<Uint32*>(argb->pixels)[(argb->h / 2) * (argb->pitch / 4) + argb->w / 2];
        // Besides the colour, each file that is read has its size checked: a screenshot covers the
        // full 640 × 960 pixels.
        EXPECT_EQ(argb->w, 640);
        EXPECT_EQ(argb->h, 960);
        SDL_FreeSurface(argb);
        return int((p >> 16) & 0xFF);
    }
    TempDir dir;
    ColourApp app;
};

TEST_F(ScreenshotRun, WritesTheChosenFrameOrTheLast) {
    const std::string chosen = dir.path() + "third.png", last = dir.path() + "last.png";
    // Frame 3 has red 10 × (3 - 1) = 20. Without a chosen frame, the run below writes its last
    // one, frame 6, with red 50.
    EXPECT_EQ(run({"--frames", "6", "--screenshot", chosen.c_str(), "--screenshot-frame", "3"}), 0);
    EXPECT_EQ(redOf("third.png"), 20);
    EXPECT_EQ(run({"--frames", "6", "--screenshot", last.c_str()}), 0);
    EXPECT_EQ(redOf("last.png"), 50);
}

TEST_F(ScreenshotRun, EveryNthFrameGoesBesideTheScreenshotUnderItsNumber) {
    const std::string file = dir.path() + "run.png";
    // Seven frames are not a multiple of three, so the series holds frames 3 and 6, and frame 7
    // appears only under the plain name.
    EXPECT_EQ(run({"--frames", "7", "--screenshot", file.c_str(), "--screenshot-every", "3"}), 0);
    EXPECT_EQ(redOf("run-000003.png"), 20);
    EXPECT_EQ(redOf("run-000006.png"), 50);
    EXPECT_EQ(redOf("run.png"), 60);  // the last frame, as without a series
    EXPECT_EQ(redOf("run-000007.png"), -1);
    // The dot belongs to the directory and the file has no extension, so the number goes at the
    // end and not in front of ".v2".
    EXPECT_EQ(FrameDrawing::seriesFileName("shots.v2/run", 12), "shots.v2/run-000012");
}

TEST_F(ScreenshotRun, WorksInAWindowToo) {
    // Under the dummy video driver the window draws with the software renderer.
    const std::string chosen = dir.path() + "window.png";
    EXPECT_EQ(run({"--frames", "5", "--screenshot", chosen.c_str(), "--screenshot-frame", "4"}, false), 0);
    EXPECT_EQ(redOf("window.png"), 30);
}

TEST_F(ScreenshotRun, AFrameTheRunNeverReachesFailsTheRun) {
    const std::string file = dir.path() + "never.png";
    LogCapture capture;
    // The run itself goes through, but the promised picture was not made, so the status is 1 and
    // one log line names the file.
    EXPECT_EQ(run({"--frames", "4", "--screenshot", file.c_str(), "--screenshot-frame", "9"}), 1);
    EXPECT_EQ(capture.count("never.png"), 1u);
    EXPECT_EQ(redOf("never.png"), -1);
    // Frames count from 1, so 0 is refused as a wrong argument, with a status of its own.
    EXPECT_EQ(run({"--screenshot-frame", "0"}), 2);
}

}  // namespace
}  // namespace zl::test
