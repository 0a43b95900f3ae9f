// Scheduler: the frame's clock-driven callbacks.
//
// One call of update(dt) is one frame of game time, in this fixed order:
//   1. the ActionManager steps every running node action (a system update below every priority);
//   2. the per-frame updates: priorities < 0 in ascending order (the camera), then priority 0 in
//      the order they were scheduled, then priorities > 0 in ascending order (the physics step);
//      equal priorities keep the order they were scheduled in;
//   3. the timed callbacks, target by target in the order the targets first scheduled one, and
//      per target in the order they were scheduled (the game's tick is one).
// Callbacks may schedule and unschedule anything, themselves included, while the frame runs:
// what they remove is skipped from then on and freed after the frame; what they add starts on
// the next frame. Targets are opaque keys (a node passes itself); the scheduler never looks
// inside them except to call a member selector on a Ref.
// Main thread only. Depends on: ActionManager (step 1).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/Ref.h"

namespace zl {

/// Runs per-frame updates by priority and timed callbacks, per target, once per frame.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    /// A member callback of a Ref subclass, cast up: `static_cast<Scheduler::RefSelector>(&T::tick)`.
    using RefSelector = void (Ref::*)(float dt);
    /// Asks for the memory an update will read, a few updates ahead of it, so that thousands
    /// of targets spread over the heap cost little more than a few: called with `stage` 0
    /// four updates ahead, 1 two ahead and 2 one ahead; each stage may read what an earlier
    /// one asked for. It must not change anything.
    using Ahead = void (*)(const void* target, int stage);
    /// A repeat count that never runs out.
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    /// The scheduler of the main loop (created on first use, never destroyed).
    static Scheduler& shared();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs one frame of `dt` seconds: actions, per-frame updates, then timed callbacks.
    void update(float dt);

    // --- Per-frame updates (one per target) ---------------------------------------------------
    /// Calls `callback(dt)` every frame at `priority` (lower runs first). Scheduling a target
    /// that already has an update leaves it as it is when the priority is the same, and
    /// replaces it (callback included) at the new priority otherwise. `ahead`, when given, is
    /// called before the update in every frame (without it the target's first line is asked for).
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback, Ahead ahead = nullptr);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // --- Timed callbacks ------------------------------------------------------------------------
    /// Calls `(target->*selector)(elapsed)` every `interval` seconds (every frame for 0), the
    /// first call after `delay` seconds, `repeat` more times after the first (kRepeatForever:
    /// without end). `elapsed` is the time since the previous call (or since scheduling).
    /// Scheduling a selector that is already scheduled only changes its interval.
    /// `paused` is used when the target has nothing scheduled yet; otherwise the target's
    /// current paused state holds.
    void schedule(Ref* target, RefSelector selector, float interval, unsigned repeat, float delay, bool paused);
    /// The same with a callback, known by `key` within its target.
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const void* target, RefSelector selector);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, RefSelector selector) const;
    bool isScheduled(const void* target, const std::string& key) const;

    // --- Targets ------------------------------------------------------------------------------
    /// Removes the target's timed callbacks and its per-frame update.
    void unscheduleAllForTarget(const void* target);
    /// Removes everything (tests and shutdown).
    void unscheduleAll();
    /// Stops / restarts the target's update and timed callbacks; they keep their state.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;

    TargetEntry* findTarget(const void* target) const;
    TargetEntry* findOrAddTarget(const void* target, bool paused);
    Timer* findTimer(const TargetEntry& entry, RefSelector selector, const std::string* key) const;
    void addTimer(TargetEntry& entry, std::unique_ptr<Timer> timer);
    void removeTimer(TargetEntry& entry, Timer& timer);
    void removeUpdate(TargetEntry& entry);
    void insertUpdate(std::unique_ptr<UpdateEntry> update);
    void retireIfEmpty(TargetEntry& entry);
    void setPaused(const void* target, bool paused);
    void runTimer(TargetEntry& entry, Timer& timer, float dt);
    void prepareUpdate(size_t index, int stage) const;
    void collectGarbage();

    // Removal only marks entries; collectGarbage frees them at the next frame boundary, so a
    // callback never frees what the loops hold and mass removals stay linear.
    std::unordered_map<const void*, TargetEntry*> targetByKey_;
    std::vector<std::unique_ptr<TargetEntry>> targets_;  // in order of first scheduling
    std::vector<std::unique_ptr<UpdateEntry>> updates_;  // by priority, then order scheduled
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;  // added during a frame
    std::vector<std::unique_ptr<UpdateEntry>> deadUpdates_;  // kept for their capacity
    std::vector<std::unique_ptr<Timer>> deadTimers_;
    std::vector<std::unique_ptr<TargetEntry>> deadTargets_;
    unsigned frame_ = 0;  // timers added during frame n first run in frame n + 1
    bool updating_ = false;
    bool collecting_ = false;
    bool hasGarbage_ = false;
};

}  // namespace zl
