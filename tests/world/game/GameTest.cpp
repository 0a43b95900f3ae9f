// The game scene over the fixture climb: the countdown and jump-off, the limited frame time,
// game over one frame after the last player is gone with the coins banked once, pausing and
// the resume countdown, the first-run help branches, and a whole headless run whose trace
// shows patterns streamed upward and removed below, the score and the end.
#include "tests/world/RunTestSupport.h"

#include <box2d/b2_body.h>

#include <fstream>

#include "app/GameApplication.h"
#include "app/Globals.h"
#include "app/SettingsManager.h"
#include "gui/ObjFromName.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Random48.h"
#include "platform/base/StrongRandom.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/KeyValueStore.h"
#include "platform/loop/LaunchOptions.h"
#include "world/Game.h"
#include "world/GameCamera.h"
#include "world/GameRunStartup.h"
#include "world/PatternDefCache.h"
#include "world/RandomTheme.h"
#include "world/RunHooks.h"
#include "world/ThemeManager.h"
#include "world/ZLWorld.h"

namespace zl::test {
namespace {

/// The fixture's stand-in for the player class joining a run: a player of the world and the
/// camera's target.
class JoinRun : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(JoinRun)
    void startWithTarget(Node* target) override {
        GameObjectActionInstant::startWithTarget(target);
        GameObject* self = getGameObject();
        if (auto* world = self ? dynamic_cast<ZLWorld*>(self->getWorld()) : nullptr) world->addPlayer(self);
        if (self) GameCamera::sharedInstance()->addTargetObject(self);
    }
};

/// A help screen that records that it was shown.
class TestHelp : public Node {
public:
    ZL_REGISTRABLE_CLASS(TestHelp)
};

constexpr float kDt = 1.0f / 60;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setWindow(320, 480);
        // A run draws patterns and tiers at random: fixed generators make every run the same.
        Clock::shared().startFixed(1000);
        Random48::shared().srand48(1000);
        StrongRandom::shared().seed(1000);
        SceneManager::shared().reset();
        ActionManager::shared().removeAllActions();
        Scheduler::shared().unscheduleAll();
        FileSystem::shared().setSearchPaths({fixturePath("world/climb")});
        FileSystem::shared().setWritablePath(saves.path());
        KeyValueStore::shared().setFilePath(saves.path() + "UserDefault.plist");
        SettingsManager::sharedSettingsManager()->setIntegerForKey("games-played", 5);
        Globals::sharedInstance()->storeVariableToGlobal(String::create("com.fernwick.zorblift2.world.prima"), "selectedWorld");
        PatternDefCache::sharedInstance()->removeAllDefinitions();
        GameobjectDefCache::sharedInstance()->removeAllDefinitions();
        GameObjectCache::sharedInstance()->setupWithDelegate(nullptr);  // plain objects only
        ThemeManager::sharedInstance()->purge();
        registerBehaviourActions();
        JoinRun::registerClass();
        RunHooks::shared().reset();
        RunHooks::shared().bankRun = [this] { ++banked; };
        RunHooks::shared().addPointsToScore = [this](double p) { scored += p; };
        setLogEcho(false);
    }
    void TearDown() override {
        Trace::shared().close();
        Clock::shared().useWallClock();
        StrongRandom::shared().useSystemSource();
        SceneManager::shared().reset();
        GameCamera::sharedInstance()->setupWithWorld(nullptr);
        ActionManager::shared().removeAllActions();
        Scheduler::shared().unscheduleAll();
        RunHooks::shared().reset();
        ThemeManager::sharedInstance()->purge();
        drainAutoreleasePool();
        Globals::sharedInstance()->storeVariableToGlobal(String::create(""), "pattern-difficulty-tier");
    }
    Game& start() {
        game = Game::create();
        EXPECT_NE(game, nullptr);
        SceneManager::shared().runWithScene(game.get());
        SceneManager::shared().mainLoop(kDt);  // the scene enters at the end of the first frame
        SceneManager::shared().mainLoop(kDt);  // its first tick loads the start pattern
        return *game;
    }
    static void run(int frames, float dt = kDt) {
        for (int i = 0; i < frames && !SceneManager::shared().hasEnded(); ++i) SceneManager::shared().mainLoop(dt);
    }
    static int runUntil(const std::function<bool()>& done, int limit) {
        int n = 0;
        while (!done() && n < limit && !SceneManager::shared().hasEnded()) {
            SceneManager::shared().mainLoop(kDt);
            ++n;
        }
        return n;
    }
    GameObject* player() const {
        Array* players = game->getWorld()->gameObjectsOfType("player");
        return players->empty() ? nullptr : players->objectAtIndexAs<GameObject>(0);
    }
    TempDir saves;
    RefPtr<Game> game;
    int banked = 0;
    double scored = 0;
};

