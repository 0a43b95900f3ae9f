// MissionTask: one task of a mission, such as collecting 50 coins, reaching an altitude within
// one game or buying a shield. It is defined by a property list of texts ("Verb", "Subject",
// "Count", "PerGame", "WithCharacter", "NotCharacter", "DontCollect", "Achievement",
// "Description") and advances on the progress reports the adventures hand it.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;

/// One task of a mission and its progress.
class MissionTask : public Ref {
public:
    /// A new autoreleased task from its definition (never null; a missing verb is logged).
    static MissionTask* createWithDefinition(Dictionary* definition, const std::string& name = {});
    bool initWithDefinition(Dictionary* definition, const std::string& name);
    ~MissionTask() override;

    /// Starts the task (only the first time): posts "QLB_Mission_Task_Started"; a "purchase"
    /// task whose subject is a unique item already owned counts what is owned.
    void start();
    /// Adds `amount` (clamped to 0..count) unless the selected character rules it out;
    /// reaching the count completes the task.
    void incrementProgress(int amount);
    /// Back to no progress, whatever character is selected.
    void revokeProgress();
    /// Completes the task unless the selected character rules it out.
    void completeIfAllowed();
    /// Marks the task complete and posts "QLB_Mission_Task_Complete".
    void completeTask();
    /// "%d to go" for a counted task, "" otherwise.
    std::string progressString() const;

    /// Whether progress may count with the selected character (WithCharacter, NotCharacter).
    bool characterAllows() const;

    const std::string& getDescription() const { return description_; }
    bool isCounted() const { return counted_; }
    int getCount() const { return count_; }
    int getProgress() const { return progress_; }
    bool isStarted() const { return started_; }
    bool isComplete() const { return complete_; }
    bool isPerGame() const { return perGame_; }
    const std::string& getVerb() const { return verb_; }
    const std::string& getSubject() const { return subject_; }
    const std::string& getWithCharacter() const { return withCharacter_; }
    const std::string& getNotCharacter() const { return notCharacter_; }
    const std::string& getDontCollect() const { return dontCollect_; }
    const std::string& getAchievement() const { return achievement_; }
    Dictionary* getDefinition() const { return definition_.get(); }
    const std::string& getStartedDate() const { return startedDate_; }
    const std::string& getCompletedDate() const { return completedDate_; }

    /// Restores saved state (progress clamped to 0..count for a counted task).
    void restore(bool started, bool complete, int progress, const std::string& startedDate,
                 const std::string& completedDate);

private:
    std::string description_;
    bool counted_ = false;
    int count_ = 0;
    int progress_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool perGame_ = false;
    std::string verb_;
    std::string subject_;
    std::string withCharacter_;
    std::string notCharacter_;
    std::string dontCollect_;
    std::string achievement_;
    RefPtr<Dictionary> definition_;
    std::string startedDate_;
    std::string completedDate_;
};

}  // namespace zl
