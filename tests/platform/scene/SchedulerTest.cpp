// Scheduler: the order of one frame, timed callbacks, and changes made from inside callbacks.
#include <string>
#include <vector>

#include "platform/scene/InstantActions.h"
#include "tests/platform/scene/NodeTestSupport.h"

namespace zl {
namespace {

using test::EngineTest;

Scheduler& scheduler() { return Scheduler::shared(); }

TEST_F(EngineTest, FrameRunsActionsThenUpdatesByPriorityThenTimers) {
    std::vector<std::string> order;
    const int priorities[] = {5, 0, -3, 0, -10, 5, 1};
    // Only the addresses matter: the scheduler takes a target as a key, so plain ints will do.
    int targets[7];
    for (int i = 0; i < 7; ++i) {
        const std::string name = std::to_string(priorities[i]) + "#" + std::to_string(i);
        scheduler().scheduleUpdate(&targets[i], priorities[i], false, [&order, name](float) { order.push_back(name); });
    }
    int timerTarget;
    scheduler().schedule(&timerTarget, "tick", [&order](float) { order.push_back("timer"); }, 0, Scheduler::kRepeatForever, 0, false);
    Node* node = Node::create();
    runningRoot()->addChild(node);
    node->runAction(CallFunc::create([&order] { order.push_back("action"); }));

    scheduler().update(1 / 60.0f);
    // Lower priorities run first and equal ones in the order they were scheduled, hence 0#1 before
    // 0#3 and 5#0 before 5#5. The action comes first although it was added last.
    EXPECT_EQ(order, (std::vector<std::string>{"action", "-10#4", "-3#2", "0#1", "0#3", "1#6", "5#0", "5#5", "timer"}));
}

// The stages an update's ahead hook was called with, as "s<stage>:<target>", between the
// updates themselves, as "u<target>".
std::vector<std::string> gAheadLog;
// One array, so that the hook, which gets just a bare pointer, can work out a target's index from
// its address.
int gAheadTargets[8];

void logAhead(const void* target, int stage) {
    const int index = static_cast<int>(static_cast<const int*>(target) - gAheadTargets);
    gAheadLog.push_back("s" + std::to_string(stage) + ":" + std::to_string(index));
}

// Just before update i, stage 0 is called for target i + 4, stage 1 for i + 2 and stage 2 for i +
// 1. Near the start there is no slot that far ahead, so target 1 sees only stage 2 and target 0
// none. Target 4 is removed during u1, after its stage 0: its stages 1 and 2 and its update drop
// out, but its slot still makes the calls for targets 6 and 5.
TEST_F(EngineTest, AheadStagesComeBeforeTheirUpdateAndSkipARemovedTarget) {
    gAheadLog.clear();
    for (int i = 0; i < 8; ++i) {
        scheduler().scheduleUpdate(&gAheadTargets[i], 0, false, [i](float) {
            gAheadLog.push_back("u" + std::to_string(i));
            if (i == 1) scheduler().unscheduleUpdate(&gAheadTargets[4]);  // its target may be gone now
        }, &logAhead);
    }
    scheduler().update(1 / 60.0f);
    EXPECT_EQ(gAheadLog, (std::vector<std::string>{
        "s0:4", "s1:2", "s2:1", "u0",  //
        "s0:5", "s1:3", "s2:2", "u1",  //
        "s0:6", "s2:3", "u2",          //
        "s0:7", "s1:5", "u3",          //
        "s1:6", "s2:5",                //
        "s1:7", "s2:6", "u5",          //
        "s2:7", "u6",                  //
        "u7"}));
}

struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;                 // of 0.1 s
    std::vector<float> calls;  // the elapsed time each call receives
};

class TimedCallback : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimedCallback, FiresWithTheTimeSinceItLastFired) {
    const TimerCase& c = GetParam();
    std::vector<float> calls;
    int target;
    scheduler().schedule(&target, "t", [&calls](float elapsed) { calls.push_back(elapsed); }, c.interval, c.repeat, c.delay, false);
    runFrames(c.frames, 0.1f);
    ASSERT_EQ(calls.size(), c.calls.size());
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_NEAR(calls[i], c.calls[i], 1e-5f) << "call " << i;
    // A timer that used up its repeats is gone.
    EXPECT_EQ(scheduler().isScheduled(&target, "t"), c.repeat == Scheduler::kRepeatForever);
}

