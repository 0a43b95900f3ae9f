/*
 * Builds a mission from its dictionary entry and watches its tasks until all of them are complete.
 * Creation copies the reward names and loads one task per task name. start() subscribes to the
 * task-complete notification, then starts the tasks; each such notification reaches
 * onTaskComplete(), which rechecks the whole list through checkComplete() and posts the
 * mission-complete notification when nothing is left open.
 */
#include "progress/Mission.h"

#include "app/NotificationNames.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "progress/MissionTask.h"

namespace zl {

Mission::Mission() : tasks_(RefPtr<Array>::adopt(new Array())), rewards_(RefPtr<Array>::adopt(new Array())) {}

// The observer's lambda holds a bare pointer to this mission, so it has to leave the hub before
// the memory goes.
Mission::~Mission() { NotificationHub::shared().removeAllObservers(this); }

Mission* Mission::createWithEntry(Dictionary* entry, const std::string& taskDirectory) {
    auto* mission = new Mission();
    if (!mission->initWithEntry(entry, taskDirectory)) {
        mission->release();
        return nullptr;
    }
    mission->autorelease();
    return mission;
}

bool Mission::initWithEntry(Dictionary* entry, const std::string& taskDirectory) {
    if (!entry) return false;
    multiplier_ = entry->intForKey("multiplier");
    if (Array* rewards = entry->arrayForKey("rewardSKUs"))
        for (const auto& r : *rewards)
            if (auto* s = dynamic_cast<String*>(r.get())) rewards_->addObject(String::create(s->text()));
    if (Array* names = entry->arrayForKey("tasks"))
        for (const auto& n : *names) {
            auto* name = dynamic_cast<String*>(n.get());
            if (!name) continue;
            const std::string file = taskDirectory + "/" + name->text() + ".plist";
            Dictionary* definition = Dictionary::createWithContentsOfFile(file);
            // Skipping a name closes the gap: with names a, b, c and no file for b, c gets index
            // 1, so indexes follow the loaded tasks and not the entry.
            if (!definition) {
                log("Mission task file %s is missing or unreadable; the task is left out", file.c_str());
                continue;
            }
            tasks_->addObject(MissionTask::createWithDefinition(definition, name->text()));
        }
    return true;
}

MissionTask* Mission::taskAtIndex(size_t index) const { return tasks_->objectAtIndexAs<MissionTask>(index); }

int Mission::indexOfTask(const MissionTask* task) const {
    const size_t i = tasks_->indexOfObject(task);
    return i == Array::npos ? -1 : static_cast<int>(i);
}

void Mission::start() {
    NotificationHub& hub = NotificationHub::shared();
    // Clears the subscription of an earlier start(), which would otherwise run the handler twice
    // per completion.
    hub.removeAllObservers(this);
    // A listener of the mission-complete post may drop the last outside reference while the loop
    // below is still running.
    RefPtr<Mission> keep(this);
    // Listening before the tasks start: a "purchase" task may complete as it starts.
    hub.addObserver(this, notification::QLB_Mission_Task_Complete, [this](Ref* object) { onTaskComplete(object); });
    for (const auto& t : *tasks_) static_cast<MissionTask*>(t.get())->start();
    started_ = true;
}

bool Mission::checkComplete() {
    for (const auto& t : *tasks_)
        if (!static_cast<MissionTask*>(t.get())->isComplete()) return false;
    complete_ = true;
    return true;
}

void Mission::onTaskComplete(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    auto* task = info ? info->objectForKeyAs<MissionTask>(notification_key::notification) : nullptr;
    // The hub delivers completions of any mission's tasks, so those not in this list are ignored.
    if (!task || indexOfTask(task) < 0 || !checkComplete()) return;
    RefPtr<Mission> keep(this);
    // Unsubscribing before the post keeps a later task notification from announcing the same
    // completion again.
    NotificationHub::shared().removeAllObservers(this);
    RefPtr<Dictionary> done = RefPtr<Dictionary>::adopt(new Dictionary());
    done->setString(notification::QLB_Mission_Complete, notification_key::notificationName);
    NotificationHub::shared().postNotification(notification::QLB_Mission_Complete, done.get());
}

}  // namespace zl