TEST_F(GameTest, CountdownEndsInJumpOffAfterItsStages) {
    int jumpOffs = 0;
    NotificationHub::shared().addObserver(this, "QLBGameJumpOff", [&](Ref*) { ++jumpOffs; });
    Game& g = start();
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getIntegerForKey("games-played"), 6);
    ASSERT_NE(player(), nullptr);
    run(static_cast<int>(2.7f / kDt));
    EXPECT_FALSE(g.isStarted());
    run(static_cast<int>(0.3f / kDt));  // 0.075 s + 2.75 s after the scene entered
    EXPECT_TRUE(g.isStarted());
    EXPECT_EQ(jumpOffs, 1);
    NotificationHub::shared().removeAllObservers(this);
}

TEST_F(GameTest, LongFrameStepsPhysicsFullyButGameWorkAtMostTwentiethSecond) {
    Game& g = start();
    GameObject* p = player();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getBody(), nullptr);
    p->getBody()->SetLinearVelocity(b2Vec2(0, 0));
    p->getBody()->SetAwake(true);
    run(1, 0.2f);
    EXPECT_NEAR(p->getBody()->GetLinearVelocity().y, -10 * 0.2f, 1e-3);  // gravity over 0.2 s
    EXPECT_FLOAT_EQ(g.getLastFrameTime(), Game::kMaxFrameTime);
    run(1, 0.01f);
    EXPECT_FLOAT_EQ(g.getLastFrameTime(), 0.01f);
}

TEST_F(GameTest, AnotherRunFollowsWhenTheProgramAsksForOne) {
    RunHooks::shared().nextRun = []() -> Scene* { return Game::create(); };
    Game& g = start();
    runUntil([&] { return g.isStarted(); }, 400);
    player()->getPattern()->removeGameObject(player());
    run(1);
    ASSERT_TRUE(g.isGameOver());
    run(static_cast<int>((Game::kNextRunFade + 0.2f) / kDt));
    EXPECT_FALSE(SceneManager::shared().hasEnded());
    Game* next = dynamic_cast<Game*>(SceneManager::shared().getRunningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, &g);
    game = next;  // player() reads the running game
    const int frames = runUntil([&] { return next->isStarted(); }, 400);
    EXPECT_TRUE(next->isStarted()) << "not started after " << frames << " frames";
    EXPECT_NE(player(), nullptr);
    EXPECT_FALSE(next->isGameOver());
}

TEST_F(GameTest, GameOverOneFrameAfterThePlayerIsGoneCoinsBankedOnce) {
    int overs = 0;
    NotificationHub::shared().addObserver(this, "GameOverMan!", [&](Ref* o) {
        ++overs;
        EXPECT_EQ(o, game.get());
    });
    Game& g = start();
    runUntil([&] { return g.isStarted(); }, 400);
    ASSERT_TRUE(g.isStarted());
    GameObject* p = player();
    ASSERT_NE(p, nullptr);
    p->getPattern()->removeGameObject(p);
    EXPECT_FALSE(g.isGameOver());
    std::string before;
    {
        test::HeldSaves held;  // the run's end waits for the saves: they are on disk at once
        SettingsManager::sharedSettingsManager()->setStringForKey("games-played", "41");
        before = test::readNow(KeyValueStore::shared().getFilePath());
        run(1);
        EXPECT_NE(test::readNow(KeyValueStore::shared().getFilePath()), before);
    }
    EXPECT_TRUE(g.isGameOver());
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(banked, 1);
    run(5);  // nothing follows a run here: the program ends, and only once
    EXPECT_TRUE(SceneManager::shared().hasEnded());
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(banked, 1);
    NotificationHub::shared().removeAllObservers(this);
}