// A timer fires on the first frame that reaches its interval, passes on the whole time and starts
// again from zero. With 0.25 and steps of 0.1 it fires at 0.3 and 0.6, so the 0.05 over is not
// carried along. A delay stands in for the first interval: 0.15 is reached at 0.2, and the next
// call comes 0.3 later.
INSTANTIATE_TEST_SUITE_P(Cases, TimedCallback, ::testing::Values(
    TimerCase{"everyFrame", 0, Scheduler::kRepeatForever, 0, 3, {0.1f, 0.1f, 0.1f}},
    TimerCase{"interval", 0.25f, Scheduler::kRepeatForever, 0, 7, {0.3f, 0.3f}},
    TimerCase{"repeatTwiceMore", 0, 2, 0, 5, {0.1f, 0.1f, 0.1f}},
    TimerCase{"delayThenInterval", 0.25f, Scheduler::kRepeatForever, 0.15f, 8, {0.2f, 0.3f, 0.3f}},
    TimerCase{"onceAfterDelay", 0, 0, 0.25f, 6, {0.3f}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST_F(EngineTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    int a, b, c;
    int callsA = 0, callsB = 0, callsC = 0;
    scheduler().schedule(&a, "a", [&](float) {
        ++callsA;
        scheduler().unschedule(&a, "a");
        scheduler().unscheduleUpdate(&c);  // later in this same frame: skipped from now
        // b was scheduled after a, so it is taken out before its turn in this very frame and never
        // fires.
        scheduler().unscheduleAllForTarget(&b);
    }, 0, Scheduler::kRepeatForever, 0, false);
    scheduler().schedule(&b, "b", [&](float) { ++callsB; }, 0, Scheduler::kRepeatForever, 0, false);
    scheduler().scheduleUpdate(&c, 0, false, [&](float) { ++callsC; });
    // The update runs before the timers: c is called once, in the first frame.
    runFrames(3, 0.1f);
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsB, 0);
    EXPECT_EQ(callsC, 1);
    EXPECT_FALSE(scheduler().isUpdateScheduled(&c));
}

// Both additions wait, even where their turn in the frame is still to come: the timer c is added
// during the updates, before the timers run. On the second frame b goes ahead of a because of its
// priority -1.
TEST_F(EngineTest, WhatIsScheduledDuringAFrameStartsOnTheNext) {
    int a, b, c;
    std::vector<std::string> log;
    scheduler().scheduleUpdate(&a, 0, false, [&](float) {
        log.push_back("a");
        if (log.size() == 1) {
            scheduler().scheduleUpdate(&b, -1, false, [&](float) { log.push_back("b"); });
            scheduler().schedule(&c, "c", [&](float) { log.push_back("c"); }, 0, Scheduler::kRepeatForever, 0, false);
        }
    });
    runFrames(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "c"}));
}

TEST_F(EngineTest, AOneShotTimerMayScheduleItselfAgain) {
    int target;
    int calls = 0;
    std::function<void(float)> once = [&](float) {
        ++calls;
        // The finished timer must no longer count under this key here, or the call would only
        // change its interval and the new delay would be lost.
        scheduler().schedule(&target, "once", once, 0, 0, 0.15f, false);
    };
    scheduler().schedule(&target, "once", once, 0, 0, 0.15f, false);
    runFrames(6, 0.1f);
    EXPECT_EQ(calls, 3);  // frames 2, 4 and 6
}

TEST_F(EngineTest, RescheduledTimerOnlyChangesItsInterval) {
    int target;
    std::vector<float> calls;
    auto record = [&](float e) { calls.push_back(e); };
    scheduler().schedule(&target, "t", record, 0.25f, Scheduler::kRepeatForever, 0, false);
    runFrames(2, 0.1f);
    // The 0.2 s already counted stay: the timer reaches 0.35 at 0.4, two frames from here, and
    // again four frames later. Starting over would put the first call at frame 6, and a repeat of
    // 0 would allow no second call.
    scheduler().schedule(&target, "t", record, 0.35f, 0, 0, false);  // repeat and delay are ignored
    runFrames(6, 0.1f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[0], 0.4f, 1e-5f);
    EXPECT_NEAR(calls[1], 0.4f, 1e-5f);
}

TEST_F(EngineTest, PausedTargetsKeepTheirTimersStill) {
    int target;
    int updates = 0;
    std::vector<float> calls;
    scheduler().schedule(&target, "t", [&](float e) { calls.push_back(e); }, 0.25f, Scheduler::kRepeatForever, 0, false);
    scheduler().scheduleUpdate(&target, 0, false, [&](float) { ++updates; });
    runFrames(2, 0.1f);
    scheduler().pauseTarget(&target);
    EXPECT_TRUE(scheduler().isTargetPaused(&target));
    runFrames(5, 0.1f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(updates, 2);
    scheduler().resumeTarget(&target);
    // The 0.2 s from before the pause plus this frame make 0.3, past the interval; the five paused
    // frames add nothing.
    runFrames(1, 0.1f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.3f, 1e-5f);
    EXPECT_EQ(updates, 3);
}

TEST_F(EngineTest, NodeSelectorsAreKnownByMemberAndPriorityMovesTheUpdate) {
    struct Ticker : Node {
        void tick(float) { log->push_back("tick"); }
        void tock(float) { log->push_back("tock"); }
        void update(float) override { log->push_back("update"); }
        std::vector<std::string>* log = nullptr;
    };
    std::vector<std::string> log;
    auto* node = new Ticker();
    node->log = &log;
    runningRoot()->addChild(node);
    // The parent holds its own reference by now, so the one from new can be given up.
    node->release();
    node->schedule(&Ticker::tick);
    node->schedule(&Ticker::tock, 0.15f);
    node->scheduleUpdateWithPriority(1);
    int other;
    scheduler().scheduleUpdate(&other, 0, false, [&](float) { log.push_back("other"); });
    node->scheduleUpdateWithPriority(-1);  // moves before the priority-0 update
    EXPECT_TRUE(node->isScheduled(&Ticker::tock));
    runFrames(2, 0.1f);
    node->unschedule(&Ticker::tick);
    EXPECT_FALSE(node->isScheduled(&Ticker::tick));
    runFrames(1, 0.1f);
    // tock needs two frames to reach 0.15, so it fires on the second and is only at 0.1 on the
    // third.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "other", "tick",                 //
                                             "update", "other", "tick", "tock",         //
                                             "update", "other"}));
}

}  // namespace
}  // namespace zl
