// Scheduler: per-frame updates by priority and timed callbacks per target.
// Sections: entries, one frame, per-frame updates, timed callbacks, targets, garbage.
// Cost: one pass over the updates and one over the targets' timers per frame; nothing is
// allocated in a frame unless a callback schedules something new.
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/base/RefPtr.h"
#include "platform/scene/ActionManager.h"

namespace zl {

namespace {
// How far ahead the frame's loop asks for the memory of the updates it will call: the entry
// itself further ahead than its target, whose address the entry holds, and the target's
// stages (Scheduler::Ahead) nearer and nearer.
constexpr size_t kEntriesAhead = 8;
constexpr size_t kStagesAhead[] = {4, 2, 1};
}  // namespace

// --- Entries ----------------------------------------------------------------------------------

struct Scheduler::Timer {
    Ref* ref = nullptr;              // called through `selector` when set
    RefSelector selector = nullptr;
    std::string key;                 // names a callback timer within its target
    Callback callback;
    float interval = 0;              // seconds between calls; 0 = every frame
    float delay = 0;                 // seconds before the first call
    float elapsed = 0;               // since the last call (or since scheduling)
    unsigned repeat = 0;             // calls after the first
    unsigned timesExecuted = 0;
    unsigned frameAdded = 0;
    bool useDelay = false;
    bool deleted = false;
};

struct Scheduler::UpdateEntry {
    // What the frame's loop reads comes first.
    const void* key = nullptr;  // the owner's key, read ahead of the call
    Ahead ahead = nullptr;
    bool deleted = false;
    bool paused = false;  // the owner's, kept here so that the frame's loop need not visit it
    Callback callback;
    TargetEntry* owner = nullptr;
    int priority = 0;
};

struct Scheduler::TargetEntry {
    const void* key = nullptr;
    bool paused = false;
    bool retired = false;           // nothing left; freed with the garbage
    UpdateEntry* update = nullptr;  // the live update, owned by updates_ / pendingUpdates_
    std::vector<std::unique_ptr<Timer>> timers;
    size_t liveTimers = 0;
};

Scheduler& Scheduler::shared() {
    static Scheduler* scheduler = new Scheduler();  // never destroyed: nodes may outlive statics
    return *scheduler;
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// --- One frame --------------------------------------------------------------------------------

void Scheduler::update(float dt) {
    updating_ = true;
    ++frame_;

    ActionManager::shared().update(dt);

    // Adds go to pendingUpdates_ and removals only mark, so this list is stable here.
    // The entries and their targets lie all over the heap: each is asked for some calls ahead,
    // so that thousands of them cost little more than a few.
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kEntriesAhead < count) {
            // An entry may straddle two cache lines.
            const char* entry = reinterpret_cast<const char*>(updates_[i + kEntriesAhead].get());
            __builtin_prefetch(entry);
            __builtin_prefetch(entry + sizeof(UpdateEntry) - 1);
        }
        for (int stage = 0; stage < 3; ++stage) prepareUpdate(i + kStagesAhead[stage], stage);
        UpdateEntry& entry = *updates_[i];
        if (entry.deleted || entry.paused) continue;
        entry.callback(dt);
    }

    // Targets and timers may be appended while this runs: index, and re-read the counts.
    for (size_t i = 0; i < targets_.size(); ++i) {
        TargetEntry& target = *targets_[i];
        for (size_t j = 0; j < target.timers.size(); ++j) {
            if (target.retired || target.paused) break;
            Timer& timer = *target.timers[j];
            if (timer.deleted || timer.frameAdded == frame_) continue;
            runTimer(target, timer, dt);
        }
    }

    updating_ = false;
    collectGarbage();
}

void Scheduler::prepareUpdate(size_t index, int stage) const {
    if (index >= updates_.size()) return;
    const UpdateEntry& entry = *updates_[index];
    // A removed entry's target may be gone already: only its own stages read it.
    if (entry.deleted) return;
    if (entry.ahead) {
        entry.ahead(entry.key, stage);
    } else if (stage == 0) {
        __builtin_prefetch(entry.key);
    }
}

