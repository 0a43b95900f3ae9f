/*
 * Player actions arrive here as notifications, advance the tasks of one current mission, and end
 * up as inventory items and saved settings. A report reaches onProgress, which either hands a
 * purchase to onPurchase or matches verb and subject against the tasks. Completed tasks then come
 * back through taskCompleted, which stores their skip item, and a completed mission comes back
 * through onAdventureComplete, which queues its rewards. At load the skip items in the inventory
 * choose the current mission, and the saved task states are laid over it. currentIndex_ may stand
 * one past the last mission, which means that the sequence is finished.
 */
#include "progress/Adventures.h"

#include <cstdlib>
#include <vector>

#include "app/NotificationNames.h"
#include "app/QLBScene.h"
#include "app/SettingsManager.h"
#include "bridge/GoogleManager.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "progress/Mission.h"
#include "progress/MissionTask.h"
#include "progress/SecretItemInventory.h"

namespace zl {

namespace {

/// The current mission is searched for among this many missions at most.
constexpr int kMissionSearchLimit = 9999;
/// Celebrated-task items exist for task indices 0 to 99.
constexpr int kCelebratedTaskItems = 100;

// A function-local static, so the slot exists from the first call on. Code that must not create
// the singleton reads this slot instead of calling sharedInstance.
RefPtr<Adventures>& sharedSlot() {
    static RefPtr<Adventures> adventures;
    return adventures;
}

SettingsManager& settings() { return *SettingsManager::sharedSettingsManager(); }

/// The optional text `key` of a report: present only when the report holds it.
struct ReportText {
    bool present = false;
    std::string text;
    // Text that does not start with a number counts as 0, so callers test `present` to tell a
    // missing amount from a zero one.
    int number() const { return std::atoi(text.c_str()); }
};

ReportText reportText(const Dictionary& report, const char* key) {
    ReportText t;
    if (auto* s = report.objectForKeyAs<String>(key)) {
        t.present = true;
        t.text = s->text();
    }
    return t;
}

// A report moved a task of the current mission: where it stands now.
void traceTask(int mission, size_t index, const MissionTask& task, const std::string& verb) {
    Trace& trace = Trace::shared();
    if (!trace.isOpen()) return;
    trace.record("task", {{"mission", static_cast<long long>(mission)}, {"task", static_cast<long long>(index)},
                          {"verb", verb}, {"progress", static_cast<long long>(task.getProgress())},
                          {"complete", task.isComplete()}});
}

}  // namespace

// The queue exists from construction on, so the other methods use rewardQueue_ without a null
// check. Observers and stored rewards wait for init.
Adventures::Adventures() : rewardQueue_(RefPtr<Array>::adopt(new Array())) {}

// The observers registered in init capture `this`, so they must be gone before the object is.
Adventures::~Adventures() { NotificationHub::shared().removeAllObservers(this); }

Adventures* Adventures::sharedInstance() {
    if (!sharedSlot()) {
        // The slot is filled before init runs. Init grants rewards and posts notifications, and
        // code reached from there that asks for sharedInstance gets this object instead of
        // starting a second one.
        sharedSlot() = RefPtr<Adventures>::adopt(new Adventures());
        sharedSlot()->init();
    }
    return sharedSlot().get();
}

void Adventures::purgeSharedInstance() { sharedSlot().reset(); }

// Registers the observers first, then reads back the rewards left from an earlier run and grants
// them. The missions are not loaded here; until loadMissionProgress runs, currentMission is null
// and progress reports move no task.
void Adventures::init() {
    runOver_ = true;
    // The lucky box asks the secret-item rules whether a prize is still worth receiving.
    SecretItemInventory::installInLuckyBox();
    // Per-game progress lasts one scene: every screen entry revokes it.
    QLBScene::setPerGameResetHook([] {
        // Reads the slot directly, because the hook outlives purgeSharedInstance and a scene entry
        // after it should not create a new object.
        if (Adventures* adventures = sharedSlot().get()) adventures->resetPergame();
    });

    NotificationHub& hub = NotificationHub::shared();
    // One handler serves three notifications. onProgress tells a purchase from an action by the
    // keys in the dictionary, not by the notification's name.
    auto progress = [this](Ref* object) { onProgress(object); };
    hub.addObserver(this, notification::QLBGameJumpOff, progress);
    hub.addObserver(this, notification::QLBOFXInAppPurchaseSucceeded, progress);
    hub.addObserver(this, notification::QLB_Adventure_Task_Progress, progress);
    // Started and completed tasks share a handler, which drops those that are not complete.
    auto completed = [this](Ref* object) { taskCompleted(object); };
    hub.addObserver(this, notification::QLB_Mission_Task_Started, completed);
    hub.addObserver(this, notification::QLB_Mission_Task_Complete, completed);
    hub.addObserver(this, notification::QLB_Mission_Complete, [this](Ref* object) { onAdventureComplete(object); });
    hub.addObserver(this, notification::QLBOFXCatalogUpdated, [this](Ref* object) { onCatalogUpdated(object); });

    // Entries that are not strings are skipped. The texts are copied into new strings, so the
    // queue does not share its entries with the settings object.
    if (auto* queue = dynamic_cast<Array*>(settings().getObjectForKey(kRewardQueueKey)))
        for (const auto& r : *queue)
            if (auto* s = dynamic_cast<String*>(r.get())) rewardQueue_->addObject(String::create(s->text()));
    grantAllQueuedRewards();
}

// --- Reports -----------------------------------------------------------------------------------

void Adventures::postAdventuresNotification(const std::string& verb, const std::string& subject,
                                            const std::string& setProgressIncreasing, const std::string& progressIncrement) {
    if (verb.empty() && subject.empty()) return;
    RefPtr<Dictionary> report = RefPtr<Dictionary>::adopt(new Dictionary());
    // The verb is written even when it is empty, unlike the other texts, because onProgress reads
    // it without checking that it is there.
    report->setString(verb, notification_key::verb);
    if (!subject.empty()) report->setString(subject, notification_key::subject);
    if (!setProgressIncreasing.empty()) report->setString(setProgressIncreasing, notification_key::setProgressIncreasing);
    if (!progressIncrement.empty()) report->setString(progressIncrement, notification_key::progressIncrement);
    NotificationHub::shared().postNotification(notification::QLB_Adventure_Task_Progress, report.get());
}

// The product under the InAppPurchase key is what makes onProgress pass this report to onPurchase.
void Adventures::postInAppPurchaseNotification(VGSInAppPurchase* product) {
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setString(notification::QLBOFXInAppPurchaseSucceeded, notification_key::notificationName);
    info->setObject(product, notification_key::InAppPurchase);
    NotificationHub::shared().postNotification(notification::QLBOFXInAppPurchaseSucceeded, info.get());
}

// Applies one report to the incomplete tasks of the current mission. The branches in the loop are
// tried in order, so a "play" task or a forbidden pickup is settled before the general verb and
// subject match.
void Adventures::onProgress(Ref* object) {
    auto* report = dynamic_cast<Dictionary*>(object);
    if (!report) return;
    if (report->containsKey(notification_key::InAppPurchase)) {
        onPurchase(report->objectForKeyAs<VGSInAppPurchase>(notification_key::InAppPurchase));
        return;
    }
    const std::string verb = report->valueForKey(notification_key::verb)->text();
    const ReportText subject = reportText(*report, notification_key::subject);
    // The achievement does not depend on a mission being current.
    if (verb == "hit" && subject.present && subject.text == "enemy") GoogleManager::unlockGoogleAchievement(kHitEnemyAchievement);
    Mission* mission = currentMission();
    if (!mission) return;
    // Holds the mission for the whole call, so that it stays alive even if something called below
    // reloads missions_.
    RefPtr<Mission> keep(mission);

    const ReportText increment = reportText(*report, notification_key::progressIncrement);
    const ReportText floor = reportText(*report, notification_key::setProgressIncreasing);

    // The loop walks its own retained list, so changes to the mission's task array cannot disturb
    // it.
    std::vector<RefPtr<MissionTask>> tasks;
    for (const auto& t : *mission->getTasks()) tasks.emplace_back(static_cast<MissionTask*>(t.get()));
    bool changed = false;
    for (size_t index = 0; index < tasks.size(); ++index) {
        MissionTask* task = tasks[index].get();
        if (task->isComplete()) continue;
        // Kept to tell afterwards whether the report really moved the task; a matching report can
        // leave it where it was.
        const int progressBefore = task->getProgress();
        if (task->getVerb() == verb && verb == "play") {
            // "play" tasks ignore the subject and react to an increment alone; a report that
            // carries just a floor does not move them.
            if (increment.present) task->incrementProgress(increment.number());
        } else if (!task->getDontCollect().empty() && subject.present && task->getVerb() == "collect" &&
                   subject.text == task->getDontCollect()) {
            // The forbidden subject usually differs from the task's own, so this case has to come
            // before the subject comparison below, which would skip the task.
            task->revokeProgress();
        } else if (task->getVerb() != verb || (subject.present && task->getSubject() != subject.text)) {
            // A report without a subject matches each task with its verb, whatever subject the
            // task names.
            continue;
        } else if (task->isCounted()) {
            if (floor.present) {
                // setProgressIncreasing is a level to reach, not an amount to add. With progress 3
                // and a level of 5 the task gains 2; with progress 5 and a level of 4 nothing
                // happens. When both amounts are present, the level wins.
                if (floor.number() > task->getProgress()) task->incrementProgress(floor.number() - task->getProgress());
            } else if (increment.present) {
                task->incrementProgress(increment.number());
            }
        } else if (floor.present ? floor.number() > 0 : (!increment.present || increment.number() > 0)) {
            // An uncounted task needs one positive report. No amount at all is enough, while an
            // explicit "0" is not: a level of 0 fails even if an increment of 1 comes with it.
            task->completeIfAllowed();
        }
        if (task->isComplete() || task->getProgress() != progressBefore) {
            changed = true;
            traceTask(currentIndex_, index, *task, verb);
        }
    }
    // One save covers all the tasks that the report changed.
    if (changed) saveMissionProgress();
}

// A bought item can be a task's skip product, the subject of a "purchase" task, or neither. The
// two loops run in that order, and a task completed by its skip is passed over by the second.
void Adventures::onPurchase(VGSInAppPurchase* product) {
    Mission* mission = currentMission();
    if (!mission || !product) return;
    RefPtr<Mission> keep(mission);
    RefPtr<VGSInAppPurchase> bought(product);
    // The tasks are compared with this identifier, which has the form built by
    // itemIdentifierForMission when the product is a skip.
    const std::string item = product->getItemIdentifier();
    Array* tasks = mission->getTasks();
    // The player bought the skip of a task.
    for (size_t i = 0; i < tasks->count(); ++i) {
        auto* task = tasks->objectAtIndexAs<MissionTask>(i);
        if (task->isComplete() || !iapToSkipCurrentMissionTask(static_cast<int>(i))) continue;
        if (itemIdentifierForMission(currentIndex_, static_cast<int>(i)) != item) continue;
        task->completeTask();
        saveMissionProgress();
    }
    // "purchase" tasks count the item bought.
    for (size_t i = 0; i < tasks->count(); ++i) {
        auto* task = tasks->objectAtIndexAs<MissionTask>(i);
        if (task->isComplete() || task->getVerb() != "purchase" || task->getSubject() != item) continue;
        if (task->isCounted()) task->incrementProgress(1);
        else task->completeIfAllowed();
        saveMissionProgress();
    }
}

void Adventures::taskCompleted(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    auto* task = info ? info->objectForKeyAs<MissionTask>(notification_key::notification) : nullptr;
    if (!task || !task->isComplete()) return;  // a task that only started
    // A task finished by playing earns the same skip item that a buyer would get.
    // loadMissionProgress counts these items to find the current mission, so without this step
    // finished missions would not be recognised from the inventory.
    if (VGSInAppPurchase* skip = iapFromCurrentMissionTask(task)) {
        const std::string item = skip->getItemIdentifier();
        // A task completed by buying its skip may already have the item, so the inventory is asked
        // whether it can take another.
        if (VGSInventory::canHaveMore(item)) VGSInventory::modifyGameItem(item, 1);
    }
    saveMissionProgress();
}

// Queues copies of the reward identifiers and stores the queue at once, so they survive a restart.
// Granting them is left to the two grant methods or to the next init.
void Adventures::onAdventureComplete(Ref*) {
    Mission* mission = currentMission();
    if (!mission) return;
    for (const auto& r : *mission->getRewardSKUs()) rewardQueue_->addObject(String::create(static_cast<String*>(r.get())->text()));
    storeRewardQueue();
}

void Adventures::onCatalogUpdated(Ref*) {
    // A catalog update that comes before the first load is ignored; the later load reads the
    // sequence anyway.
    if (missions_) loadMissionProgress();
}

// --- Sequence ----------------------------------------------------------------------------------

void Adventures::loadSequence() {
    const std::string package = kMissionsPackage;
    // Cleared first, so a missing or unreadable file leaves no missions rather than the previous
    // ones.
    missions_.reset();
    Array* entries = Array::createWithContentsOfFile(package + "/" + kSequenceFile);
    if (!entries) {
        log("Adventures: %s/%s is missing or unreadable; there are no missions", kMissionsPackage, kSequenceFile);
        return;
    }
    RefPtr<Array> missions = RefPtr<Array>::adopt(new Array());
    for (const auto& e : *entries)
        if (Mission* mission = Mission::createWithEntry(dynamic_cast<Dictionary*>(e.get()), package + "/tasks"))
            missions->addObject(mission);
    // An empty list is stored as null. setIndexOfCurrentMission relies on this when it takes the
    // mission at count - 1, which would wrap around for a count of 0.
    if (!missions->empty()) missions_ = missions;
}

// The inventory decides the index, and the saved states then fill in the tasks. Missions that turn
// out complete after the restore are stepped over.
void Adventures::loadMissionProgress() {
    loadSequence();
    int index = 0;
    // A mission counts as done when the skip items of its first three tasks are owned. With all
    // three for missions 0 and 1 but just two for mission 2, the search stops at index 2.
    auto owned = [](int mission, int task) { return VGSInventory::numberOfItem(itemIdentifierForMission(mission, task)) >= 1; };
    while (index < kMissionSearchLimit && owned(index, 0) && owned(index, 1) && owned(index, 2)) ++index;
    setIndexOfCurrentMission(index);
    restoreSavedTasks();
    // Bounds the catch-up loop to one step per mission, so it ends even if missions keep reporting
    // themselves complete.
    const size_t limit = missions_ ? missions_->count() : 0;
    for (size_t moved = 0; moved < limit && isMissionComplete(); ++moved) {
        startNextMissionIfReady(true);
        // Puts the new index and task states into the settings, so the restore that follows finds
        // a state belonging to this mission.
        saveMissionProgress();
        restoreSavedTasks();
    }
}

// Lays the saved states over the tasks by position, then starts the mission if it is still
// unstarted. A saved object without an index is accepted as belonging to the current mission.
void Adventures::restoreSavedTasks() {
    Mission* mission = currentMission();
    auto* saved = dynamic_cast<Dictionary*>(settings().getObjectForKey(kProgressKey));
    // Saved task states belong to the mission that was current when they were written: they
    // are not put onto another one.
    const bool sameMission = saved && (!saved->containsKey("current_mission_index") ||
                                       saved->valueForKey("current_mission_index")->intValue() == currentIndex_);
    if (mission && sameMission)
        if (Array* tasks = saved->arrayForKey("tasks"))
            for (size_t i = 0; i < tasks->count() && i < mission->getTasks()->count(); ++i) {
                auto* state = tasks->objectAtIndexAs<Dictionary>(i);
                if (!state) continue;
                MissionTask* task = mission->taskAtIndex(i);
                task->restore(state->valueForKey("is_started")->intValue() != 0, state->valueForKey("is_complete")->intValue() != 0,
                              state->valueForKey("progress")->intValue(), state->valueForKey("started_date")->text(),
                              state->valueForKey("completed_date")->text());
                // Progress that counts within a single game is not carried over from an earlier
                // session.
                if (task->isPerGame()) task->revokeProgress();
            }
    // Comes after the restore, so a mission whose tasks were already started is seen in that state
    // before the start check.
    resumeSequenceAtMissionIndex(currentIndex_);
}

Mission* Adventures::currentMission() const {
    // The negative check must come before the cast below, which would turn a negative index into a
    // huge one.
    if (!missions_ || currentIndex_ < 0) return nullptr;
    return missions_->objectAtIndexAs<Mission>(static_cast<size_t>(currentIndex_));
}

// The multiplier item is set to a target rather than added to, so repeated calls with the same
// index change nothing. Past the last mission the target is one more than the last mission's
// multiplier: if that is 5, a finished sequence gives 6.
void Adventures::setIndexOfCurrentMission(int index) {
    if (index < 0) return;
    currentIndex_ = index;
    // Without a sequence the index is still stored, but the multiplier item is left as it is.
    if (!missions_) return;
    const size_t count = missions_->count();
    const int target = static_cast<size_t>(index) < count
                           ? missions_->objectAtIndexAs<Mission>(static_cast<size_t>(index))->getMultiplier()
                           : missions_->objectAtIndexAs<Mission>(count - 1)->getMultiplier() + 1;
    const int held = VGSInventory::numberOfItem(goods::kScoreMultiplier);
    if (held == target) return;
    // The difference may be negative. Holding 3 with a target of 5 adds 2, and holding 5 with a
    // target of 3 takes 2 away.
    VGSInventory::modifyGameItem(goods::kScoreMultiplier, target - held);
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setString(goods::kScoreMultiplier, notification_key::sku);
    NotificationHub::shared().postNotification(notification::QLB_Adventure_Reward_Granted, info.get());
}

void Adventures::startSequence() {
    if (missions_) resumeSequenceAtMissionIndex(0);
}

void Adventures::resumeSequenceAtMissionIndex(int index) {
    if (index < 0 || !missions_ || static_cast<size_t>(index) >= missions_->count()) return;
    // Moves forward only. For an index below the current one the position stays, and the line
    // below starts the current mission, not the one asked for.
    if (currentIndex_ < index) setIndexOfCurrentMission(index);
    if (Mission* mission = currentMission(); mission && !mission->isStarted()) mission->start();
}

// A true result means that there was a current mission, not that the sequence moved: an incomplete
// mission without `force` also returns true.
bool Adventures::startNextMissionIfReady(bool force) {
    if (!currentMission()) return false;
    if (!isMissionComplete() && !force) return true;
    const int last = static_cast<int>(missions_->count()) - 1;
    if (currentIndex_ < last) {
        setIndexOfCurrentMission(currentIndex_ + 1);
        resumeSequenceAtMissionIndex(currentIndex_);
        saveMissionProgress();
        // Celebration items are named by task index alone, so the old mission's items would
        // otherwise suppress the celebrations of the new one.
        currentMissionTasksHaveNotBeenCelebrated();
    } else {
        // One past the last mission: currentMission is null from here on, and the multiplier gets
        // its final step.
        setIndexOfCurrentMission(last + 1);
        saveMissionProgress();
    }
    return true;
}

bool Adventures::isMissionComplete() {
    Mission* mission = currentMission();
    return mission && mission->checkComplete();
}

// Checks the tasks itself instead of calling isMissionComplete, which would mark the mission
// complete as a side effect of asking.
bool Adventures::shouldShowMissionCompleteUI() const {
    Mission* mission = currentMission();
    if (!mission || mission->isCelebrated()) return false;
    for (const auto& t : *mission->getTasks())
        if (!static_cast<MissionTask*>(t.get())->isComplete()) return false;
    return true;
}

// Replaces the whole saved object. Without a current mission it still writes the index, with an
// empty task list. Numbers are stored as text and read back with intValue in restoreSavedTasks, so
// the keys must match there.
void Adventures::saveMissionProgress() {
    RefPtr<Dictionary> saved = RefPtr<Dictionary>::adopt(new Dictionary());
    saved->setString(formatString("%d", currentIndex_), "current_mission_index");
    RefPtr<Array> tasks = RefPtr<Array>::adopt(new Array());
    if (Mission* mission = currentMission())
        for (const auto& t : *mission->getTasks()) {
            auto* task = static_cast<MissionTask*>(t.get());
            RefPtr<Dictionary> state = RefPtr<Dictionary>::adopt(new Dictionary());
            if (task->getDefinition()) state->setObject(task->getDefinition(), "definition");
            state->setString(formatString("%d", task->isStarted() ? 1 : 0), "is_started");
            state->setString(formatString("%d", task->isComplete() ? 1 : 0), "is_complete");
            state->setString(formatString("%d", task->getProgress()), "progress");
            if (!task->getStartedDate().empty()) state->setString(task->getStartedDate(), "started_date");
            if (!task->getCompletedDate().empty()) state->setString(task->getCompletedDate(), "completed_date");
            // The position in this array is the task's identity on restore, so tasks must be
            // written in mission order.
            tasks->addObject(state.get());
        }
    saved->setObject(tasks.get(), "tasks");
    settings().setObjectForKey(kProgressKey, saved.get());
}

void Adventures::resetPergame() {
    Mission* mission = currentMission();
    if (!mission) return;
    for (const auto& t : *mission->getTasks()) {
        auto* task = static_cast<MissionTask*>(t.get());
        // A per-game task that was completed keeps its completion; unfinished ones start again
        // from nothing.
        if (task->isPerGame() && !task->isComplete()) task->revokeProgress();
    }
}

// --- Skip products -----------------------------------------------------------------------------

std::string Adventures::itemIdentifierForMission(int missionIndex, int taskIndex) {
    // Indices are 0-based and the text is 1-based: mission 0, task 2 gives "mission-001.task-3".
    // These identifiers are inventory keys, so changing the format would make earlier progress
    // unrecognisable at load.
    return formatString("com.fernwick.zorblift2.game.mission-%03d.task-%d", missionIndex + 1, taskIndex + 1);
}

VGSInAppPurchase* Adventures::iapToSkipCurrentMissionTask(int taskIndex) const {
    return VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(itemIdentifierForMission(currentIndex_, taskIndex));
}

VGSInAppPurchase* Adventures::iapFromCurrentMissionTask(const MissionTask* task) const {
    Mission* mission = currentMission();
    const int index = mission ? mission->indexOfTask(task) : -1;
    // A negative index means that the task is not part of the current mission, or that there is
    // none.
    return index < 0 ? nullptr : iapToSkipCurrentMissionTask(index);
}

// The reverse of iapFromCurrentMissionTask, matched by identifier without asking the catalog. A
// task that is already complete is returned too.
MissionTask* Adventures::activeMissionTaskFromIAP(VGSInAppPurchase* product) const {
    Mission* mission = currentMission();
    if (!mission || !product) return nullptr;
    const std::string item = product->getItemIdentifier();
    for (size_t i = 0; i < mission->getTasks()->count(); ++i)
        if (itemIdentifierForMission(currentIndex_, static_cast<int>(i)) == item) return mission->taskAtIndex(i);
    return nullptr;
}

// --- Rewards -----------------------------------------------------------------------------------

bool Adventures::queuedRewardsContain(const std::string& identifier) const {
    for (const auto& r : *rewardQueue_)
        if (static_cast<String*>(r.get())->text() == identifier) return true;
    return false;
}

void Adventures::grantReward(const std::string& identifier) {
    if (identifier == goods::kScoreMultiplier) return;  // the mission index already gives it
    // The inventory changes before the notification goes out, so observers that look up the item
    // see the new count.
    VGSInventory::modifyGameItem(identifier, 1);
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setString(identifier, notification_key::sku);
    NotificationHub::shared().postNotification(notification::QLB_Adventure_Reward_Granted, info.get());
}

void Adventures::grantAllQueuedRewards() {
    RefPtr<Array> queue = rewardQueue_;
    // The queue is swapped for an empty one before granting. A reward queued by an observer
    // meanwhile lands in the new queue and does not disturb the loop.
    rewardQueue_ = RefPtr<Array>::adopt(new Array());
    for (const auto& r : *queue) grantReward(static_cast<String*>(r.get())->text());
    storeRewardQueue();
}

void Adventures::grantQueuedRewardWithIdentifier(const std::string&) {
    while (!rewardQueue_->empty()) {
        // Holds the entry before it is removed, since the queue may have the last other reference
        // to it.
        RefPtr<Ref> newest(rewardQueue_->lastObject());
        rewardQueue_->removeLastObject();
        grantReward(static_cast<String*>(newest.get())->text());
    }
    // Stored at once, so that a restart cannot grant the same rewards again.
    storeRewardQueue();
}

void Adventures::storeRewardQueue() {
    // The settings get a copy of the array, so later additions and removals here do not alter the
    // stored one until the next call.
    settings().setObjectForKey(kRewardQueueKey, RefPtr<Ref>::adopt(rewardQueue_->copy()).get());
}

// --- Celebration -------------------------------------------------------------------------------

std::string Adventures::celebratedItemForTask(int taskIndex) {
    // The index stays 0-based here, unlike in the skip identifiers: task 0 gives
    // "celebrated-task-000".
    return formatString("com.fernwick.missions.celebrated-task-%03d", taskIndex);
}

bool Adventures::shouldCelebrateTaskCompletion(int taskIndex) const {
    Mission* mission = currentMission();
    // A negative index is ruled out before the cast to an unsigned type.
    MissionTask* task = mission && taskIndex >= 0 ? mission->taskAtIndex(static_cast<size_t>(taskIndex)) : nullptr;
    return task && task->isComplete() && VGSInventory::numberOfItem(celebratedItemForTask(taskIndex)) == 0;
}

void Adventures::celebratedTaskCompletion(int taskIndex) { VGSInventory::modifyGameItem(celebratedItemForTask(taskIndex), 1); }

void Adventures::currentMissionTasksHaveNotBeenCelebrated() {
    for (int i = 0; i < kCelebratedTaskItems; ++i) {
        const std::string item = celebratedItemForTask(i);
        // Takes away exactly the count owned, so 2 becomes a change of -2 and leaves none. Items
        // that are not owned cause no inventory change.
        if (const int owned = VGSInventory::numberOfItem(item)) VGSInventory::modifyGameItem(item, -owned);
    }
}

}  // namespace zl
