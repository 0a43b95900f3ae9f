// ActionManager and the timing of the action bases: what one step does, when actions finish,
// and what may change while a pass runs.
#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/IntervalActions.h"
#include "tests/platform/scene/NodeTestSupport.h"

namespace zl {
namespace {

using test::EngineTest;

// Records every update(t) it gets and runs an optional hook on each.
struct Probe : ActionInterval {
    std::vector<float> ts;
    std::function<void(Probe&)> onUpdate;
    void update(float t) override {
        ts.push_back(t);
        if (onUpdate) onUpdate(*this);
    }
};

Probe* makeProbe() { return static_cast<Probe*>((new Probe())->autorelease()); }

Probe* makeProbe(float duration) {
    Probe* p = makeProbe();
    p->initWithDuration(duration);
    return p;
}

// Counts its steps; done after the first, like every instant.
struct InstantProbe : ActionInstant {
    int* updates;
    std::function<void()> onUpdate;
    bool onlyBinds = false;  // what bindsOnly answers
    explicit InstantProbe(int* updates) : updates(updates) {}
    void update(float t) override {
        ++*updates;
        if (onUpdate) onUpdate();
    }
    bool bindsOnly() const override { return onlyBinds; }
};

class ActionManagerTest : public EngineTest {
protected:
    Node* addNode() {
        Node* node = Node::create();
        runningRoot()->addChild(node);
        return node;
    }
};

TEST_F(ActionManagerTest, IntervalTimingFollowsTheDurationItWasGiven) {
    Node* node = addNode();
    // Never given a duration: one step with t = 0, then done.
    Probe* never = makeProbe();
    node->runAction(never);
    // Given 0 s: stored as FLT_EPSILON, so t = 0, then t = 1 on the next frame.
    Probe* zero = makeProbe(0);
    EXPECT_EQ(zero->getDuration(), FLT_EPSILON);
    node->runAction(zero);
    // Given 0.25 s: the first step counts no time, the last is clamped to 1.
    Probe* quarter = makeProbe(0.25f);
    node->runAction(quarter);

    runFrames(1, 0.1f);
    EXPECT_EQ(never->ts, (std::vector<float>{0}));
    EXPECT_TRUE(never->isDone());
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    runFrames(4, 0.1f);
    EXPECT_EQ(zero->ts, (std::vector<float>{0, 1}));
    ASSERT_EQ(quarter->ts.size(), 4u);
    EXPECT_FLOAT_EQ(quarter->ts[1], 0.4f);
    EXPECT_FLOAT_EQ(quarter->ts[2], 0.8f);
    EXPECT_FLOAT_EQ(quarter->ts[3], 1.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, AnInstantActionIsDoneAfterOneStep) {
    Node* node = addNode();
    int updates = 0;
    node->runAction(RefPtr<InstantProbe>::adopt(new InstantProbe(&updates)));
    EXPECT_EQ(updates, 0);  // nothing happens until the pass
    runFrames(3, 0.1f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsStartedDuringThePassAreSteppedInTheSamePass) {
    Node* node = addNode();
    Node* later = addNode();
    int sameTarget = 0, otherTarget = 0, newTarget = 0;
    RefPtr<Node> fresh = Node::create();
    runningRoot()->addChild(fresh);

    auto* starter = new InstantProbe(&sameTarget);
    starter->onUpdate = [&] {
        if (sameTarget == 1) {
            node->runAction(RefPtr<InstantProbe>::adopt(new InstantProbe(&sameTarget)));
            later->runAction(RefPtr<InstantProbe>::adopt(new InstantProbe(&otherTarget)));
            fresh->runAction(RefPtr<InstantProbe>::adopt(new InstantProbe(&newTarget)));
        }
    };
    node->runAction(starter);
    starter->release();
    later->runAction(DelayTime::create(10));  // a target with running actions, after `node`
    runFrames(1, 0.1f);
    EXPECT_EQ(sameTarget, 2);
    EXPECT_EQ(otherTarget, 1);
    EXPECT_EQ(newTarget, 1);
}

TEST_F(ActionManagerTest, AnEmptiedTargetVisitedEarlierStillStepsWhatItGetsLater) {
    // `first` runs out of actions in this pass before `second` gives it a new one.
    Node* first = addNode();
    Node* second = addNode();
    int firstUpdates = 0, late = 0;
    first->runAction(RefPtr<InstantProbe>::adopt(new InstantProbe(&firstUpdates)));
    auto* giver = new InstantProbe(&firstUpdates);
    giver->onUpdate = [&] { first->runAction(RefPtr<InstantProbe>::adopt(new InstantProbe(&late))); };
    second->runAction(giver);
    giver->release();
    runFrames(1, 0.1f);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsStartedAgainEveryFrameStepInTheOrderTheyWereStarted) {
    // As an object's event does with its bound actions: the same instants, held by their
    // owner, are started again after every pass; an emptied target goes behind the others.
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> steps;
    int count = 0;
    auto probe = [&](const char* name) {
        RefPtr<InstantProbe> p = RefPtr<InstantProbe>::adopt(new InstantProbe(&count));
        p->onUpdate = [&steps, name] { steps.emplace_back(name); };
        return p;
    };
    RefPtr<InstantProbe> a1 = probe("a1"), a2 = probe("a2"), b1 = probe("b1");
    b->runAction(b1);
    a->runAction(a1);
    a->runAction(a2);
    runFrames(1, 0.1f);
    for (int frame = 0; frame < 2; ++frame) {
        a->runAction(a1);
        a->runAction(a2);
        b->runAction(b1);
        runFrames(1, 0.1f);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"b1", "a1", "a2", "a1", "a2", "b1", "a1", "a2", "b1"}));
    EXPECT_EQ(a->numberOfRunningActions() + b->numberOfRunningActions(), 0u);
    EXPECT_EQ(a1->getReferenceCount(), 1u);  // the manager kept nothing
}

TEST_F(ActionManagerTest, ActionsThatRunRepeatedlyRestBetweenRunsAndStepAsIfAddedAnew) {
    // The same frames with bound-style actions unmarked (they leave and are added anew), marked
    // as running repeatedly (they rest in their slots and are started again as an object starts
    // its bound actions), and marked so and binding only (they rest still bound, neither stopped
    // nor started again): every step, and the target it sees, must be the same, also when a
    // running action comes to stand after a resting one and when one wakes during a pass.
    enum Mode { kAdded, kRested, kRestedBound };
    struct Run {
        std::vector<std::string> steps;
        RefPtr<InstantProbe> a1, a2;
        int runningAfter = -1;
        NodeAction* taggedAfter = nullptr;
        Node* a = nullptr;
    };
    auto play = [this](Mode mode) {
        Run run;
        Node* a = run.a = addNode();
        Node* b = addNode();
        int count = 0, frame = 0;
        auto note = [&run, a, b](const char* name, const NodeAction& action) {
            const Node* target = action.getTarget();
            run.steps.push_back(std::string(name) + (target == a ? "@a" : target == b ? "@b" : "@none"));
        };
        auto probe = [&](const char* name, int tag) {
            RefPtr<InstantProbe> p = RefPtr<InstantProbe>::adopt(new InstantProbe(&count));
            p->onUpdate = [note, name, raw = p.get()] { note(name, *raw); };
            p->setTag(tag);
            p->setRunsRepeatedly(mode != kAdded);
            p->onlyBinds = mode == kRestedBound;
            return p;
        };
        run.a1 = probe("a1", 1);
        run.a2 = probe("a2", 2);
        RefPtr<InstantProbe> b1 = probe("b1", 3);
        Probe* wait = makeProbe(0.25f);  // four steps, from the second frame on
        wait->onUpdate = [note](Probe& p) { note("wait", p); };
        run.a1->onUpdate = [&, a, wait] {
            note("a1", *run.a1);
            if (frame == 2) a->runAction(wait);
        };
        b1->onUpdate = [&, a] {
            note("b1", *b1);
            if (frame == 3) a->runAction(run.a1);  // wakes a1 on a target already visited
        };
        const bool repeatedly = mode != kAdded;
        auto again = [repeatedly](Node* node, InstantProbe* action) {  // as an object sends an event
            if (repeatedly) {
                ActionManager::shared().addActionUnlessTagRuns(action, action->getTag(), node, false);
            } else if (!node->getActionByTag(action->getTag())) {
                node->runAction(action);
            }
        };
        for (frame = 1; frame <= 6; ++frame) {
            again(a, run.a1.get());
            again(a, run.a2.get());
            again(b, b1.get());
            if (frame == 4) b->runAction(run.a2);  // a second target for the same action
            runFrames(1, 0.1f);
        }
        run.runningAfter = static_cast<int>(a->numberOfRunningActions() + b->numberOfRunningActions());
        run.taggedAfter = a->getActionByTag(1);
        return run;
    };
    const Run added = play(kAdded);
    EXPECT_EQ(added.runningAfter, 0);
    EXPECT_EQ(added.a1->getReferenceCount(), 1u);
    for (Mode mode : {kRested, kRestedBound}) {
        const Run rested = play(mode);
        EXPECT_EQ(rested.steps, added.steps) << "mode " << mode;
        EXPECT_EQ(rested.runningAfter, 0);
        EXPECT_EQ(rested.taggedAfter, nullptr);  // resting is not running
        EXPECT_EQ(rested.a1->getReferenceCount(), 2u);  // kept by the manager while it rests
        EXPECT_EQ(rested.a1->getTarget(), mode == kRestedBound ? rested.a : nullptr);
        ActionManager::shared().letGo(rested.a1.get());
        EXPECT_EQ(rested.a1->getReferenceCount(), 1u);
        EXPECT_EQ(rested.a1->getTarget(), nullptr);  // stopped once it leaves
        EXPECT_FALSE(rested.a1->runsRepeatedly());
    }
}

TEST_F(ActionManagerTest, AnEndedActionOnlyTheManagerHeldLivesUntilThePassEnds) {
    struct Mortal : InstantProbe {
        bool* gone;
        Mortal(int* updates, bool* gone) : InstantProbe(updates), gone(gone) {}
        ~Mortal() override { *gone = true; }
    };
    Node* node = addNode();
    int updates = 0;
    bool gone = false, goneDuringPass = true;
    node->runAction(RefPtr<Mortal>::adopt(new Mortal(&updates, &gone)));
    auto* later = new InstantProbe(&updates);
    later->onUpdate = [&] { goneDuringPass = gone; };
    node->runAction(later);
    later->release();
    runFrames(1, 0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(goneDuringPass);
    EXPECT_TRUE(gone);
}

TEST_F(ActionManagerTest, RemovedActionsAreNeverSteppedAgainAndLiveUntilThePassEnds) {
    Node* node = addNode();
    Node* other = addNode();
    Probe* self = makeProbe(1);
    RefPtr<Probe> victim = makeProbe(1);
    Probe* afterSelf = makeProbe(1);
    self->onUpdate = [&](Probe& p) {
        if (p.ts.size() == 2) {
            node->stopAction(&p);       // itself, while it runs
            other->stopAction(victim);  // another target's, not yet stepped this pass
            EXPECT_EQ(p.getTarget(), node);
        }
    };
    node->runAction(self);
    node->runAction(afterSelf);
    other->runAction(victim);
    runFrames(3, 0.1f);
    EXPECT_EQ(self->ts.size(), 2u);
    EXPECT_EQ(victim->ts.size(), 1u);
    EXPECT_EQ(afterSelf->ts.size(), 3u);  // the hole it left did not skip its neighbour
}

TEST_F(ActionManagerTest, AnActionMayRemoveAndFreeItsOwnTarget) {
    Node* node = addNode();
    Node* bystander = addNode();
    int later = 0;
    Probe* remover = makeProbe(1);
    remover->onUpdate = [&](Probe& p) {
        if (p.ts.size() == 2) p.getTarget()->removeFromParentAndCleanup(true);  // the last owner
    };
    node->runAction(remover);
    node->runAction(RefPtr<InstantProbe>::adopt(new InstantProbe(&later)));
    Probe* next = makeProbe(1);
    node->runAction(next);
    Probe* unaffected = makeProbe(1);
    bystander->runAction(unaffected);
    runFrames(1, 0.1f);
    EXPECT_EQ(later, 1);
    runFrames(2, 0.1f);
    EXPECT_EQ(runningRoot()->getChildrenCount(), 1u);
    EXPECT_EQ(next->ts.size(), 1u);  // cleaned up with its target before its second step
    EXPECT_EQ(unaffected->ts.size(), 3u);
}

TEST_F(ActionManagerTest, FreeingATargetDropsItsActions) {
    Probe* probe = makeProbe(1);
    {
        RefPtr<Node> node = Node::create();
        node->onEnter();
        node->runAction(probe);
        runFrames(1, 0.1f);
    }
    RefPtr<Probe> keep(probe);
    test::drainAutoreleasePool();  // frees the node, never cleaned up
    runFrames(2, 0.1f);
    EXPECT_EQ(probe->ts.size(), 1u);
    EXPECT_EQ(probe->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, TagsPauseAndQueries) {
    Node* node = addNode();
    Probe* a = makeProbe(1);
    a->setTag(7);
    Probe* b = makeProbe(1);
    b->setTag(7);
    node->runAction(a);
    node->runAction(b);
    LogCapture capture;
    node->runAction(a);  // already running: not added twice
    EXPECT_EQ(capture.count("already running"), 1u);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(8), nullptr);

    node->pauseSchedulerAndActions();
    runFrames(2, 0.1f);
    EXPECT_TRUE(a->ts.empty());
    node->resumeSchedulerAndActions();
    runFrames(1, 0.1f);
    EXPECT_EQ(a->ts.size(), 1u);

    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), b);
    b->setTag(8);  // a tag given to a running action is found
    EXPECT_EQ(node->getActionByTag(8), b);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

TEST_F(ActionManagerTest, SequenceCarriesTimeAcrossItsPartsInOneLargeStep) {
    Node* node = addNode();
    std::vector<std::string> log;
    Probe* first = makeProbe(0.5f);
    Probe* second = makeProbe(1.0f);
    node->runAction(Sequence::create({first, CallFunc::create([&] { log.push_back("call"); }), second}));
    runFrames(1, 0.1f);  // t = 0
    runFrames(1, 0.8f);  // 0.8 s in: the first ends, the call runs, the second is 0.3 s along
    EXPECT_EQ(first->ts.back(), 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"call"}));
    EXPECT_NEAR(second->ts.back(), 0.3f, 1e-5f);
    runFrames(1, 5);
    EXPECT_EQ(second->ts.back(), 1.0f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, RepeatForeverCarriesTheLeftoverIntoTheNextRound) {
    Node* node = addNode();
    Probe* inner = makeProbe(0.5f);
    node->runAction(RepeatForever::create(inner));
    runFrames(1, 0.1f);  // t = 0
    runFrames(1, 0.6f);  // ends the round at 0.5 s and begins the next 0.1 s in
    ASSERT_GE(inner->ts.size(), 4u);
    const size_t n = inner->ts.size();
    EXPECT_EQ(inner->ts[n - 3], 1.0f);  // the end of the first round
    EXPECT_EQ(inner->ts[n - 2], 0.0f);  // the restart's step(0)
    EXPECT_NEAR(inner->ts[n - 1], 0.2f, 1e-5f);
    EXPECT_NEAR(inner->getElapsed(), 0.1f, 1e-5f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, ZeroSecondActionsInASequenceEndOnTheFrameAfter) {
    // What a button's click does: a 0 s scale, then the call on the following step.
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create({ScaleTo::create(0, 0.5f), CallFunc::create([&] { ++calls; })}));
    runFrames(1, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getScale(), 1.0f);
    runFrames(1, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getScale(), 0.5f);
}

}  // namespace
}  // namespace zl