// --- Per-frame updates ------------------------------------------------------------------------

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback, Ahead ahead) {
    TargetEntry* entry = findOrAddTarget(target, paused);
    if (entry->update) {
        if (entry->update->priority == priority) return;
        removeUpdate(*entry);
    }
    auto update = std::make_unique<UpdateEntry>();
    update->owner = entry;
    update->key = target;
    update->paused = entry->paused;
    update->priority = priority;
    update->callback = std::move(callback);
    update->ahead = ahead;
    entry->update = update.get();
    if (updating_) {
        pendingUpdates_.push_back(std::move(update));
    } else {
        insertUpdate(std::move(update));
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry || !entry->update) return;
    removeUpdate(*entry);
    retireIfEmpty(*entry);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    const TargetEntry* entry = findTarget(target);
    return entry && entry->update;
}

void Scheduler::removeUpdate(TargetEntry& entry) {
    entry.update->deleted = true;
    entry.update = nullptr;
    hasGarbage_ = true;
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> update) {
    // After every entry of the same or a lower priority: equal priorities keep their order.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), update->priority,
                               [](int priority, const std::unique_ptr<UpdateEntry>& e) { return priority < e->priority; });
    updates_.insert(at, std::move(update));
}

// --- Timed callbacks --------------------------------------------------------------------------

