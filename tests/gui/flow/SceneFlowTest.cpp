// The moves between screens: each reaches its screen by class name, and steps around one that
// does not exist (the store to the menu, the menu to a run, a missing loading scene to the run
// itself) instead of failing; the last screen pops to the menu; a failing or non-scene class
// makes nothing. The screen autopilot taps the visible, enabled button its choosers name.
#include <gtest/gtest.h>

#include "gui/LoadingScreen.h"
#include "gui/ObjFromName.h"
#include "gui/QLBBounceButton.h"
#include "gui/SceneFlow.h"
#include "gui/ScreenAutopilot.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/TransitionScene.h"
#include "tests/support/TestSupport.h"

namespace zl::test {
namespace {

// Stand-ins for the screens of the modules above.
class MenuStandIn : public Scene {};
// A registered run makes an object of this class, so the checks can tell it by the name RunStandIn
// from the plain Scene that SetUp starts with.
class RunStandIn : public Scene {};
class StoreStandIn : public Scene {};
// Its init reports failure, so the object is created but must never be handed out as a scene.
class FailingScene : public Scene {
public:
    bool init() override { return false; }
};
// Keeps what the flow hands over through the LoadingScreen interface. It never moves on to its
// target by itself, so a move that goes through loading comes to rest here. Tests reach it by
// dynamic_cast from the running scene.
class LoadingStandIn : public Scene, public LoadingScreen {
public:
    void buildLoader(const std::string& target, const std::string& list) override {
        this->target = target;
        this->list = list;
    }
    std::string target, list;
};

template <class T>
Ref* make() { return ObjFromName::newAutoreleased<T>(); }

// Registers the stand-ins named, under the flow's class names.
void registerScreens(bool menu, bool run, bool store, bool loading) {
    // Clearing all four names first makes each call set the whole state: a screen whose flag is
    // false is absent even if an earlier case registered it. These names must stay the same as the
    // SceneFlow constants used below.
    for (const char* name : {"MainMenuScene", "Game", "StoreScene", "QLBLoadingScene"}) ObjFromName::Unregister(name);
    if (menu) ObjFromName::Register(SceneFlow::kMainMenu, &make<MenuStandIn>);
    if (run) ObjFromName::Register(SceneFlow::kGame, &make<RunStandIn>);
    if (store) ObjFromName::Register(SceneFlow::kStore, &make<StoreStandIn>);
    if (loading) ObjFromName::Register(SceneFlow::kLoading, &make<LoadingStandIn>);
}

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The managers are shared by the whole process, so whatever an earlier test left in them
        // is cleared before this one starts its own scene.
        reset();
        setLogEcho(false);
        // A plain Scene is running from the start, which gives a move something to replace and a
        // pushed screen something to return to.
        SceneManager::shared().runWithScene(Scene::create());
        frames(1);
    }
    void TearDown() override {
        registerScreens(false, false, false, false);
        reset();
        setLogEcho(true);
    }
    // The pool is drained last, so that objects autoreleased while the managers are being cleared
    // go as well.
    static void reset() {
        SceneManager::shared().reset();
        Scheduler::shared().unscheduleAll();
        ActionManager::shared().removeAllActions();
        TouchDispatcher::shared().removeAllDelegates();
        TouchDispatcher::shared().setDispatchEvents(true);
        ScreenAutopilot::shared().stop();
        ScreenAutopilot::removeAll();
        drainAutoreleasePool();
    }
    static void frames(int count) {
        // Every pass advances the game by a fixed 1/60 second, so 60 frames are one second of game
        // time however fast the machine runs.
        for (int i = 0; i < count; ++i) SceneManager::shared().mainLoop(1.0f / 60);
    }
    // The running scene once every pending change and fade is done.
    static Scene* settled() {
        // 90 frames are 1.5 seconds. Transitions must be shorter than that, or the scene returned
        // would not be the final one.
        frames(90);
        return SceneManager::shared().getRunningScene();
    }
};

