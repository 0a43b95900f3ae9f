// Adventures: loading the sequence and the current mission, the task rules (counted, per game,
// WithCharacter, DontCollect, floors, purchases and skips), mission completion, saved progress
// and the reward queue.
#include <gtest/gtest.h>

#include "app/NotificationNames.h"
#include "app/QLBScene.h"
#include "bridge/desktop/DesktopRecords.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInAppPurchase.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "progress/Mission.h"
#include "progress/MissionTask.h"
#include "tests/progress/AdventuresTestSupport.h"

namespace zl {
namespace {

// Drives the adventure missions through their public calls and checks the results in the
// inventory, the settings and the posted notifications. A test first gives away skip items to
// choose the current mission, then loads, reports events or buys goods, and reads the tasks back.
// What is owned or stored before loading decides where loading starts, so that set-up has to come
// first. Reloading then shows what survives through saved state alone. Missions and tasks are
// numbered from 1 in ownTasks() but from 0 in the indexes of Adventures.
constexpr char kShield[] = "com.fernwick.zorblift2.boosts.shield";
constexpr char kRosie[] = "com.fernwick.zorblift2.char.rosie";

class AdventuresTest : public test::AdventuresTest {
protected:
    // Looks the task up through the current mission on each call, so after the sequence moves on
    // the same index means the next mission's task. There must be a current mission: past the last
    // one, or without a sequence, currentMission() is null.
    MissionTask& task(Adventures& a, size_t index) { return *a.currentMission()->taskAtIndex(index); }
    // The multiplier follows the mission index: 2 at index 0, 3 at 1, 4 at 2, and 5 once the three
    // missions are done.
    static int multiplier() { return VGSInventory::numberOfItem(goods::kScoreMultiplier); }
};

TEST_F(AdventuresTest, LoadingStartsTheFirstMissionAndSetsTheMultiplier) {
    // The recorder has to exist before load(), because the posts it checks are made during
    // loading. Their order counts too: the multiplier's grant comes before the three task starts.
    test::NotificationRecorder posts({notification::QLB_Mission_Task_Started, notification::QLB_Adventure_Reward_Granted});
    Adventures& a = load();
    ASSERT_NE(a.getMissions(), nullptr);
    EXPECT_EQ(a.getMissions()->count(), 3u);
    EXPECT_EQ(a.getIndexOfCurrentMission(), 0);
    EXPECT_EQ(multiplier(), 2);
    EXPECT_EQ(posts.posted, (std::vector<std::string>{notification::QLB_Adventure_Reward_Granted,
                                                      notification::QLB_Mission_Task_Started, notification::QLB_Mission_Task_Started,
                                                      notification::QLB_Mission_Task_Started}));
    EXPECT_TRUE(a.currentMission()->isStarted());
    EXPECT_EQ(task(a, 0).getDescription(), "Collect 50 coins");
    EXPECT_EQ(task(a, 0).progressString(), "50 to go");
    EXPECT_EQ(task(a, 1).progressString(), "");
}

TEST_F(AdventuresTest, CurrentMissionIsTheFirstWithoutAllThreeSkipItems) {
    ownTasks(1, {1, 2, 3});
    ownTasks(2, {1, 2, 3});
    // Two of three skip items do not finish a mission, so the third one, index 2, stays current.
    ownTasks(3, {1, 2});
    Adventures& a = load();
    EXPECT_EQ(a.getIndexOfCurrentMission(), 2);
    EXPECT_EQ(multiplier(), 4);
}

TEST_F(AdventuresTest, CountedTaskCompletesOnceAtItsCount) {
    Adventures& a = load();
    test::NotificationRecorder completions({notification::QLB_Mission_Task_Complete});
    report("collect", "coin", "", "45");
    EXPECT_EQ(task(a, 0).progressString(), "5 to go");
    // 45 + 10 would be 55, but progress stops at the task's count of 50. The second report of 10
    // finds the task complete and must not post another completion.
    report("collect", "coin", "", "10");
    report("collect", "coin", "", "10");
    EXPECT_EQ(task(a, 0).getProgress(), 50);
    EXPECT_TRUE(task(a, 0).isComplete());
    EXPECT_EQ(completions.posted.size(), 1u);
    // The completed task's skip item records it in the inventory.
    EXPECT_EQ(VGSInventory::numberOfItem(Adventures::itemIdentifierForMission(0, 0)), 1);
}

TEST_F(AdventuresTest, ReportsMatchByVerbAndSubject) {
    Adventures& a = load();
    report("collect", "gem", "", "5");   // another subject
    report("grab", "coin", "", "5");     // another verb
    EXPECT_EQ(task(a, 0).getProgress(), 0);
    report("collect", "", "", "5");      // no subject matches any
    EXPECT_EQ(task(a, 0).getProgress(), 5);
    report("play", "", "", "1");
    EXPECT_TRUE(task(a, 1).isComplete());
    // The purchase task stays open, since a report without a subject still has to match by verb.
    EXPECT_FALSE(task(a, 2).isComplete());
}

TEST_F(AdventuresTest, PerGameProgressLastsOneScene) {
    // Owning the first mission's skips makes the second one current, whose first task counts
    // altitude within a single game.
    ownTasks(1, {1, 2, 3});
    Adventures& a = load();
    report("MaxAltitude", "", "", "600");
    EXPECT_EQ(task(a, 0).getProgress(), 600);
    // Saved, and revoked again when loaded.
    EXPECT_EQ(reload().currentMission()->taskAtIndex(0)->getProgress(), 0);
    // The checks from here on read through the instance that is current after the reload, not
    // through the earlier reference.
    Adventures& again = *Adventures::sharedInstance();
    report("MaxAltitude", "", "", "600");
    again.resetPergame();
    EXPECT_EQ(task(again, 0).getProgress(), 0);
    // Entering any screen does the same.
    report("MaxAltitude", "", "", "600");
    RefPtr<QLBScene> screen = QLBScene::create();
    screen->onEnter();
    // Leaves the screen again so that the enter is paired with an exit before the screen is
    // released.
    screen->onExit();
    EXPECT_EQ(task(again, 0).getProgress(), 0);
}

TEST_F(AdventuresTest, WithCharacterAndDontCollectRules) {
    ownTasks(1, {1, 2, 3});
    Adventures& a = load();
    report("collect", "coin", "", "5");
    EXPECT_EQ(task(a, 1).getProgress(), 0);  // Rosie is not the selected character
    EXPECT_EQ(task(a, 2).getProgress(), 5);
    SettingsManager::sharedSettingsManager()->setStringForKey("selected-character", kRosie);
    report("collect", "coin", "", "5");
    EXPECT_EQ(task(a, 1).getProgress(), 5);
    // A gem resets the "without gems" task, though it counts coins.
    report("collect", "gem", "", "1");
    // The task stood at 10, from two reports of 5 coins; the gem takes it to 0, while the
    // character task keeps its 5.
    EXPECT_EQ(task(a, 2).getProgress(), 0);
    EXPECT_EQ(task(a, 1).getProgress(), 5);
}

// The third text of a report is a floor, not an increment: 300 then 200 leaves 300 instead of 500,
// and 900 is cut to the task's count of 500.
TEST_F(AdventuresTest, ProgressFloorOnlyRaises) {
    ownTasks(1, {1, 2, 3});
    ownTasks(2, {1, 2, 3});
    Adventures& a = load();
    report("score", "points", "300", "");
    report("score", "points", "200", "");
    EXPECT_EQ(task(a, 1).getProgress(), 300);
    report("score", "points", "900", "");
    EXPECT_EQ(task(a, 1).getProgress(), 500);
    EXPECT_TRUE(task(a, 1).isComplete());
}

TEST_F(AdventuresTest, PurchasesCountForPurchaseTasksAndSkips) {
    Adventures& a = load();
    catalog().getPurchaseById(kShield)->purchase();
    EXPECT_TRUE(task(a, 2).isComplete());

    // Buying a task's skip completes it; its skip item (unique) is then not given twice.
    VGSInventory::modifyCurrency(goods::kGems, 10);
    catalog().getPurchaseById(Adventures::itemIdentifierForMission(0, 0))->purchase();
    EXPECT_TRUE(task(a, 0).isComplete());
    EXPECT_EQ(VGSInventory::numberOfItem(Adventures::itemIdentifierForMission(0, 0)), 1);
    // The lookup works both ways, from a skip purchase to its task and from a task to its
    // purchase. The title "Skip 1.3" counts from 1, so it belongs to mission 0, task 2.
    EXPECT_EQ(a.activeMissionTaskFromIAP(catalog().getPurchaseById(Adventures::itemIdentifierForMission(0, 1))), &task(a, 1));
    EXPECT_EQ(a.iapFromCurrentMissionTask(&task(a, 2))->getTitle(), "Skip 1.3");
}

// The third mission's last task asks for Rosie. With her already owned no purchase would be
// reported, so starting the task has to complete it.
TEST_F(AdventuresTest, PurchaseTaskForAnItemAlreadyOwnedCompletesAtStart) {
    VGSInventory::modifyGameItem(kRosie, 1);
    ownTasks(1, {1, 2, 3});
    ownTasks(2, {1, 2, 3});
    Adventures& a = load();
    EXPECT_TRUE(task(a, 2).isComplete());
}

TEST_F(AdventuresTest, CompletedMissionQueuesItsRewardsAndMovesOn) {
    Adventures& a = load();
    test::NotificationRecorder done({notification::QLB_Mission_Complete});
    report("collect", "coin", "", "50");
    report("play", "", "", "1");
    // Two of the three tasks are done here; only the purchase below completes the mission.
    EXPECT_FALSE(a.shouldShowMissionCompleteUI());
    catalog().getPurchaseById(kShield)->purchase();
    EXPECT_EQ(done.posted.size(), 1u);
    EXPECT_TRUE(a.shouldShowMissionCompleteUI());
    EXPECT_TRUE(a.queuedRewardsContain(goods::kLuckyBox));
    // The queue is also written to the settings, so rewards not yet confirmed outlast the running
    // game.
    auto* stored = dynamic_cast<Array*>(SettingsManager::sharedSettingsManager()->getObjectForKey(Adventures::kRewardQueueKey));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->count(), 2u);

