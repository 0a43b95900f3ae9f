// The fade transition over frames: the outgoing scene under the rising colour, the incoming
// one under the falling colour, the enter and exit calls at their moments, touches held off.
#include "platform/scene/TransitionFade.h"
#include "tests/platform/scene/SceneManagerTestSupport.h"

namespace zl::test {
namespace {

using Transitions = SceneManagerTest;

// One frame as the test sees it after it ran.
struct FadeFrame {
    int opacity;  // of the colour node; -1 once the fade has left
    bool outVisible, inVisible;
    bool dispatching;
};

TEST_F(Transitions, FadeShowsTheOutgoingThenTheIncomingSceneAndHandsOver) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    RefPtr<JournalScene> b = JournalScene::create("b", journal);
    manager.runWithScene(a);
    frames(1);
    journal.clear();

    // 1 s at 1/8 s a frame: 0.5 s of colour coming up, 0.5 s of it going away.
    RefPtr<TransitionFade> fade = TransitionFade::create(1, b, Color3B{255, 0, 0});
    ASSERT_TRUE(fade);
    manager.replaceScene(fade);
    frames(1, 0.125f);
    EXPECT_EQ(manager.getRunningScene(), fade.get());
    EXPECT_EQ(journal, (Journal{"a.exiting", "b.enter"}));  // both run while the fade plays
    ASSERT_NE(fade->getFadeNode(), nullptr);
    EXPECT_EQ(fade->getFadeNode()->getColor(), (Color3B{255, 0, 0}));
    journal.clear();

    std::vector<FadeFrame> seen;
    for (int i = 0; i < 9; ++i) {
        frames(1, 0.125f);
        Node* colour = fade->getFadeNode();
        seen.push_back({colour ? colour->getOpacity() : -1, a->isVisible(), b->isVisible(),
                        TouchDispatcher::shared().isDispatchEvents()});
    }
    // The first step of an action counts no time; then 1/4 of the way per frame each half.
    const std::vector<int> opacity = {0, 63, 127, 191, 255, 191, 127, 63, 0};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].opacity, opacity[i]);
        const bool secondHalf = i >= 4;
        EXPECT_EQ(seen[i].outVisible, !secondHalf);
        EXPECT_EQ(seen[i].inVisible, secondHalf);
        EXPECT_FALSE(seen[i].dispatching);
    }
    EXPECT_TRUE(journal.empty());  // nobody has entered or left yet
    EXPECT_EQ(manager.getRunningScene(), fade.get());

    // The frame after the fade ends, the incoming scene takes the transition's place.
    frames(1, 0.125f);
    EXPECT_EQ(manager.getRunningScene(), b.get());
    EXPECT_EQ(journal, (Journal{"a.exit", "b.entered", "a.cleanup"}));
    EXPECT_EQ(manager.getScenesStack().size(), 1u);
    EXPECT_TRUE(TouchDispatcher::shared().isDispatchEvents());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(fade->getFadeNode(), nullptr);
}

TEST_F(Transitions, APushedFadeKeepsTheCoveredSceneForThePop) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    RefPtr<JournalScene> b = JournalScene::create("b", journal);
    manager.runWithScene(a);
    frames(1);
    journal.clear();
    manager.pushScene(TransitionFade::create(0.5f, b));
    frames(12, 0.125f);
    EXPECT_EQ(manager.getRunningScene(), b.get());
    EXPECT_EQ(journal, (Journal{"a.exiting", "b.enter", "a.exit", "b.entered"}));  // no a.cleanup
    EXPECT_EQ(manager.getScenesStack().size(), 2u);

    journal.clear();
    manager.popScene();
    frames(1);
    EXPECT_EQ(manager.getRunningScene(), a.get());
    EXPECT_TRUE(a->isVisible());  // hidden by the fade, shown again when it handed over
    EXPECT_EQ(journal, (Journal{"b.exiting", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
}

TEST_F(Transitions, RefusesAFadeToTheRunningSceneOrToNothing) {
    RefPtr<JournalScene> a = JournalScene::create("a", journal);
    manager.runWithScene(a);
    frames(1);
    LogCapture capture;
    EXPECT_EQ(TransitionFade::create(1, a), nullptr);
    EXPECT_EQ(TransitionFade::create(1, nullptr), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
    // A transition that is made but never run leaves touches on.
    RefPtr<TransitionFade> unused = TransitionFade::create(1, JournalScene::create("b", journal));
    EXPECT_TRUE(TouchDispatcher::shared().isDispatchEvents());
}

}  // namespace
}  // namespace zl::test
