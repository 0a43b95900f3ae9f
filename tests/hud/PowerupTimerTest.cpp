// The power-up timers of the heads-up layer: a repeated power-up restarts its one bar, two
// power-ups stack, and when the lower one ends the upper one slides into its place.
#include "hud/GUIPowerupTimer.h"
#include "hud/UILayer.h"
#include "tests/hud/HudTestSupport.h"

namespace zl {
namespace {

constexpr char kMagnet[] = "com.fernwick.zorblift2.powerup.magnet1";
constexpr char kFireball[] = "com.fernwick.zorblift2.powerup.fireball1";

class PowerupTimerTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = showHud();
        ASSERT_NE(hud->getTimerTemplate(), nullptr);
        ASSERT_NE(hud->getTimerContainer(), nullptr);
        origin = hud->getTimerTemplate()->getPosition();
        height = hud->getTimerTemplate()->getContentSize().height;
    }
    static void start(const char* sku, const char* duration) {
        post("ZL2PowerupStarted", info({{"sku", sku}, {"duration", duration}}));
    }
    RefPtr<UILayer> hud;
    Vec2 origin;
    float height = 0;
};

TEST_F(PowerupTimerTest, ARepeatedPowerupRestartsItsOneBar) {
    start(kMagnet, "2");
    step(1.5f);
    ASSERT_EQ(hud->getTimers().size(), 1u);
    GUIPowerupTimer* timer = hud->getTimers()[0].get();
    EXPECT_LT(timer->getBar()->getProgress(), 0.4f);
    start(kMagnet, "2");
    step(kDt);
    ASSERT_EQ(hud->getTimers().size(), 1u);
    EXPECT_GT(timer->getBar()->getProgress(), 0.9f);
    step(1.5f);  // past the first start's end: the restart counts
    EXPECT_EQ(hud->getTimers().size(), 1u);
    step(0.6f);
    EXPECT_TRUE(hud->getTimers().empty());
    EXPECT_EQ(PlayerScore::instance()->getPowerupTimes(), 1);
}

TEST_F(PowerupTimerTest, TwoPowerupsStackAndTheUpperSlidesDownWhenTheLowerEnds) {
    start(kFireball, "1");
    start(kMagnet, "5");
    step(0.5f);
    ASSERT_EQ(hud->getTimers().size(), 2u);
    GUIPowerupTimer* upper = hud->getTimers()[1].get();
    EXPECT_EQ(upper->getSku(), kMagnet);
    EXPECT_NEAR(hud->getTimers()[0]->getPositionY(), origin.y, 0.01f);
    EXPECT_NEAR(upper->getPositionY(), origin.y + height, 0.01f);
    step(1.0f);  // the fireball's bar has ended and slid away
    ASSERT_EQ(hud->getTimers().size(), 1u);
    EXPECT_EQ(hud->getTimers()[0].get(), upper);
    EXPECT_NEAR(upper->getPositionY(), origin.y, 0.01f);
    EXPECT_EQ(upper->getParent(), hud->getTimerContainer());
}

TEST_F(PowerupTimerTest, APowerupWithoutAnIconGetsNoBar) {
    start("com.fernwick.zorblift2.powerup.unknown", "3");
    step(0.5f);
    EXPECT_TRUE(hud->getTimers().empty());
    EXPECT_TRUE(hud->getTimerContainer()->getChildren().empty());
}

}  // namespace
}  // namespace zl