    a.celebratedTaskCompletion(0);
    EXPECT_FALSE(a.shouldCelebrateTaskCompletion(0));
    EXPECT_TRUE(a.shouldCelebrateTaskCompletion(1));
    EXPECT_TRUE(a.startNextMissionIfReady(false));
    EXPECT_EQ(a.getIndexOfCurrentMission(), 1);
    EXPECT_EQ(multiplier(), 3);
    // Celebration marks are kept by task index alone, so the move to the next mission has to clear
    // them; otherwise its first task would count as already celebrated.
    EXPECT_EQ(VGSInventory::numberOfItem(Adventures::celebratedItemForTask(0)), 0);

    // The queue is granted when the mission-complete screen is confirmed; the multiplier is not
    // granted again, the mission index already gave it.
    a.grantAllQueuedRewards();
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox), 1);
    EXPECT_EQ(multiplier(), 3);
    EXPECT_TRUE(a.getRewardQueue()->empty());
}

// Finishing the last mission moves the index to 3, one past the last valid index, where there is
// no current mission. That end state is kept across a reload.
TEST_F(AdventuresTest, LastMissionLeadsPastTheEnd) {
    ownTasks(1, {1, 2, 3});
    ownTasks(2, {1, 2, 3});
    Adventures& a = load();
    report("hit", "enemy", "", "1");
    report("score", "points", "500", "");
    VGSInventory::modifyCurrency(goods::kCoins, 1000);
    catalog().getPurchaseById(kRosie)->purchase();
    ASSERT_TRUE(a.isMissionComplete());
    EXPECT_TRUE(a.startNextMissionIfReady(false));
    EXPECT_EQ(a.getIndexOfCurrentMission(), 3);
    EXPECT_EQ(a.currentMission(), nullptr);
    EXPECT_EQ(multiplier(), 5);
    EXPECT_FALSE(a.startNextMissionIfReady(true));
    report("collect", "coin", "", "5");  // nothing to advance: no crash, no change
    EXPECT_EQ(reload().getIndexOfCurrentMission(), 3);
}

