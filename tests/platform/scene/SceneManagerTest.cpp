// The scene stack and the frame: when scenes enter and leave, what each frame runs and in
// which order, pause, the overlay node, sizes, and the end of the program.
#include <cmath>

#include "platform/base/Clock.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/base/Trace.h"
#include "platform/media/TextureStore.h"
#include "platform/render/Renderer.h"
#include "platform/scene/IntervalActions.h"
#include "tests/platform/scene/SceneManagerTestSupport.h"

namespace zl::test {
namespace {

using Scenes = SceneManagerTest;

TEST_F(Scenes, ChangesTakeEffectOnTheNextFrameOldSceneLeavingFirst) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    RefPtr<JournalScene> b = JournalScene::create("b", journal);
    RefPtr<JournalScene> c = JournalScene::create("c", journal);

    manager.runWithScene(a);
    EXPECT_EQ(manager.getRunningScene(), nullptr);  // nothing enters inside the asking call
    EXPECT_TRUE(journal.empty());
    frames(1);
    EXPECT_EQ(manager.getRunningScene(), a.get());
    EXPECT_EQ(journal, (Journal{"a.enter", "a.entered"}));

    // One request and what the next frame must make of it. The scenes come in as arguments because
    // a lambda turns into a plain function pointer only when it captures nothing.
    struct Step {
        const char* name;
        void (*change)(SceneManager&, Scene* b, Scene* c);
        Scene* (*running)(Scene* a, Scene* b, Scene* c);
        Journal expected;
        size_t stackSize;
    };
    // The rows depend on their order, since each starts from the stack the one before left: {a}
    // becomes {a, b}, then {a}, then {c}. A pushed-over scene is only exited, because it may come
    // back; a popped or replaced one gets its cleanup as well.
    const Step steps[] = {
        {"push b: a leaves without clean-up", [](SceneManager& m, Scene* b, Scene*) { m.pushScene(b); },
         [](Scene*, Scene* b, Scene*) { return b; }, {"a.exiting", "a.exit", "b.enter", "b.entered"}, 2},
        {"pop: b is cleaned up, a comes back", [](SceneManager& m, Scene*, Scene*) { m.popScene(); },
         [](Scene* a, Scene*, Scene*) { return a; }, {"b.exiting", "b.exit", "b.cleanup", "a.enter", "a.entered"}, 1},
        {"replace a by c: a is cleaned up", [](SceneManager& m, Scene*, Scene* c) { m.replaceScene(c); },
         [](Scene*, Scene*, Scene* c) { return c; }, {"a.exiting", "a.exit", "a.cleanup", "c.enter", "c.entered"}, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Scene* before = manager.getRunningScene();
        journal.clear();
        step.change(manager, b, c);
        EXPECT_EQ(manager.getRunningScene(), before);
        EXPECT_TRUE(journal.empty());
        frames(1);
        EXPECT_EQ(manager.getRunningScene(), step.running(a, b, c));
        EXPECT_EQ(journal, step.expected);
        EXPECT_EQ(manager.getScenesStack().size(), step.stackSize);
    }
}

// Only c is running, so only c gets exiting and exit. b had those when c was pushed over it, which
// leaves just its cleanup, and the popped scenes are handled from the top of the stack down.
TEST_F(Scenes, PopToRootCleansUpEveryPoppedSceneAndExitsTheRunningOneOnce) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    RefPtr<JournalScene> b = JournalScene::create("b", journal);
    RefPtr<JournalScene> c = JournalScene::create("c", journal);
    manager.runWithScene(a);
    frames(1);
    manager.pushScene(b);
    frames(1);
    manager.pushScene(c);
    frames(1);
    journal.clear();

    manager.popToRootScene();
    frames(1);
    EXPECT_EQ(journal, (Journal{"c.exiting", "c.exit", "c.cleanup", "b.cleanup", "a.enter", "a.entered"}));
    EXPECT_EQ(manager.getRunningScene(), a.get());
    EXPECT_EQ(manager.getScenesStack().size(), 1u);
}

// A frame runs its updates before it settles the pending scene change. A request made from inside
// an update is therefore carried out later in that same frame, where one made between frames has
// to wait for the next.
TEST_F(Scenes, ASceneAskedForDuringUpdatesEntersAtTheEndOfThatFrame) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    RefPtr<JournalScene> b = JournalScene::create("b", journal);
    manager.runWithScene(a);
    frames(1);
    journal.clear();
    Scheduler::shared().scheduleUpdate(a.get(), 0, false, [&](float) {
        journal.push_back("a.update");
        Scheduler::shared().unscheduleUpdate(a.get());
        manager.replaceScene(b);
    });
    frames(1);
    EXPECT_EQ(journal, (Journal{"a.update", "a.exiting", "a.exit", "a.cleanup", "b.enter", "b.entered"}));
    EXPECT_EQ(manager.getRunningScene(), b.get());
}