TEST_F(SceneFlowTest, EachMoveReachesItsScreenOrStepsAroundIt) {
    struct Case {
        const char* move;
        bool menu, run, store, loading;
        const char* lands;  // the class running at the end ("" : nothing changed)
    };
    // The fourth row shows the order of the decisions: a loading scene exists but the store does
    // not, and the move ends on the menu, so a missing target is noticed before loading begins.
    // The row above it differs only in having the store, and stops at the loading scene.
    const Case cases[] = {
        {"menu", true, true, true, true, "MenuStandIn"},
        {"menu", false, true, false, false, "RunStandIn"},  // no menu: a run
        {"store", true, true, true, true, "LoadingStandIn"},
        {"store", true, true, false, true, "MenuStandIn"},  // no store: the menu
        {"game", true, true, false, true, "LoadingStandIn"},
        {"game", true, true, false, false, "RunStandIn"},  // no loading scene: the run at once
        {"push", true, true, false, false, "MenuStandIn"},
        {"push", false, true, false, false, ""},  // nothing to push: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.move) + " lands on " + c.lands);
        registerScreens(c.menu, c.run, c.store, c.loading);
        // The cases share one scene manager, so each begins on the screen where the previous one
        // landed. The last row needs this pointer, since it expects that very scene to be still
        // running.
        Scene* before = SceneManager::shared().getRunningScene();
        const std::string move = c.move;
        // Any word other than the first three pushes the main menu, so a new kind of move in the
        // table needs its own branch here.
        const bool moved = move == "menu"    ? SceneFlow::goToMainMenu()
                           : move == "store" ? SceneFlow::goToStore()
                           : move == "game"  ? SceneFlow::goToGame()
                                             : SceneFlow::pushScreen(SceneFlow::kMainMenu);
        Scene* now = settled();
        // An empty class name stands for no move, so the returned flag must be false in exactly
        // that row.
        EXPECT_EQ(moved, *c.lands != '\0');
        if (*c.lands) EXPECT_EQ(SceneManager::sceneClassName(*now), c.lands);
        else EXPECT_EQ(now, before);
    }
}

TEST_F(SceneFlowTest, TheLoadingSceneIsGivenItsTargetAndList) {
    registerScreens(true, true, true, true);
    SceneFlow::goToStore();
    auto* loading = dynamic_cast<LoadingStandIn*>(settled());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->target, "StoreScene");
    EXPECT_EQ(loading->list, "to-store.plist");
    SceneFlow::goToGame();
    // The second move replaces the first loading scene, so the pointer is fetched again instead of
    // being reused.
    loading = dynamic_cast<LoadingStandIn*>(settled());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->target, "Game");
    EXPECT_EQ(loading->list, "to-game.plist");
}

TEST_F(SceneFlowTest, PoppingTheLastScreenGoesToTheMenuInsteadOfEnding) {
    registerScreens(true, true, false, false);
    // The push leaves the plain Scene from SetUp underneath, making the stack two deep. The first
    // pop returns to that Scene; the second finds nothing below it and goes to the menu.
    ASSERT_TRUE(SceneFlow::pushScreen(SceneFlow::kGame));
    EXPECT_EQ(SceneManager::sceneClassName(*settled()), "RunStandIn");
    EXPECT_TRUE(SceneFlow::popScreen());
    EXPECT_EQ(SceneManager::sceneClassName(*settled()), "Scene");
    EXPECT_TRUE(SceneFlow::popScreen());
    EXPECT_EQ(SceneManager::sceneClassName(*settled()), "MenuStandIn");
    EXPECT_FALSE(SceneManager::shared().hasEnded());
}

TEST_F(SceneFlowTest, MakeSceneGivesNothingForAFailingOrNonSceneClass) {
    ObjFromName::Register("FailingScene", &make<FailingScene>);
    // A Node is created without trouble, so here the refusal depends on the type of the object and
    // not on a failed creation.
    ObjFromName::Register("NotAScene", &make<Node>);
    EXPECT_EQ(SceneFlow::makeScene("FailingScene"), nullptr);
    EXPECT_EQ(SceneFlow::makeScene("NotAScene"), nullptr);
    EXPECT_EQ(SceneFlow::makeScene("NoSuchClass"), nullptr);
    // registerScreens does not clear these two names, so the test removes them itself.
    ObjFromName::Unregister("FailingScene");
    ObjFromName::Unregister("NotAScene");
}

// --- The screen autopilot ---------------------------------------------------------------------