void Scheduler::schedule(Ref* target, RefSelector selector, float interval, unsigned repeat, float delay, bool paused) {
    if (!target || !selector) return;
    TargetEntry* entry = findOrAddTarget(static_cast<const void*>(target), paused);
    if (Timer* existing = findTimer(*entry, selector, nullptr)) {
        existing->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->ref = target;
    timer->selector = selector;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    addTimer(*entry, std::move(timer));
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !callback) return;
    TargetEntry* entry = findOrAddTarget(target, paused);
    if (Timer* existing = findTimer(*entry, nullptr, &key)) {
        existing->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    addTimer(*entry, std::move(timer));
}

void Scheduler::unschedule(const void* target, RefSelector selector) {
    TargetEntry* entry = findTarget(target);
    if (!entry || !selector) return;
    if (Timer* timer = findTimer(*entry, selector, nullptr)) {
        removeTimer(*entry, *timer);
        retireIfEmpty(*entry);
    }
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    TargetEntry* entry = findTarget(target);
    if (!entry) return;
    if (Timer* timer = findTimer(*entry, nullptr, &key)) {
        removeTimer(*entry, *timer);
        retireIfEmpty(*entry);
    }
}

bool Scheduler::isScheduled(const void* target, RefSelector selector) const {
    const TargetEntry* entry = findTarget(target);
    return entry && selector && findTimer(*entry, selector, nullptr);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    const TargetEntry* entry = findTarget(target);
    return entry && findTimer(*entry, nullptr, &key);
}

Scheduler::Timer* Scheduler::findTimer(const TargetEntry& entry, RefSelector selector, const std::string* key) const {
    for (const std::unique_ptr<Timer>& timer : entry.timers) {
        if (timer->deleted) continue;
        if (selector ? timer->selector == selector : (!timer->selector && timer->key == *key)) return timer.get();
    }
    return nullptr;
}

void Scheduler::addTimer(TargetEntry& entry, std::unique_ptr<Timer> timer) {
    timer->frameAdded = frame_;  // the running frame, or the last one: first runs in the next
    entry.timers.push_back(std::move(timer));
    ++entry.liveTimers;
}

void Scheduler::removeTimer(TargetEntry& entry, Timer& timer) {
    timer.deleted = true;
    --entry.liveTimers;
    hasGarbage_ = true;
}

void Scheduler::runTimer(TargetEntry& target, Timer& timer, float dt) {
    timer.elapsed += dt;
    const float due = timer.useDelay ? timer.delay : timer.interval;
    if (timer.elapsed < due) return;
    const float elapsed = timer.elapsed;
    timer.elapsed = 0;
    timer.useDelay = false;
    ++timer.timesExecuted;
    // A spent timer is removed before its last call, so that the call may schedule it anew.
    if (timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat) {
        removeTimer(target, timer);
        retireIfEmpty(target);
    }
    if (timer.selector) {
        RefPtr<Ref> keep(timer.ref);  // the call may drop the last other reference to its target
        (timer.ref->*timer.selector)(elapsed);
    } else {
        timer.callback(elapsed);
    }
}

// --- Targets ----------------------------------------------------------------------------------

Scheduler::TargetEntry* Scheduler::findTarget(const void* target) const {
    auto it = targetByKey_.find(target);
    return it == targetByKey_.end() ? nullptr : it->second;
}

Scheduler::TargetEntry* Scheduler::findOrAddTarget(const void* target, bool paused) {
    if (TargetEntry* entry = findTarget(target)) return entry;
    auto entry = std::make_unique<TargetEntry>();
    entry->key = target;
    entry->paused = paused;
    TargetEntry* raw = entry.get();
    targets_.push_back(std::move(entry));
    targetByKey_.emplace(target, raw);
    return raw;
}

void Scheduler::retireIfEmpty(TargetEntry& entry) {
    if (entry.liveTimers > 0 || entry.update || entry.retired) return;
    // Its paused state goes with it, as it would for a target never seen.
    entry.retired = true;
    targetByKey_.erase(entry.key);
    hasGarbage_ = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    TargetEntry* entry = findTarget(target);
    if (!entry) return;
    for (const std::unique_ptr<Timer>& timer : entry->timers) {
        if (!timer->deleted) removeTimer(*entry, *timer);
    }
    if (entry->update) removeUpdate(*entry);
    retireIfEmpty(*entry);
}

void Scheduler::unscheduleAll() {
    for (const std::unique_ptr<TargetEntry>& entry : targets_) {
        if (!entry->retired) unscheduleAllForTarget(entry->key);
    }
    if (!updating_) collectGarbage();
}

void Scheduler::pauseTarget(const void* target) { setPaused(target, true); }

void Scheduler::resumeTarget(const void* target) { setPaused(target, false); }

void Scheduler::setPaused(const void* target, bool paused) {
    TargetEntry* entry = findTarget(target);
    if (!entry) return;
    entry->paused = paused;
    if (entry->update) entry->update->paused = paused;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const TargetEntry* entry = findTarget(target);
    return entry && entry->paused;
}

// --- Garbage ----------------------------------------------------------------------------------

void Scheduler::collectGarbage() {
    if (collecting_ || (!hasGarbage_ && pendingUpdates_.empty())) return;
    collecting_ = true;
    hasGarbage_ = false;
    // Freed callbacks may release nodes whose destructors call back in here: finish every
    // list first, then free (what they remove then waits for the next collection).
    for (auto& e : updates_) {
        if (e->deleted) deadUpdates_.push_back(std::move(e));
    }
    updates_.erase(std::remove(updates_.begin(), updates_.end(), nullptr), updates_.end());
    for (auto& e : pendingUpdates_) {
        if (e->deleted) {
            deadUpdates_.push_back(std::move(e));
        } else {
            insertUpdate(std::move(e));
        }
    }
    pendingUpdates_.clear();

    for (auto& target : targets_) {
        auto& timers = target->timers;
        if (timers.size() != target->liveTimers) {
            for (auto& timer : timers) {
                if (timer->deleted) deadTimers_.push_back(std::move(timer));
            }
            timers.erase(std::remove(timers.begin(), timers.end(), nullptr), timers.end());
        }
        if (target->retired) deadTargets_.push_back(std::move(target));
    }
    targets_.erase(std::remove(targets_.begin(), targets_.end(), nullptr), targets_.end());

    deadUpdates_.clear();
    deadTimers_.clear();
    deadTargets_.clear();
    collecting_ = false;
}

}  // namespace zl