// Only the outcome at the frame counts: after the push and the pop a is on top again, so it gets
// no exit and no second enter, and b, which never entered, gets no cleanup either.
TEST_F(Scenes, APushAndPopInOneFrameLeaveTheRunningSceneAlone) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    RefPtr<JournalScene> b = JournalScene::create("b", journal);
    manager.runWithScene(a);
    frames(1);
    journal.clear();
    manager.pushScene(b);
    manager.popScene();
    frames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(a->isRunning());
}

// b is the running scene and goes through the full exit. a already exited when b was pushed, so it
// is only cleaned up, after b.
TEST_F(Scenes, EndTakesEverySceneDownOnTheNextFrame) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    RefPtr<JournalScene> b = JournalScene::create("b", journal);
    manager.runWithScene(a);
    frames(1);
    manager.pushScene(b);
    frames(1);
    journal.clear();

    manager.end();
    EXPECT_FALSE(manager.hasEnded());
    frames(1);
    EXPECT_TRUE(manager.hasEnded());
    EXPECT_EQ(journal, (Journal{"b.exiting", "b.exit", "b.cleanup", "a.cleanup"}));
    EXPECT_EQ(manager.getRunningScene(), nullptr);
    EXPECT_TRUE(manager.getScenesStack().empty());

    // Popping the last scene ends too.
    manager.runWithScene(a);
    // Asking for a scene clears the ended state at once, before a frame has run. The scene a can
    // be used again because the RefPtr kept it alive through its cleanup.
    EXPECT_FALSE(manager.hasEnded());
    frames(1);
    manager.popScene();
    frames(1);
    EXPECT_TRUE(manager.hasEnded());
}

// The second runWithScene is refused although a is still waiting for its first frame, so a pending
// scene counts as much as a running one.
TEST_F(Scenes, RefusesToRunASecondFirstScene) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    RefPtr<JournalScene> b = JournalScene::create("b", journal);
    manager.runWithScene(a);
    LogCapture capture;
    manager.runWithScene(b);
    manager.pushScene(nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
    frames(1);
    EXPECT_EQ(manager.getRunningScene(), a.get());
    EXPECT_EQ(manager.getScenesStack().size(), 1u);
}

TEST_F(Scenes, OneFrameRunsQueuedWorkThenUpdatesThenReleasesTheFramesObjects) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    manager.runWithScene(a);
    frames(1);
    journal.clear();
    WeakRef<Ref> temporary;
    std::vector<float> steps;
    Scheduler::shared().scheduleUpdate(a.get(), 0, false, [&](float dt) {
        journal.push_back("update");
        steps.push_back(dt);
        Ref* object = new Ref();
        // The pool takes over the only reference, so the object lives through the rest of the
        // update and goes when the pool is drained.
        object->autorelease();
        temporary = object;
    });
    MainThreadQueue::shared().post([&] { journal.push_back("queued"); });
    // A fixed clock moves by the step of each frame and not by real time: from 100 it must read
    // 100.25 after one frame of 0.25 s.
    Clock::shared().startFixed(100);
    const uint64_t before = manager.getTotalFrames();

    frames(1, 0.25f);
    EXPECT_EQ(journal, (Journal{"queued", "update"}));
    EXPECT_FALSE(temporary);  // the pool was drained at the end of the frame
    EXPECT_EQ(manager.getTotalFrames(), before + 1);
    EXPECT_EQ(Trace::shared().frame(), before + 1);
    EXPECT_DOUBLE_EQ(Clock::shared().seconds(), 100.25);

    // A zero step asked for one frame; bad steps count as zero.
    manager.setNextDeltaTimeZero(true);
    frames(1, 0.25f);
    frames(1, 0.25f);
    frames(1, -1.0f);
    frames(1, std::nanf(""));
    // The entries are, in order, the first frame with 0.25, the frame whose step was zeroed on
    // request, the next at 0.25 again because the request holds for one frame only, and then -1
    // and NaN, both taken as 0. The exact comparison works because 0.25 has an exact float value.
    EXPECT_EQ(steps, (std::vector<float>{0.25f, 0, 0.25f, 0, 0}));
    // The clock is shared by the whole process, so it must not stay fixed for the tests that
    // follow.
    Clock::shared().useWallClock();
}

