// The score keeper: suspension until the jump-off, the report carries, the whole-number
// multiplier, the coin doubler, the best score and the heights published at game over.

#include <gtest/gtest.h>

#include <fstream>

#include "app/Globals.h"
#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "progress/PlayerScore.h"
#include "progress/ScoreManager.h"
#include "tests/goods/GoodsTestSupport.h"

namespace zl::test {
namespace {

// Drives the PlayerScore singleton by direct calls and by the notifications that start and end a
// run, then checks its getters, the published global variables, the settings store and the trace.
// The fixture listens for task-progress reports and flattens each into "verb/subject/increment",
// so a test can compare whole sequences of them. Points are ignored until the jump-off is posted,
// which is why tests that score go through started() or post it themselves. The singleton is
// purged around each test so that no score or multiplier leaks into the next.
class PlayerScoreTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        VGSInventory::initializeInventory();
        PlayerScore::purgeInstance();
        // The callback captures this fixture, so TearDown must remove it before the fixture is
        // destroyed. The payload is cast without a check and has to be a Dictionary.
        NotificationHub::shared().addObserver(this, notification::QLB_Adventure_Task_Progress, [this](Ref* o) {
            auto* d = static_cast<Dictionary*>(o);
            reports.push_back(d->valueForKey("verb")->text() + "/" + d->valueForKey("subject")->text() + "/" +
                              d->valueForKey("progressIncrement")->text());
        });
    }
    void TearDown() override {
        NotificationHub::shared().removeAllObservers(this);
        PlayerScore::purgeInstance();
        GoodsTest::TearDown();
    }
    // The instance is fetched before the jump-off is posted so that it exists to receive it;
    // posting first would leave scoring suspended.
    static PlayerScore& started() {
        PlayerScore* s = PlayerScore::instance();
        NotificationHub::shared().postNotification("QLBGameJumpOff");
        return *s;
    }
    // An unset variable reads as an empty string. std::stod throws on that, so a height that was
    // not published fails the test instead of passing for zero.
    static std::string global(const std::string& name) {
        const String* v = Globals::sharedInstance()->getValueOfVariable(name);
        return v ? v->text() : "";
    }
    std::vector<std::string> reports;
};

// Points added while suspended are dropped, not saved up: after the jump-off a second 50 gives 50,
// not 100.
TEST_F(PlayerScoreTest, PointsCountOnlyAfterJumpOffButCoinsAlways) {
    PlayerScore& s = *PlayerScore::instance();
    s.addPointsToScore(50);
    s.addCoinsCollected(3);
    EXPECT_EQ(s.getCurrentScore(), 0);
    EXPECT_EQ(s.getCoinsCollected(), 3);
    NotificationHub::shared().postNotification("QLBGameJumpOff");
    s.addPointsToScore(50);
    EXPECT_EQ(s.getCurrentScore(), 50);
    EXPECT_EQ(s.getBaseScore(), 50);
}

// Each call sends an altitude report and then a points report, both in whole numbers. 0.4 sends 0
// and is carried; 0.4 + 0.7 = 1.1 then sends 1. Without the carry both calls would send 0. The
// altitude report has an empty subject, hence the double slash.
TEST_F(PlayerScoreTest, AltitudeReportCarriesFractions) {
    PlayerScore& s = started();
    reports.clear();
    s.addRawPointsToScore(0.4);
    s.addRawPointsToScore(0.7);
    EXPECT_EQ(reports, (std::vector<std::string>{"MaxAltitude//0", "score/points/0", "MaxAltitude//1", "score/points/1"}));
}

// The base score takes 10 x 2 = 20, while the height published at game over stays 10: the designer
// multiplier raises the points earned but not the height climbed.
TEST_F(PlayerScoreTest, DesignerMultiplierScalesAltitudePointsAndHeight) {
    PlayerScore& s = started();
    s.setDesignerMultiplier(2);
    s.addPointsToScore(10);
    EXPECT_EQ(s.getBaseScore(), 20);
    NotificationHub::shared().postNotification("GameOverMan!");
    EXPECT_DOUBLE_EQ(std::stod(global("lastRunScore")), 10);
}

TEST_F(PlayerScoreTest, MultiplierIsTruncatedAtEveryStep) {
    struct Case {
        int items;
        std::vector<std::pair<std::string, double>> additive, multiplicative;
        double expected;
    };
    // The start value is the number of items owned, but at least 1. Additive values are added,
    // multiplicative ones applied after, and the fraction is cut off: 1 + 0.5 gives 1, and (2 + 1)
    // x 1.5 = 4.5 gives 4. A negative sum, 1 - 5, ends at 0.
    const Case cases[] = {
        {0, {}, {}, 1},
        {1, {}, {}, 1},
        {3, {}, {}, 3},
        {0, {{"a", 0.5}}, {}, 1},
        {2, {{"a", 1}}, {{"m", 1.5}}, 4},
        {0, {{"a", -5}}, {}, 0},
        {0, {{"a", 1}, {"a", 3}}, {}, 4},  // same name twice counts once, newer value
    };
    for (const Case& c : cases) {
        VGSInventory::resetInventory();
        if (c.items) VGSInventory::modifyGameItem(PlayerScore::kScoreMultiplierItem, c.items);
        PlayerScore& s = *PlayerScore::instance();
        // The same instance serves all rows, so names from the row before must be forgotten.
        // Otherwise "m" at 1.5 would still apply in the last row and turn 4 into 6.
        s.reset();
        for (const auto& [n, v] : c.additive) s.registerAdditiveMultiplierWithName(n, v);
        for (const auto& [n, v] : c.multiplicative) s.registerMultiplicativeMultiplierWithName(n, v);
        EXPECT_EQ(s.getCurrentMultiplier(), c.expected) << c.items << " items";
    }
}

