// Adventures: the game's mission track. Missions come in a fixed sequence (content files
// "adventure-sequence.plist" and one property list per task); every player action is reported
// as a progress notification (verb, optional subject, amount), and the tasks of the current
// mission whose verb and subject match advance, complete or are reset. A completed mission
// queues its rewards and the sequence moves on; the current mission also fixes the player's
// starting score multiplier.
//
// Progress lives in three places: the skip items of completed tasks in the inventory (they
// decide the current mission at load), the saved task states under the settings object
// "missions", and the reward queue under "adventure-rewards-q".
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Array;
class Mission;
class MissionTask;
class VGSInAppPurchase;

/// The adventure sequence and its progress (singleton).
class Adventures : public Ref {
public:
    /// Where the sequence and task files are found (through the search paths).
    static constexpr char kMissionsPackage[] = "com.fernwick.zorblift2.missions.game";
    static constexpr char kSequenceFile[] = "adventure-sequence.plist";
    /// Settings objects holding the saved progress and the reward queue.
    static constexpr char kProgressKey[] = "missions";
    static constexpr char kRewardQueueKey[] = "adventure-rewards-q";
    /// The platform achievement unlocked when the player hits an enemy.
    static constexpr int kHitEnemyAchievement = 6;

    static Adventures* sharedInstance();
    /// Forgets the singleton (tests; a new writable directory). Its observers go with it.
    static void purgeSharedInstance();

    /// Posts the progress report "QLB_Adventure_Task_Progress"; nothing when verb and subject
    /// are both empty. Only the non-empty texts go into the report.
    static void postAdventuresNotification(const std::string& verb, const std::string& subject,
                                           const std::string& setProgressIncreasing, const std::string& progressIncrement);
    /// Posts "QLBOFXInAppPurchaseSucceeded" for a product bought with coins or gems on a screen.
    static void postInAppPurchaseNotification(VGSInAppPurchase* product);

    /// Reads the sequence, finds the current mission from the inventory, restores its saved
    /// task states and starts it (at start-up, and again when the catalog changes).
    void loadMissionProgress();
    /// The mission at the current index, or null (no sequence, or all missions done).
    Mission* currentMission() const;
    Array* getMissions() const { return missions_.get(); }
    int getIndexOfCurrentMission() const { return currentIndex_; }
    /// Moves to `index` (negative is ignored) and brings the score-multiplier count in line.
    void setIndexOfCurrentMission(int index);
    void startSequence();
    /// Starts the mission at `index` (moving forward to it when the current index is lower).
    void resumeSequenceAtMissionIndex(int index);
    /// Moves on when the current mission is complete (or when `force`); false when there is no
    /// current mission.
    bool startNextMissionIfReady(bool force);
    /// Whether every task of the current mission is complete (marking the mission complete).
    bool isMissionComplete();
    /// The current mission is complete and its completion not yet celebrated.
    bool shouldShowMissionCompleteUI() const;
    /// Writes the current index and task states under "missions".
    void saveMissionProgress();
    /// Revokes the progress of every incomplete per-game task (at every scene entry).
    void resetPergame();

    /// The skip product identifier of a task: "...game.mission-%03d.task-%d" (1-based).
    static std::string itemIdentifierForMission(int missionIndex, int taskIndex);
    VGSInAppPurchase* iapToSkipCurrentMissionTask(int taskIndex) const;
    VGSInAppPurchase* iapFromCurrentMissionTask(const MissionTask* task) const;
    MissionTask* activeMissionTaskFromIAP(VGSInAppPurchase* product) const;

    bool queuedRewardsContain(const std::string& identifier) const;
    /// Gives one of each queued reward (except the score multiplier, which the mission index
    /// already accounts for) and empties the stored queue.
    void grantAllQueuedRewards();
    /// Gives every queued reward, newest first, whatever `identifier` is, and stores the queue.
    void grantQueuedRewardWithIdentifier(const std::string& identifier);
    Array* getRewardQueue() const { return rewardQueue_.get(); }

    /// The celebrated-task item of a task index ("com.fernwick.missions.celebrated-task-%03d").
    static std::string celebratedItemForTask(int taskIndex);
    bool shouldCelebrateTaskCompletion(int taskIndex) const;
    void celebratedTaskCompletion(int taskIndex);
    void currentMissionTasksHaveNotBeenCelebrated();

    /// Set after start-up and at game over; the toasts show the mission-complete toast only
    /// while it is set.
    bool isRunOver() const { return runOver_; }
    void setRunOver(bool over) { runOver_ = over; }

private:
    Adventures();
    ~Adventures() override;
    void init();
    void onProgress(Ref* object);
    void onPurchase(VGSInAppPurchase* product);
    void taskCompleted(Ref* object);
    void onAdventureComplete(Ref* object);
    void onCatalogUpdated(Ref* object);
    void loadSequence();
    void restoreSavedTasks();
    void storeRewardQueue();
    void grantReward(const std::string& identifier);

    RefPtr<Array> rewardQueue_;
    int currentIndex_ = 0;
    RefPtr<Array> missions_;  // null when the sequence is missing or empty
    bool runOver_ = true;
};

}  // namespace zl
