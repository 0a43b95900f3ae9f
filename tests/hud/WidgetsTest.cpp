// The heads-up widgets: the mega meter's fill, the score and the squeezed multiplier, the
// shield button's showing.
#include "app/Globals.h"
#include "gui/QLBGUILayout.h"
#include "hud/GUICurrentScore.h"
#include "hud/GUIMegaMeter.h"
#include "hud/GUIShieldButton.h"
#include "hud/UILayer.h"
#include "platform/base/String.h"
#include "tests/hud/HudTestSupport.h"

namespace zl {
namespace {

// Feeds the widgets of a live UILayer from the sources they watch, namely the globals,
// PlayerScore, the inventory and posted notifications, and checks what they display. The meter and
// the score are read after a step(), which gives them a frame to pick up the new value. The shield
// button is read straight after each notification.
class WidgetsTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = showHud();
    }
    // Globals takes the value first and the name second, the reverse of this helper's order.
    static void setGlobal(const char* name, const char* value) {
        Globals::sharedInstance()->storeVariableToGlobal(String::create(value), name);
    }
    RefPtr<UILayer> hud;
};

// The expected fills follow 0.16 + 0.84 * count / max with the ratio held between 0 and 1: 5 of 10
// gives 0.16 + 0.42 = 0.58, 15 of 10 stops at 1, and -2 of 10 stays at the floor.
TEST_F(WidgetsTest, MegaMeterFillsFromItsFloor) {
    struct Case {
        float count, max, fill;
    };
    // A maximum of 0 (none set yet) shows the empty meter.
    for (const Case& c : {Case{0, 10, 0.16f}, Case{5, 10, 0.58f}, Case{15, 10, 1.0f}, Case{-2, 10, 0.16f}, Case{3, 0, 0.16f}})
        EXPECT_NEAR(GUIMegaMeter::fillFor(c.count, c.max), c.fill, 1e-5f) << c.count << " of " << c.max;

    auto* meter = dynamic_cast<GUIMegaMeter*>(hud->getNamed("mega-meter"));
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(meter->getFill(), nullptr);
    setGlobal("fever-mode-token-max", "10");
    setGlobal("fever-mode-token-count", "5");
    step(kDt);
    EXPECT_NEAR(meter->getFill()->getProgress(), 0.58f, 1e-5f);
}

TEST_F(WidgetsTest, ScoreIsRoundedAndAThreeDigitMultiplierIsSqueezed) {
    auto* score = dynamic_cast<GUICurrentScore*>(hud->getNamed("score-widget"));
    ASSERT_NE(score, nullptr);
    ASSERT_NE(score->getCurrentMultiplier(), nullptr);
    ASSERT_NE(score->getCurrentMultiplier()->getAtlasLabel(), nullptr);  // the character map loaded
    struct Case {
        double multiplier;
        const char* shown;
        float scaleX;
    };
    // 99.4 and 99.6 lie on either side of the rounding step, so the squeeze must go by the rounded
    // text and not by the value being below 100. The 7 comes last to show that the scale returns
    // to 1 after a squeezed text.
    for (const Case& c : {Case{99.4, "99", 1.0f}, Case{99.6, "100", 0.6f}, Case{7, "7", 1.0f}}) {
        PlayerScore::instance()->setCurrentMultiplier(c.multiplier);
        step(kDt);
        EXPECT_EQ(score->getCurrentMultiplier()->getString(), c.shown) << c.multiplier;
        EXPECT_FLOAT_EQ(score->getCurrentMultiplier()->getTextScaleX(), c.scaleX) << c.multiplier;
    }
    EXPECT_EQ(score->getCurrentScore()->getString(), "0");
}

TEST_F(WidgetsTest, ShieldButtonShowsOnlyWithAShieldOwned) {
    GUIShieldButton* shield = hud->getShieldButton();
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->isVisible());
    post("ShowShieldButton");
    EXPECT_FALSE(shield->isVisible());  // none owned
    VGSInventory::modifyGameItem(GUIShieldButton::kShieldItem, 2);
    // The button is checked after this notification, which must both show it and bring its count
    // up to the 2 now owned.
    post("QLBGameJumpOff");
    EXPECT_TRUE(shield->isVisible());
    EXPECT_EQ(shield->getCountLabel()->getString(), "2");
    post("HideShieldButton");
    EXPECT_FALSE(shield->isVisible());
}

}  // namespace
}  // namespace zl