TEST_F(PlayerScoreTest, UnregisteringRecomputesAndResetForgetsNames) {
    PlayerScore& s = started();
    s.registerMultiplicativeMultiplierWithName("double", 2);
    s.addRawPointsToScore(10);
    EXPECT_EQ(s.getCurrentScore(), 20);
    s.unregisterMultiplicativeMultiplierWithName("double");
    // Removing a name that was never registered must leave the multiplier alone.
    s.unregisterAdditiveMultiplierWithName("never-registered");
    EXPECT_EQ(s.getCurrentMultiplier(), 1);
    s.registerAdditiveMultiplierWithName("plus", 1);
    s.reset();
    EXPECT_EQ(s.getCurrentMultiplier(), 1);
    EXPECT_TRUE(s.isScoringSuspended());
}

TEST_F(PlayerScoreTest, CoinDoublerAtMaximumDoublesCoinsAndReport) {
    VGSInventory::modifyGameItem(PlayerScore::kCoinDoublerItem, 1);
    // Doubling depends on the item being at its maximum, so the test stops here if one doubler
    // does not reach it.
    ASSERT_FALSE(VGSInventory::canHaveMore(PlayerScore::kCoinDoublerItem));
    PlayerScore& s = *PlayerScore::instance();
    s.reset();
    reports.clear();
    s.addCoinsCollected(5);
    EXPECT_EQ(s.getCoinsCollected(), 10);
    EXPECT_EQ(reports, std::vector<std::string>{"collect/coin/10"});
}

// The flag describes the latest call only: an equal score clears it again, so a tie is no new
// record, and a lower score leaves the best at 100.
TEST_F(PlayerScoreTest, BestScoreRaisesOnlyWhenBeaten) {
    PlayerScore& s = *PlayerScore::instance();
    s.setBestScore(100);
    EXPECT_TRUE(s.getHistoryBestIsUpdate());
    s.setBestScore(100);
    EXPECT_FALSE(s.getHistoryBestIsUpdate());
    EXPECT_EQ(s.getBestScore(), 100);
    s.setBestScore(40);
    EXPECT_EQ(s.getBestScore(), 100);
    PlayerScore::purgeInstance();
    EXPECT_EQ(PlayerScore::instance()->getBestScore(), 100);  // loaded from the settings store
}

TEST_F(PlayerScoreTest, GameOverPublishesSessionAndLifetimeHeights) {
    PlayerScore& s = started();
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getStringForKey(PlayerScore::kHighestHeightKey), "0");
    s.addPointsToScore(300);
    NotificationHub::shared().postNotification("GameOverMan!");
    EXPECT_DOUBLE_EQ(std::stod(global("sessionHighScore")), 300);
    EXPECT_DOUBLE_EQ(std::stod(global("lifetimeHighScore")), 300);
    // reset() suspends scoring again, so the second run needs its own jump-off or its 100 points
    // would be dropped. The session best has to survive the reset: the last run becomes 100 while
    // the session and lifetime heights stay at 300.
    s.reset();
    NotificationHub::shared().postNotification("QLBGameJumpOff");
    s.addPointsToScore(100);
    NotificationHub::shared().postNotification("GameOverMan!");
    EXPECT_DOUBLE_EQ(std::stod(global("lastRunScore")), 100);
    EXPECT_DOUBLE_EQ(std::stod(global("sessionHighScore")), 300);
    EXPECT_DOUBLE_EQ(SettingsManager::sharedSettingsManager()->getDoubleForKey(PlayerScore::kHighestHeightKey), 300);
}

TEST_F(PlayerScoreTest, EveryChangeIsTraced) {
    const std::string file = writable.path() + "score.jsonl";
    PlayerScore& s = started();
    ASSERT_TRUE(Trace::shared().open(file));
    s.addPointsToScore(12);
    s.addCoinsCollected(2);
    s.registerAdditiveMultiplierWithName("boost", 1);
    // Closed before reading so that all records are in the file.
    Trace::shared().close();
    std::ifstream in(file);
    std::vector<std::string> changes;
    // Keeps the score records only, each cut to start at its "change" field so that the first
    // check below can test a prefix. A score record without that field would make substr throw.
    for (std::string line; std::getline(in, line);)
        if (line.find("\"kind\":\"score\"") != std::string::npos) changes.push_back(line.substr(line.find("\"change\"")));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].rfind("\"change\":\"points\",\"score\":12", 0), 0u) << changes[0];
    EXPECT_NE(changes[1].find("\"coins\":2"), std::string::npos);
    EXPECT_NE(changes[2].find("\"multiplier\":2"), std::string::npos);
}

// Each call to the setter adds one to the count for that kind. The script total is a separate
// singleton that this fixture does not purge, so it is set to 0 before 5 - 2 = 3 is checked.
TEST_F(PlayerScoreTest, PowerupCountsAndScriptTotal) {
    PlayerScore& s = *PlayerScore::instance();
    s.setPowerupWithKindsCount("com.fernwick.zorblift2.magnet");
    s.setPowerupWithKindsCount("com.fernwick.zorblift2.magnet");
    EXPECT_EQ(s.getetPowerupWithKindsCount("com.fernwick.zorblift2.magnet"), 2);
    ScoreManager::sharedInstance()->setScore(0);
    ScoreManager::sharedInstance()->modifyScore(5);
    ScoreManager::sharedInstance()->modifyScore(-2);
    EXPECT_EQ(ScoreManager::sharedInstance()->getScore(), 3);
}

}  // namespace
}  // namespace zl::test
