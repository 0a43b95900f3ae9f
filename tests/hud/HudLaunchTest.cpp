// What the interface installs for the layers below it: the platform side's questions, the
// toasts' layer and switch, and the teaching's answers.
#include "bridge/BridgeHooks.h"
#include "bridge/NativeCallbacks.h"
#include "hud/GUIToasterManager.h"
#include "hud/HudLaunch.h"
#include "tests/hud/HudTestSupport.h"

namespace zl {
namespace {

class HudLaunchTest : public test::HudTest {
protected:
    void TearDown() override {
        BridgeHooks::shared() = BridgeHooks();
        HudTest::TearDown();
    }
};

TEST_F(HudLaunchTest, ThePlatformSideHearsTheRunAndTheRunFindsTheToastsAndTheTeaching) {
    installHudHooks();
    PlayerScore* score = PlayerScore::instance();
    post("QLBGameJumpOff");  // points count from the jump-off
    score->addRawPointsToScore(12.6);
    EXPECT_EQ(NativeCallbacks::getCurrentScore(), 13);
    EXPECT_FALSE(BridgeHooks::shared().isGameScene());  // a plain scene runs, not a run

    RunHooks& run = RunHooks::shared();
    EXPECT_EQ(run.toasterNode(), GUIToasterManager::instance());
    run.suppressToasters(true);
    EXPECT_TRUE(GUIToasterManager::instance()->getSupressNotifications());

    NewTeachingManager::shareInstance()->saveCurrentType(NewTeachingManager::kInProgress);
    EXPECT_FALSE(run.isTutorialOver());
    run.tutorialGameOver();
    EXPECT_TRUE(run.isTutorialOver());
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getIntegerForKey("TeachingType"), 2);
}

}  // namespace
}  // namespace zl
