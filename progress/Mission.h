// Mission: one step of the adventure sequence: a few tasks, the rewards granted when all of
// them are complete, and the score multiplier the player holds while it is current.
#pragma once

#include "platform/base/RefPtr.h"

namespace zl {

class Array;
class Dictionary;
class MissionTask;

/// One mission and its tasks.
class Mission : public Ref {
public:
    /// A new autoreleased mission from its sequence entry: "multiplier", "tasks" (task names,
    /// each read from "<directory>/<name>.plist") and "rewardSKUs".
    static Mission* createWithEntry(Dictionary* entry, const std::string& taskDirectory);
    bool initWithEntry(Dictionary* entry, const std::string& taskDirectory);
    ~Mission() override;

    /// Starts every task and listens for their completion.
    void start();
    /// Whether every task is complete; marks the mission complete when so.
    bool checkComplete();

    bool isComplete() const { return complete_; }
    bool isStarted() const { return started_; }
    bool isCelebrated() const { return celebrated_; }
    void setCelebrated(bool celebrated) { celebrated_ = celebrated; }
    Array* getTasks() const { return tasks_.get(); }
    MissionTask* taskAtIndex(size_t index) const;
    /// The index of `task` among this mission's tasks, or -1.
    int indexOfTask(const MissionTask* task) const;
    Array* getRewardSKUs() const { return rewards_.get(); }
    int getMultiplier() const { return multiplier_; }

private:
    Mission();
    void onTaskComplete(Ref* object);

    bool complete_ = false;
    bool started_ = false;
    RefPtr<Array> tasks_;
    RefPtr<Array> rewards_;
    int multiplier_ = 0;
    bool celebrated_ = false;
};

}  // namespace zl