TEST_F(Scenes, PauseStopsUpdatesAndActionsButNotFrames) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    manager.runWithScene(a);
    frames(1);
    int updates = 0;
    Scheduler::shared().scheduleUpdate(a.get(), 0, false, [&](float) { ++updates; });
    Node* mover = Node::create();
    a->addChild(mover);
    mover->runAction(MoveBy::create(10, Vec2(100, 0)));
    frames(2, 1);  // the first step of an action counts no time
    ASSERT_EQ(updates, 2);
    const float x = mover->getPositionX();
    EXPECT_GT(x, 0);

    manager.pause();
    const uint64_t before = manager.getTotalFrames();
    // Paused frames go through the main loop and are counted, but the scheduler does not step,
    // which holds back both the update and the action, as actions are run from the scheduler's
    // frame.
    frames(3, 1);
    EXPECT_TRUE(manager.isPaused());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(mover->getPositionX(), x);
    EXPECT_EQ(manager.getTotalFrames(), before + 3);

    manager.resume();
    frames(1, 1);
    EXPECT_EQ(updates, 3);
    EXPECT_GT(mover->getPositionX(), x);
}

// The overlay carries the update so that no scene is needed. A stopped loop differs from a pause
// in that its frames are not even counted.
TEST_F(Scenes, StoppedLoopRunsNoFrame) {
    int updates = 0;
    Node* ticker = Node::create();
    manager.setNotificationNode(ticker);
    Scheduler::shared().scheduleUpdate(ticker, 0, false, [&](float) { ++updates; });
    manager.stopAnimation();
    frames(2);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(manager.getTotalFrames(), 0u);
    manager.startAnimation();
    frames(1);
    EXPECT_EQ(updates, 1);
}

// An overlay node whose own per-frame update counts frames.
class Ticker : public Node {
public:
    static Ticker* create() { return createAutoreleased<Ticker>([](Ticker&) { return true; }); }
    void onEnter() override {
        Node::onEnter();
        scheduleUpdate();
    }
    void update(float) override { ++ticks; }
    int ticks = 0;
};

TEST_F(Scenes, TheNotificationNodeEntersWhenSetAndUpdatesAcrossSceneChanges) {
    RefPtr<Ticker> overlay = Ticker::create();
    manager.setNotificationNode(overlay);
    EXPECT_TRUE(overlay->isRunning());  // no scene needed
    frames(2);
    EXPECT_EQ(overlay->ticks, 2);

    manager.runWithScene(JournalScene::create("a", journal));
    frames(1);
    manager.replaceScene(JournalScene::create("b", journal));
    frames(1);
    // Two frames before any scene and one for each scene change make 4: the overlay misses no
    // frame while scenes come and go beneath it.
    EXPECT_EQ(overlay->ticks, 4);
    EXPECT_TRUE(overlay->isRunning());

    // Setting it again changes nothing; another overlay makes the first leave.
    manager.setNotificationNode(overlay);
    EXPECT_EQ(overlay->ticks, 4);
    RefPtr<Ticker> second = Ticker::create();
    manager.setNotificationNode(second);
    // The replaced overlay leaves at once, within the call, and gets no more updates; the RefPtr
    // keeps it alive so that this can be asked.
    EXPECT_FALSE(overlay->isRunning());
    frames(1);
    EXPECT_EQ(overlay->ticks, 4);
    EXPECT_EQ(second->ticks, 1);

    manager.end();
    frames(1);
    EXPECT_FALSE(second->isRunning());
    EXPECT_EQ(manager.getNotificationNode(), nullptr);
}

// A node that notes each time it is drawn.
class DrawJournal : public Node {
public:
    static DrawJournal* create(const std::string& name, Journal& journal) {
        return createAutoreleased<DrawJournal>([&](DrawJournal& n) {
            n.name_ = name;
            n.journal_ = &journal;
            return true;
        });
    }
    void draw(Renderer&, const AffineTransform&) override { journal_->push_back(name_); }

private:
    std::string name_;
    Journal* journal_ = nullptr;
};

