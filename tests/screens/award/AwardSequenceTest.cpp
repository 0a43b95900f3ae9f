// The award sequence's state table, walked through the screens as the autopilot taps them.
#include <functional>

#include "goods/GoodsIdentifiers.h"
#include "goods/LuckyBox.h"
#include "goods/VGSInventory.h"
#include "platform/scene/SceneManager.h"
#include "progress/Adventures.h"
#include "gui/ScreenAutopilot.h"
#include "screens/award/AwardSequence.h"
#include "screens/award/ResultScoreLayer.h"
#include "tests/screens/award/AwardTestSupport.h"

namespace zl::test {
namespace {

// The table exists before any SetUp runs, so the stage and the scene are stored as calls and made
// inside the test, prepare first.
struct Flow {
    const char* name;
    std::function<void()> prepare;
    std::function<AwardSequence*()> make;
    std::vector<int> states;
    int boxes;        // lucky-box screens opened
    bool overview;    // the adventure overview shown
    bool background;  // the background layout shown
    bool results;     // the flow ends on the results (the short flows pop themselves)
};

void ownBoxes(int n) { VGSInventory::modifyGameItem(goods::kLuckyBox, n); }

// Each row is a test of its own with a fresh SetUp and TearDown, so boxes and scores don't carry
// over.
class AwardFlowTest : public AwardTest, public ::testing::WithParamInterface<Flow> {};

TEST_P(AwardFlowTest, WalksTheStateTable) {
    const Flow& flow = GetParam();
    // Must follow SetUp, which clears the random source.
    drawAlways(0.5);
    flow.prepare();
    runScene(flow.make());
    ScreenAutopilot& pilot = ScreenAutopilot::shared();
    pilot.start();
    // Short flows never reach the results, so their loop stops when the scene manager has ended or
    // after 6000 frames, 100 seconds of game time.
    runUntil([] { return dynamic_cast<ResultScoreLayer*>(SceneManager::shared().getRunningScene()) != nullptr; }, 6000);
    // The pilot is shared between tests and TearDown doesn't stop it.
    pilot.stop();

    EXPECT_EQ(awardStates(), flow.states);
    EXPECT_EQ(uiCount("gui-lucky-prize.json", "show"), flow.boxes);
    EXPECT_EQ(uiCount("gui-adventures-info.json", "show"), flow.overview ? 1 : 0);
    EXPECT_EQ(uiCount("widget-rewards-background.json", "show"), flow.background ? 1 : 0);
    // With no running scene the cast gives null, which counts as no results.
    EXPECT_EQ(dynamic_cast<ResultScoreLayer*>(SceneManager::shared().getRunningScene()) != nullptr, flow.results);
    EXPECT_FALSE(LuckyBox::sharedInstance()->hasAnyWager());
    EXPECT_TRUE(Adventures::sharedInstance()->isRunOver());
}

// Full flows start at state 4; a new best adds 5, owned boxes add 6 and a finished mission adds 7
// to 9. EverythingAfterARun expects three box screens: the two owned and the one the mission
// gives. The short flows skip 4 to 6.
const Flow kFlows[] = {
    {"NothingToShow", [] {}, [] { return AwardSequence::create(); }, {4, 10, 11}, 0, false, false, true},
    {"NewBest", [] { AwardTest::scoreRun(1200, 800); }, [] { return AwardSequence::create(); }, {4, 5, 10, 11}, 0,
     false, true, true},
    {"ThreeWagers", [] { ownBoxes(3); }, [] { return AwardSequence::create(); }, {4, 6, 10, 11}, 3, false, true, true},
    {"MissionWithBoxReward", [] { AwardTest::completeFirstMission(); }, [] { return AwardSequence::create(); },
     {4, 7, 8, 9, 10, 11}, 1, true, true, true},
    {"EverythingAfterARun", [] { AwardTest::scoreRun(1200, 800); ownBoxes(2); AwardTest::completeFirstMission(); },
     [] { return AwardSequence::create(); }, {4, 5, 6, 7, 8, 9, 10, 11}, 3, true, true, true},
    {"LuckyBoxesOnlyWithoutMission", [] { ownBoxes(2); }, [] { return AwardSequence::createLuckyBoxFlow(); },
     {8, 10, 11}, 2, false, true, false},
    {"LuckyBoxesOnlyWithoutAnyBox", [] {}, [] { return AwardSequence::createLuckyBoxFlow(); }, {8, 10, 11}, 0, false,
     true, false},
    {"AdventuresOnly", [] { AwardTest::completeFirstMission(); }, [] { return AwardSequence::createAdventuresFlow(); },
     {7, 8, 9, 10, 11}, 1, true, true, false},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Flows, AwardFlowTest, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<Flow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zl::test
