// Whole headless runs through runProgram: frames counted, the end of the scene manager ending
// the run, the scenes taken down at a frame limit, and the launch hook's place before the
// first scene enters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/io/SaveWriter.h"
#include "platform/loop/Application.h"
#include "platform/loop/RunProgram.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

// A scene that counts its frames and may end the program at one of them.
class CountingScene : public Scene {
public:
    static CountingScene* create() { return createAutoreleased<CountingScene>([](CountingScene& s) { return s.init(); }); }
    void onEnter() override {
        Scene::onEnter();
        enteredAfterLaunch = launched != nullptr && *launched;
        scheduleUpdate();
    }
    void onExit() override {
        exited = true;
        Scene::onExit();
    }
    void update(float dt) override {
        steps.push_back(dt);
        if (endAtFrame && steps.size() == endAtFrame) SceneManager::shared().end();
    }
    std::vector<float> steps;
    size_t endAtFrame = 0;
    const bool* launched = nullptr;
    bool enteredAfterLaunch = false;
    bool exited = false;
};

class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        frameAtLaunch = SceneManager::shared().getView().getFrameSize();
        if (!accept) return false;
        scene = CountingScene::create();
        scene->endAtFrame = endAtFrame;
        scene->launched = &launched;
        SceneManager::shared().runWithScene(scene);
        launched = true;  // the last thing the hook does
        return true;
    }
    RefPtr<CountingScene> scene;
    size_t endAtFrame = 0;
    bool accept = true;
    bool launched = false;
    Size frameAtLaunch;
};

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::shared().reset(); }
    void TearDown() override {
        SceneManager::shared().reset();
        Scheduler::shared().unscheduleAll();
        ActionManager::shared().removeAllActions();
        test::drainAutoreleasePool();
    }
    int run(std::vector<const char*> args) {
        args.insert(args.begin(), "zorblift2");
        args.push_back("--writable");
        args.push_back(writable.path().c_str());
        return runProgram(static_cast<int>(args.size()), const_cast<char**>(args.data()), app);
    }
    test::TempDir writable;
    TestApp app;
};

TEST_F(HeadlessRun, RunsUntilTheSceneManagerEnds) {
    app.endAtFrame = 7;
    EXPECT_EQ(run({"--headless", "--frames", "100", "--dt", "0.05"}), 0);
    ASSERT_TRUE(app.scene);
    EXPECT_TRUE(app.scene->enteredAfterLaunch);
    // The first frame enters the scene after its updates, so it updates from the second on.
    EXPECT_EQ(app.scene->steps, std::vector<float>(7, 0.05f));
    EXPECT_EQ(SceneManager::shared().getTotalFrames(), 8u);
    EXPECT_TRUE(SceneManager::shared().hasEnded());
    EXPECT_TRUE(app.scene->exited);
    EXPECT_EQ(Application::getInstance(), nullptr);
}

// The game picks its layouts from the frame's shape at launch: --window gives a headless run
// another shape (a wide one gets the wide-screen layouts).
TEST_F(HeadlessRun, TheFrameIsTheWindowSizeAskedFor) {
    EXPECT_EQ(run({"--headless", "--frames", "2"}), 0);
    EXPECT_EQ(app.frameAtLaunch, Size(640, 960));
    EXPECT_EQ(run({"--headless", "--frames", "2", "--window", "768x1024"}), 0);
    EXPECT_EQ(app.frameAtLaunch, Size(768, 1024));
}

TEST_F(HeadlessRun, ExitWaitsUntilTheSavesAreOnDisk) {
    test::HeldSaves held;  // nothing reaches the disk unless the program waits for it
    const std::string file = writable.path() + "late.plist";
    SaveWriter::shared().write(file, "saved during the run");
    EXPECT_EQ(run({"--headless", "--frames", "3"}), 0);
    EXPECT_EQ(test::readNow(file), "saved during the run");
}

TEST_F(HeadlessRun, StopsAtTheFrameLimitAndTakesTheScenesDown) {
    EXPECT_EQ(run({"--headless", "--frames", "5"}), 0);
    EXPECT_EQ(SceneManager::shared().getTotalFrames(), 5u);
    EXPECT_EQ(app.scene->steps.size(), 4u);
    EXPECT_FLOAT_EQ(app.scene->steps[0], 1.0f / 60);
    EXPECT_TRUE(app.scene->exited);
    EXPECT_EQ(SceneManager::shared().getRunningScene(), nullptr);
}

TEST_F(HeadlessRun, ExitStatusForARefusedLaunchAndForBadLines) {
    app.accept = false;
    {
        LogCapture capture;
        EXPECT_EQ(run({"--headless", "--frames", "5"}), 1);
        EXPECT_EQ(capture.count("did not finish launching"), 1u);
    }
    EXPECT_EQ(SceneManager::shared().getTotalFrames(), 0u);

    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--headless", "--frames", "zero"}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad value 'zero' for --frames N"), std::string::npos) << err;
    EXPECT_NE(err.find("usage: zorblift2"), std::string::npos) << err;

    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace zl