TEST_F(Scenes, FramesDrawTheSceneThenTheOverlayOnlyWithARenderer) {
    Scene* scene = Scene::create();
    scene->addChild(DrawJournal::create("scene", journal));
    manager.runWithScene(scene);
    manager.setNotificationNode(DrawJournal::create("overlay", journal));
    frames(1);
    EXPECT_TRUE(journal.empty());  // no renderer: no drawing

    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(64, 64);
    ASSERT_TRUE(renderer);
    manager.setRenderer(renderer.get());
    frames(2);
    EXPECT_EQ(journal, (Journal{"scene", "overlay", "scene", "overlay"}));

    // Paused, frames still draw.
    journal.clear();
    manager.pause();
    frames(1);
    EXPECT_EQ(journal, (Journal{"scene", "overlay"}));
    // The manager was given a bare pointer and outlives this test, so it must drop the renderer
    // before the unique_ptr destroys it.
    manager.setRenderer(nullptr);
}

// Touches and updates meet children in drawing order whether or not a frame draws, so a run
// with screenshots plays exactly as one without (and as a window, which draws every frame).
TEST_F(Scenes, FramesSortTheChildrenOfVisibleNodesWithoutDrawing) {
    Scene* scene = Scene::create();
    Node* shown = Node::create();
    Node* hidden = Node::create();
    scene->addChild(shown);
    scene->addChild(hidden);
    hidden->setVisible(false);
    // Both parents get the child with z-order 2 first and -1 second. The first child then tells
    // whether a sort took place: -1 if it did, 2 if the order of adding still stands.
    for (Node* parent : {shown, hidden}) {
        parent->addChild(Node::create(), 2);
        parent->addChild(Node::create(), -1);
    }
    manager.runWithScene(scene);
    frames(1);
    EXPECT_EQ(shown->getChildren()[0]->getZOrder(), -1) << "a visible node's children are sorted";
    EXPECT_EQ(hidden->getChildren()[0]->getZOrder(), 2) << "drawing skips a hidden node, and so does the sort";
}

// A dialog pushed over a screen draws that screen behind itself, and only when it says so.
TEST_F(Scenes, APushedDialogDrawsTheScreensBelowItThatItShows) {
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(64, 64);
    ASSERT_TRUE(renderer);
    manager.setRenderer(renderer.get());
    const auto sceneDrawing = [&](const char* name) {
        Scene* scene = Scene::create();
        scene->addChild(DrawJournal::create(name, journal));
        return scene;
    };
    manager.runWithScene(sceneDrawing("store"));
    frames(1);
    manager.pushScene(sceneDrawing("bank"));
    frames(1);
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"bank"})) << "an ordinary pushed screen hides the one below";

    Scene* dialog = sceneDrawing("dialog");
    dialog->setShowsSceneBelow(true);
    manager.pushScene(dialog);
    frames(1);
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"bank", "dialog"}));

    // Index 0 is the store, 1 the bank and 2 the dialog. Drawing goes down as long as each scene
    // shows the one below and then paints from the lowest up; the flag takes effect without a
    // scene change.
    manager.getScenesStack()[1]->setShowsSceneBelow(true);  // the bank shows the store too
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"store", "bank", "dialog"}));
    manager.setRenderer(nullptr);
}

TEST_F(Scenes, SizesFollowTheViewAndTheContentScale) {
    manager.getView().setDesignResolutionSize({320, 480}, ResolutionPolicy::FixedWidth);
    manager.setContentScaleFactor(2);
    EXPECT_EQ(manager.getWinSize(), Size(320, 480));
    EXPECT_EQ(manager.getWinSizeInPixels(), Size(640, 960));
    EXPECT_EQ(TextureStore::shared().getContentScale(), 2);
    // The point is divided by the content scale and y is measured from the other edge: x = 100 / 2
    // = 50, y = 480 - 200 / 2 = 380. The next line is the way back, with y = (480 - 380) * 2 =
    // 200.
    EXPECT_EQ(manager.convertToGL({100, 200}), Vec2(50, 380));
    EXPECT_EQ(manager.convertToUI({50, 380}), Vec2(100, 200));

    manager.getView().setFrameSize({1080, 1920});
    // The width stays at 320, so the scale is 1080 / 320 = 3.375 and the height 1920 / 3.375 =
    // 568.9, which is made a whole 569.
    EXPECT_EQ(manager.getWinSize(), Size(320, 569));
    EXPECT_EQ(manager.getVisibleSize(), Size(320, 569));
    EXPECT_EQ(manager.getVisibleOrigin(), Vec2());

    // Scenes and layers take the window size they are made at.
    RefPtr<Scene> scene = Scene::create();
    EXPECT_EQ(scene->getContentSize(), Size(320, 569));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->getAnchorPoint(), Vec2(0.5f, 0.5f));

    LogCapture capture;
    manager.setContentScaleFactor(0);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(manager.getContentScaleFactor(), 2);
}

}  // namespace
}  // namespace zl::test
