/*
 * Drives the launch, background and foreground hooks of GameApplication against the shared scene
 * manager, settings and audio engine, with a fake run that records the calls it receives. Launch
 * has to fix the design size, run two injectable steps in order and queue the first scene.
 * Background has to stop the animation, pause run and music, and wait for the saves. Foreground
 * restarts the animation, then either hands over to a paused run on top or resumes the music,
 * unless a paused run lies below.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/GameApplication.h"
#include "app/QLB2d.h"
#include "app/QLBAudioEngine.h"
#include "app/QLBScene.h"
#include "app/RunningGame.h"
#include "app/SettingsManager.h"
#include "platform/io/KeyValueStore.h"
#include "platform/scene/SceneManager.h"
#include "tests/app/AppTestSupport.h"

namespace zl {
namespace {

// A run as the background and foreground hooks see it; records what they asked of it.
class FakeGame : public QLBScene, public RunningGame {
public:
    // The paused state is set before init, and the result is autoreleased, so the tests keep it in
    // a RefPtr.
    static FakeGame* create(bool paused) {
        return createAutoreleased<FakeGame>([paused](FakeGame& game) { game.paused = paused; return game.init(); });
    }
    // Setting the flag matters as much as the record: the foreground hook that follows must find
    // the run paused.
    void pauseGame() override { calls.push_back("pauseGame"); paused = true; }
    void setHomeButton(bool visible) override { calls.push_back(visible ? "setHomeButton(true)" : "setHomeButton(false)"); }
    bool isPaused() const override { return paused; }
    // Leaves paused as it is; only the call itself is of interest.
    void homeResumeGame() override { calls.push_back("homeResumeGame"); }

    bool paused = false;
    std::vector<std::string> calls;
};

class GameApplicationTest : public test::WritableDirTest {
protected:
    // The base set-up goes first because dir is used right after it. With the resource root
    // pointing there, "theme.wav" is found by its bare name.
    void SetUp() override {
        WritableDirTest::SetUp();
        SceneManager::shared().reset();
        FileSystem::shared().setResourceRoot(dir.path());
        dir.write("theme.wav", test::wavFile(22050));
        settings().setStringForKey("music", "true");
    }
    // The three hooks are static and outlive the fixture, while the lambdas given to them capture
    // a test's local variables by reference. Left in place, they would point to dead variables in
    // the next test.
    void TearDown() override {
        GameApplication::setFirstSceneFactory(nullptr);
        GameApplication::setPlatformServicesStep(nullptr);
        GameApplication::setGoodsStep(nullptr);
        audio().stopBackgroundMusic(true);
        SceneManager::shared().reset();
        WritableDirTest::TearDown();
    }
    static SettingsManager& settings() { return *SettingsManager::sharedSettingsManager(); }
    static QLBAudioEngine& audio() { return *QLBAudioEngine::sharedEngine(); }
    /// Runs `scenes` (bottom first) as the stack, with the music playing.
    static void showWithMusic(std::initializer_list<RefPtr<Scene>> scenes) {
        SceneManager& manager = SceneManager::shared();
        bool first = true;
        for (const RefPtr<Scene>& scene : scenes) {
            // The bottom scene starts the stack and the others are pushed over it, so the last one
            // listed ends up on top.
            if (first) manager.runWithScene(scene.get());
            else manager.pushScene(scene.get());
            first = false;
            // A scene enters on the next frame, so one frame per scene lets each become the
            // running one before another is pushed.
            manager.mainLoop(0);
        }
        audio().playBackgroundMusic("theme.wav", true);
    }

    GameApplication app;
};

// The stored "false" has to survive the launch, while the empty "sounds" turns into "true".
TEST_F(GameApplicationTest, LaunchRunsTheFirstSceneAndDefaultsOnlyEmptySwitches) {
    settings().setStringForKey("music", "false");
    settings().setStringForKey("sounds", "");
    SceneManager& scenes = SceneManager::shared();
    scenes.getView().setFrameSize({640, 960});
    std::vector<std::string> steps;
    GameApplication::setPlatformServicesStep([&] {
        // Records the order of the launch: if this step ran before the design size was set, the
        // entry would read "platform" and the comparison below would fail.
        steps.push_back(scenes.getView().getRequestedDesignSize() == Size(320, 480) ? "platform after design" : "platform");
    });
    GameApplication::setGoodsStep([&] { steps.push_back("goods"); });

    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(settings().getStringForKey("music"), "false");
    EXPECT_EQ(settings().getStringForKey("sounds"), "true");
    EXPECT_EQ(steps, (std::vector<std::string>{"platform after design", "goods"}));
    EXPECT_DOUBLE_EQ(scenes.getAnimationInterval(), 1.0 / 60);
    // The 640x960 window is twice the 320x480 design size.
    EXPECT_EQ(QLB2d::sharedInstance()->getSceneScale(), 2.0f);

    EXPECT_EQ(scenes.getRunningScene(), nullptr) << "the first scene enters on the first frame";
    scenes.mainLoop(1.0f / 60);
    EXPECT_NE(dynamic_cast<QLBScene*>(scenes.getRunningScene()), nullptr);
}

TEST_F(GameApplicationTest, LaunchWithNothingStoredTurnsBothSwitchesOn) {
    // Replaces the "true" from SetUp, so both switches are empty at launch.
    settings().setStringForKey("music", "");
    Scene* made = nullptr;
    // The assignment inside the return keeps the pointer for the comparison after the first frame.
    GameApplication::setFirstSceneFactory([&made] { return made = QLBScene::create(); });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(settings().getStringForKey("music"), "true");
    EXPECT_EQ(settings().getStringForKey("sounds"), "true");
    SceneManager::shared().mainLoop(0);
    EXPECT_EQ(SceneManager::shared().getRunningScene(), made);
}

TEST_F(GameApplicationTest, BackgroundPausesTheRunningGameAndTheMusic) {
    RefPtr<FakeGame> game = FakeGame::create(false);
    showWithMusic({game.get()});
    if (!audio().isBackgroundMusicPlaying()) GTEST_SKIP() << "no audio device, even the dummy one";

    app.applicationDidEnterBackground();
    EXPECT_FALSE(SceneManager::shared().isAnimating());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // The whole list is compared, so both the order and the absence of further calls count.
    EXPECT_EQ(game->calls, (std::vector<std::string>{"pauseGame", "setHomeButton(false)"}));

    app.applicationWillEnterForeground();  // paused now: the run decides, the music waits for it
    EXPECT_TRUE(SceneManager::shared().isAnimating());
    EXPECT_EQ(game->calls.back(), "homeResumeGame");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(GameApplicationTest, BackgroundWaitsUntilTheSavesAreOnDisk) {
    // Gives the switch a known value first, so the later "false" is a real change to the file.
    settings().setStringForKey("sounds", "true");
    test::HeldSaves held;  // nothing reaches the disk unless the game waits for it
    const std::string file = KeyValueStore::shared().getFilePath();
    const std::string before = test::readNow(file);
    settings().setStringForKey("sounds", "false");
    // The new value is still only in memory here; this proves that the write seen below comes from
    // the background hook.
    EXPECT_EQ(test::readNow(file), before);
    app.applicationDidEnterBackground();
    EXPECT_NE(test::readNow(file), before);
}

TEST_F(GameApplicationTest, ForegroundResumesTheMusicUnlessARunIsPausedBelow) {
    struct Case { const char* name; bool gameBelow; bool gameOnTop; bool gamePaused; bool musicResumes; };
    const Case cases[] = {
        {"a screen, no run", false, false, false, true},
        {"a run that is not paused", false, true, false, true},
        {"a screen pushed over a paused run", true, false, true, false},
    };
    for (const Case& c : cases) {
        SceneManager::shared().reset();
        // The run is made in every case, also when it is not on the stack, so its call list can be
        // checked in the same way.
        RefPtr<FakeGame> game = FakeGame::create(c.gamePaused);
        if (c.gameBelow) showWithMusic({game.get(), QLBScene::create()});
        else if (c.gameOnTop) showWithMusic({game.get()});
        else showWithMusic({QLBScene::create()});
        if (!audio().isBackgroundMusicPlaying()) GTEST_SKIP() << "no audio device, even the dummy one";
        // Music and animation are stopped by hand because the background hook would also call
        // pauseGame and turn the unpaused run into a paused one.
        audio().pauseBackgroundMusic();
        SceneManager::shared().stopAnimation();

        app.applicationWillEnterForeground();
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), c.musicResumes) << c.name;
        // A paused run under another screen must not be asked to resume either; that call is for a
        // run on top.
        EXPECT_TRUE(game->calls.empty()) << c.name;
        audio().stopBackgroundMusic(true);
    }
}

}  // namespace
}  // namespace zl
