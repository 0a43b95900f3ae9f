/*
 * Tracks one task from its definition through start, progress and completion. Reports arrive
 * through incrementProgress() or completeIfAllowed(), which both ask characterAllows() first and
 * end in completeTask(). Starting and completing are announced through postTask(), and the
 * completion post is what a Mission listens for. restore() puts saved values back without posting
 * anything.
 */
#include "progress/MissionTask.h"

#include <algorithm>
#include <ctime>

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "goods/VGSInventory.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"

namespace zl {

namespace {

/// The moment of a start or completion, as ISO-8601 UTC text.
std::string now() {
    const std::time_t seconds = static_cast<std::time_t>(Clock::shared().seconds());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    // The Z is literal text and is right only because gmtime_r yields UTC; second 0 gives
    // 1970-01-01T00:00:00Z.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void postTask(const char* name, MissionTask* task) {
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setString(name, notification_key::notificationName);
    // The task travels under the key that Mission::onTaskComplete() reads back.
    info->setObject(task, notification_key::notification);
    NotificationHub::shared().postNotification(name, info.get());
}

}  // namespace

MissionTask* MissionTask::createWithDefinition(Dictionary* definition, const std::string& name) {
    return createAutoreleased<MissionTask>([&](MissionTask& t) { return t.initWithDefinition(definition, name); });
}

MissionTask::~MissionTask() { NotificationHub::shared().removeAllObservers(this); }

bool MissionTask::initWithDefinition(Dictionary* definition, const std::string& name) {
    // An empty dictionary stands in for a null definition, so the reads below need no null checks.
    definition_ = definition ? definition : Dictionary::create();
    const Dictionary& d = *definition_;
    description_ = d.valueForKey("Description")->text();
    verb_ = d.valueForKey("Verb")->text();
    subject_ = d.valueForKey("Subject")->text();
    // Presence of the key decides, not its value: a "Count" of 0 still makes a counted task.
    counted_ = d.containsKey("Count");
    // A negative count becomes 0, which keeps the bounds of the later std::clamp calls in order.
    count_ = std::max(0, d.intForKey("Count"));
    perGame_ = d.intForKey("PerGame") != 0;
    withCharacter_ = d.valueForKey("WithCharacter")->text();
    notCharacter_ = d.valueForKey("NotCharacter")->text();
    dontCollect_ = d.valueForKey("DontCollect")->text();
    achievement_ = d.valueForKey("Achievement")->text();
    if (verb_.empty()) log("Mission task %s has no \"Verb\"; it matches only reports without one", name.c_str());
    return true;
}

void MissionTask::start() {
    // restore() can set this flag too, so a task restored as started keeps its completion and its
    // start date.
    if (started_) return;
    complete_ = false;
    started_ = true;
    startedDate_ = now();
    // Listeners run inside the post and may release the task, which is still used afterwards.
    RefPtr<MissionTask> keep(this);
    postTask(notification::QLB_Mission_Task_Started, this);
    // An item that can no longer be bought would give no further purchase to report, so the number
    // already owned is credited instead. With one owned and a count of 1 the task completes right
    // here.
    if (verb_ == "purchase" && !subject_.empty() && !VGSInventory::canHaveMore(subject_))
        incrementProgress(VGSInventory::numberOfItem(subject_));
}

bool MissionTask::characterAllows() const {
    if (withCharacter_.empty() && notCharacter_.empty()) return true;
    const std::string selected = SettingsManager::sharedSettingsManager()->getStringForKey("selected-character");
    if (!withCharacter_.empty() && withCharacter_ != selected) return false;
    if (!notCharacter_.empty() && notCharacter_ == selected) return false;
    return true;
}

void MissionTask::incrementProgress(int amount) {
    if (amount == 0 || complete_ || !characterAllows()) return;
    if (!counted_ && amount < 0) return;  // nothing to take back from a task without a count
    // With count 50 and progress 48, an amount of 5 gives 53, is clamped to 50 and completes the
    // task. Without a count the upper bound is 0, so the first positive amount already matches it
    // and completes.
    progress_ = std::clamp(progress_ + amount, 0, count_);
    if (progress_ == count_) completeTask();
}

void MissionTask::revokeProgress() { progress_ = 0; }

void MissionTask::completeIfAllowed() {
    if (!complete_ && characterAllows()) completeTask();
}

void MissionTask::completeTask() {
    if (complete_) return;
    // Set before the post, because Mission::checkComplete() runs inside it and must find this task
    // complete; a nested call also returns at once.
    complete_ = true;
    completedDate_ = now();
    RefPtr<MissionTask> keep(this);
    NotificationHub::shared().removeAllObservers(this);
    postTask(notification::QLB_Mission_Task_Complete, this);
}

std::string MissionTask::progressString() const {
    return counted_ ? formatString("%d to go", count_ - progress_) : std::string();
}

void MissionTask::restore(bool started, bool complete, int progress, const std::string& startedDate,
                          const std::string& completedDate) {
    started_ = started;
    complete_ = complete;
    // A task without a count keeps its progress at 0, whatever was saved.
    if (counted_) progress_ = std::clamp(progress, 0, count_);
    startedDate_ = startedDate;
    completedDate_ = completedDate;
}

}  // namespace zl