TEST_F(AdventuresTest, SavedProgressIsRestoredOnlyOntoItsOwnMission) {
    Adventures& a = load();
    report("collect", "coin", "", "20");
    report("play", "", "", "1");
    Adventures& again = reload();
    EXPECT_EQ(task(again, 0).getProgress(), 20);
    EXPECT_TRUE(task(again, 1).isComplete());
    EXPECT_TRUE(task(again, 1).isStarted());
    (void)a;

    // Mission 1 finished but the sequence had not moved on yet: the skip items make mission 2
    // current, and mission 1's saved task states must not complete mission 2.
    report("collect", "coin", "", "30");
    catalog().getPurchaseById(kShield)->purchase();
    Adventures& moved = reload();
    EXPECT_EQ(moved.getIndexOfCurrentMission(), 1);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(task(moved, i).isComplete()) << i;
}

// Creating the shared instance is enough to grant a stored queue. Of the three entries only the
// two boxes are granted and posted; the multiplier is left out because the mission index sets it.
TEST_F(AdventuresTest, QueuedRewardsAreGrantedAtStartUpOnce) {
    RefPtr<Array> queue = Array::createWithStrings({goods::kLuckyBox, goods::kScoreMultiplier, goods::kSuperLuckyBox});
    SettingsManager::sharedSettingsManager()->setObjectForKey(Adventures::kRewardQueueKey, queue.get());
    test::NotificationRecorder granted({notification::QLB_Adventure_Reward_Granted});
    Adventures::sharedInstance();
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox), 1);
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kSuperLuckyBox), 1);
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kScoreMultiplier), 0);
    EXPECT_EQ(granted.posted.size(), 2u);
    // A second start must find the stored queue empty, or the box count would become 2.
    Adventures::purgeSharedInstance();
    Adventures::sharedInstance();
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox), 1);
}