class ScreenAutopilotTest : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        View& view = SceneManager::shared().getView();
        // Window and design have the same size, so a point is a pixel, with no scale or offset
        // between button positions and touches.
        view.setFrameSize(Size(320, 480));
        view.setDesignResolutionSize(Size(320, 480), ResolutionPolicy::ExactFit);
        // The callback holds this fixture, so TearDown removes the observer before anything else.
        // A click that carries no name is recorded as "?" and so still counts.
        NotificationHub::shared().addObserver(this, "QLBBounceButtonClicked", [this](Ref* info) {
            const String* name = static_cast<Dictionary*>(info)->objectForKeyAs<String>("buttonName");
            clicks.push_back(name ? name->text() : "?");
        });
    }
    void TearDown() override {
        NotificationHub::shared().removeAllObservers(this);
        SceneFlowTest::TearDown();
    }
    // A 60 × 40 button called `name` at `at` (points) in `parent`.
    static QLBBounceButton* button(Node* parent, const std::string& name, Vec2 at) {
        Node* face = Node::create();
        face->setContentSize(Size(60, 40));
        QLBBounceButton* b = QLBBounceButton::createWithNode(face, name);
        b->setPosition(at);
        parent->addChild(b);
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(ScreenAutopilotTest, TapsTheVisibleEnabledButtonItsChooserNames) {
    // The class name matters: the chooser below is added under the same word, "Screen".
    class Screen : public Scene {};
    Scene* screen = new Screen();
    screen->init();
    screen->autorelease();
    // Two buttons are called "play" and the hidden one comes first, so finding (200, 300) shows
    // that the search goes on past a match it cannot use.
    button(screen, "play", {100, 100})->setVisible(false);  // hidden: not this one
    button(screen, "play", {200, 300});
    button(screen, "off", {100, 400})->setEnable(false);
    button(screen, "beyond", {400, 300});  // laid out past the right edge of the 320-point window
    SceneManager::shared().replaceScene(screen);
    frames(1);
    // buttonCentre tells where an enabled, visible button is laid out, even outside the window.
    // reachableCentre and tap also need the centre inside it, so "beyond", at x = 400 in a window
    // 320 wide, has a centre but cannot be tapped.
    EXPECT_EQ(ScreenAutopilot::buttonCentre("play"), std::optional<Vec2>(Vec2(200, 300)));
    EXPECT_FALSE(ScreenAutopilot::buttonCentre("off"));
    EXPECT_FALSE(ScreenAutopilot::tap("beyond")) << "no finger reaches past the window";
    EXPECT_TRUE(ScreenAutopilot::buttonCentre("beyond"));
    EXPECT_FALSE(ScreenAutopilot::reachableCentre("beyond")) << "nor does a replay's tap by name";
    EXPECT_EQ(ScreenAutopilot::reachableCentre("play"), ScreenAutopilot::buttonCentre("play"));

    EXPECT_TRUE(ScreenAutopilot::tap("play"));
    frames(2);
    EXPECT_EQ(clicks, std::vector<std::string>{"play"}) << "a tap by name";
    clicks.clear();
    // The chooser captures this text by reference, so assigning to it between frames changes the
    // next answer. Empty means that nothing is to be tapped.
    std::string wanted = "";
    ScreenAutopilot::add("Screen", [&](Node* shown) {
        EXPECT_EQ(shown, screen);
        return wanted;
    });
    ScreenAutopilot::shared().start();
    frames(60);
    EXPECT_TRUE(clicks.empty()) << "the chooser said to wait";
    wanted = "play";
    frames(3);  // the tap, then the click on the button's next animation steps
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});
    // Together with the three frames above, this stops at least two frames before kRestAfterTap is
    // over, so a second click here would mean the rest was cut short.
    frames(int(ScreenAutopilot::kRestAfterTap * 60) - 5);
    EXPECT_EQ(clicks.size(), 1u) << "it rests after a tap";
    // The choice changes while the rest still runs, so the autopilot finds the disabled button
    // named as soon as it may tap again.
    wanted = "off";
    frames(60);
    EXPECT_EQ(clicks.size(), 1u) << "a disabled button is never tapped";
}

}  // namespace
}  // namespace zl::test