TEST_F(GameTest, PausingWaitsForJumpOffAndResumesAfterTheCountdown) {
    Game& g = start();
    g.pauseGame();
    EXPECT_FALSE(g.isPaused());  // not started yet
    runUntil([&] { return g.isStarted(); }, 400);
    g.pauseGame();
    ASSERT_TRUE(g.isPaused());
    EXPECT_EQ(g.getWorld()->getParent(), nullptr);  // detached: no physics, no objects' updates
    // No pause menu is shown, so the next frame starts the resume countdown.
    run(1);
    EXPECT_TRUE(g.isResumeCountdownRunning());
    run(static_cast<int>(3.9f / kDt));
    EXPECT_TRUE(g.isPaused());
    run(static_cast<int>(0.3f / kDt));
    EXPECT_FALSE(g.isPaused());
    EXPECT_EQ(g.getWorld()->getParent(), &g);
    EXPECT_TRUE(g.getWorld()->isRunning());
}

TEST_F(GameTest, FirstRunHelpComesBeforeTheCountdown) {
    ObjFromName::Register("HelpJumpScene", &TestHelp::createTestHelp);
    SettingsManager::sharedSettingsManager()->setIntegerForKey("games-played", 0);
    Game& g = start();
    ASSERT_NE(g.getChildByTag(Game::kHelpJumpTag), nullptr);
    run(static_cast<int>(4.0f / kDt));
    EXPECT_FALSE(g.isStarted());  // the help screen holds the countdown back
    g.removeHelp();
    EXPECT_EQ(g.getChildByTag(Game::kHelpJumpTag), nullptr);
    run(static_cast<int>(3.0f / kDt));
    EXPECT_TRUE(g.isStarted());
}

TEST_F(GameTest, SceneOptionStartsARunOrFailsOnAnUnknownName) {
    LaunchOptions options;
    EXPECT_TRUE(GameRunStartup::applyLaunchOptions(options));
    options.scene = "menu";
    EXPECT_FALSE(GameRunStartup::applyLaunchOptions(options));
    options.scene = "game";
    EXPECT_TRUE(GameRunStartup::applyLaunchOptions(options));
    GameApplication::setFirstSceneFactory(nullptr);
}

TEST_F(GameTest, HeadlessClimbStreamsScoresAndEnds) {
    const std::string traceFile = saves.path() + "climb.jsonl";
    ASSERT_TRUE(Trace::shared().open(traceFile));
    Game& g = start();
    const int frames = runUntil([&] { return g.isGameOver(); }, 20000);
    ASSERT_TRUE(g.isGameOver()) << "still running after " << frames << " frames";
    Trace::shared().close();

    std::ifstream in(traceFile);
    int added = 0, removed = 0;
    bool hardTier = false, overAfterRemoval = false;
    double lastHeight = -1;
    bool heightsRise = true;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"kind\":\"pattern\"") != std::string::npos) {
            if (line.find("\"added\"") != std::string::npos) {
                ++added;
                const double h = std::stod(line.substr(line.find("\"height\":") + 9));
                heightsRise = heightsRise && h > lastHeight;
                lastHeight = h;
                hardTier = hardTier || line.find("hard-1.plist") != std::string::npos;
            }
            if (line.find("\"removed\"") != std::string::npos) ++removed;
        }
        if (line.find("\"kind\":\"run\"") != std::string::npos && line.find("game-over") != std::string::npos)
            overAfterRemoval = removed > 0;
    }
    EXPECT_GT(added, 4);
    EXPECT_TRUE(heightsRise);  // every pattern above the one before
    EXPECT_TRUE(hardTier);     // the fourth bounce moved the stream to the second tier
    EXPECT_GT(removed, 0);
    EXPECT_TRUE(overAfterRemoval);
    EXPECT_GT(scored, 1000);  // the height climbed, in points
    EXPECT_EQ(banked, 1);
}

}  // namespace
}  // namespace zl::test
