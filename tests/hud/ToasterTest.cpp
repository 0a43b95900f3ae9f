// The toasts: the queue's resting times, the high-score label after a hidden code's answer,
// boosts used before the first jump, and no toast while the run is paused.
#include "hud/GUIToasterManager.h"
#include "hud/GUIToasterNotifications.h"
#include "hud/UILayer.h"
#include "platform/render/TextLabel.h"
#include "tests/hud/HudTestSupport.h"

namespace zl {
namespace {

// Posts the game's notifications and clicks, then steps time to see which toast
// GUIToasterManager's toasters show, for how long, and what stays queued. The toasters belong to a
// shared manager, so toasts is a plain pointer fetched anew for each test after the base set-up.
// Posting queues a toast at once, while its arrival and departure need step().
class ToasterTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        toasts = GUIToasterManager::instance()->getToasters();
        ASSERT_NE(toasts, nullptr);
    }
    /// Seconds until the current toast starts to slide out (it rests from its arrival).
    float restOf(const std::string& name) {
        QLBGUILayout* toast = toasts->toastNamed(name);
        // One frame count serves both loops, so neither can hang. A toast that does not arrive
        // within 600 frames leaves the count at 601; the second loop still runs only while that
        // toast is current, so the result is 0.
        int frames = 0;
        while (toasts->getCurrentToast() != toast && frames++ < 600) step(kDt);
        float rested = 0;
        while (toasts->getCurrentToast() == toast && frames++ < 2000) {
            step(kDt);
            // The largest value is kept because the last step may already have moved on from this
            // toast, and the time read then need not be its own.
            rested = std::max(rested, toasts->getRestingTime());
        }
        return rested;
    }
    std::string highScoreText() const {
        auto* label = dynamic_cast<TextLabel*>(toasts->toastNamed(GUIToasterNotifications::kHighScoreToast)
                                                   ->nodeNamed(GUIToasterNotifications::kHighScoreLabel));
        return label ? label->getString() : "?";
    }
    GUIToasterNotifications* toasts = nullptr;
};

TEST_F(ToasterTest, TheFirstOfTwoRestsMinTimeAndTheLastMaxTime) {
    post("QLBMegaMode");
    post("QLBDailyQuest");
    // The toasts must be measured in the order they were posted: waiting for the second one first
    // would step past the whole rest of the first.
    EXPECT_NEAR(restOf(GUIToasterNotifications::kMegaModeToast), toasts->getMinTime(), 2 * kDt);
    EXPECT_NEAR(restOf(GUIToasterNotifications::kDailyQuestToast), toasts->getMaxTime(), 2 * kDt);
    EXPECT_EQ(toasts->getCurrentToast(), nullptr);
    EXPECT_FALSE(toasts->toastNamed(GUIToasterNotifications::kDailyQuestToast)->isVisible());
}

TEST_F(ToasterTest, ANewHighScoreAfterAWrongCodeShowsTheRememberedText) {
    const std::string remembered = highScoreText();
    post("QLBEasterEggCodeWrong");
    EXPECT_EQ(highScoreText(), "TRY AGAIN");
    post("QLBNewHighScore");
    EXPECT_EQ(highScoreText(), remembered);
    // No time has been stepped, so both notices are still waiting, and the label's text has
    // changed at posting, not at showing.
    EXPECT_EQ(toasts->queuedCount(), 2u);
}

TEST_F(ToasterTest, ABoostUsedBeforeTheFirstJumpWaitsForIt) {
    QLBGUILayout* boosts = toasts->toastNamed(GUIToasterNotifications::kBoostsToast);
    Node* megaStart = boosts->nodeNamed("consume-boost");
    megaStart->setVisible(true);
    click(megaStart, "consume-boost");
    EXPECT_FALSE(megaStart->isVisible());
    EXPECT_EQ(toasts->getPendingEvents(), std::vector<std::string>{"mega-start"});
    post("QLBGameJumpOff");
    EXPECT_TRUE(toasts->hasJumped());
    EXPECT_TRUE(toasts->getPendingEvents().empty());
}

TEST_F(ToasterTest, NoToastStartsWhileTheRunIsPaused) {
    RefPtr<UILayer> hud = showHud();
    hud->pauseLayer();
    post("QLBMegaMode");
    step(2);
    EXPECT_EQ(toasts->getCurrentToast(), nullptr);
    EXPECT_FALSE(GUIToasterManager::instance()->isVisible());
    hud->resumeLayer();
    // One frame after the pause ends is enough, so the toast was held in the queue and not
    // dropped.
    step(kDt);
    EXPECT_EQ(toasts->getCurrentToast(), toasts->toastNamed(GUIToasterNotifications::kMegaModeToast));
}

}  // namespace
}  // namespace zl