TEST_F(AdventuresTest, GrantingByIdentifierEmptiesTheStoredQueueToo) {
    Adventures& a = load();
    a.getRewardQueue()->addObject(String::create(goods::kLuckyBox));
    a.getRewardQueue()->addObject(String::create(goods::kSuperLuckyBox));
    test::NotificationRecorder granted({notification::QLB_Adventure_Reward_Granted});
    // Asking for one box grants both queued ones, the last added first, which is why the first
    // recorded post names the super box.
    a.grantQueuedRewardWithIdentifier(goods::kLuckyBox);
    EXPECT_EQ(granted.posted.size(), 2u);
    auto* newest = dynamic_cast<Dictionary*>(granted.objects[0].get());
    EXPECT_EQ(newest->valueForKey(notification_key::sku)->text(), goods::kSuperLuckyBox);
    // Loading grants whatever is still stored, so counts that stay at 1 show that the stored queue
    // was emptied as well.
    reload();
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox), 1);
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kSuperLuckyBox), 1);
}

// The achievement hangs on the report itself, not on a task, so it is unlocked even when no
// missions were loaded.
TEST_F(AdventuresTest, HittingAnEnemyUnlocksItsAchievementEvenWithNoMissionLeft) {
    FileSystem::shared().setSearchPaths({"goods", "goods/vgs-config"});  // no sequence at all
    setLogEcho(false);
    load();
    report("hit", "enemy", "", "1");
    EXPECT_EQ(DesktopRecords::unlockedAchievements(), (std::vector<int>{Adventures::kHitEnemyAchievement}));
}

TEST_F(AdventuresTest, ReportCarriesOnlyItsNonEmptyTexts) {
    test::NotificationRecorder reports({notification::QLB_Adventure_Task_Progress});
    // Without a verb or subject nothing is posted, even though a floor and an increment are given.
    Adventures::postAdventuresNotification("", "", "3", "4");
    EXPECT_TRUE(reports.posted.empty());
    Adventures::postAdventuresNotification("collect", "", "", "2");
    ASSERT_EQ(reports.posted.size(), 1u);
    auto* info = dynamic_cast<Dictionary*>(reports.objects[0].get());
    // The empty subject and floor leave no keys behind, so a receiver has to expect them to be
    // absent.
    EXPECT_EQ(info->allKeys(), (std::vector<std::string>{"verb", "progressIncrement"}));
}

TEST_F(AdventuresTest, MissingSequenceMeansNoMissions) {
    FileSystem::shared().setSearchPaths({"goods", "goods/vgs-config"});
    LogCapture logs;
    Adventures& a = load();
    // A missing file gives a null mission list, not an empty one. Reports and attempts to move on
    // must cope with that, and the latter return false even when passed true.
    EXPECT_EQ(a.getMissions(), nullptr);
    EXPECT_EQ(a.currentMission(), nullptr);
    EXPECT_EQ(logs.count("adventure-sequence.plist"), 1u);
    report("play", "", "", "1");
    EXPECT_FALSE(a.startNextMissionIfReady(true));
}

}  // namespace
}  // namespace zl
