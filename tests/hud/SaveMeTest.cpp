// The save-me offer: prices over paid and video saves, the save limit, the video button, the
// timeout (and none during the teaching), and the buy-gems offer when gems run short.
#include <string>
#include <vector>

#include "gui/QLBGUILayout.h"
#include "hud/UILayer.h"
#include "platform/render/TextLabel.h"
#include "tests/hud/HudTestSupport.h"

namespace zl {
namespace {

// Drives the save-me offer of a live UILayer from outside: prompt() posts the notification that
// opens an offer, click() presses buttons, and step() lets slides and countdowns run. Results are
// read back from the panels' visibility, the gem balance and events, which the sink set in SetUp
// fills in the order the layer sends them. Each test sets the balance before its first prompt(),
// since too few gems bring up the gem pack instead of the save offer.
class SaveMeTest : public test::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        hud = showHud();
        ASSERT_NE(hud, nullptr);
        hud->setWorldEventSink([this](const std::string& event) { events.push_back(event); });
        ASSERT_NE(hud->getSaveMePanel(), nullptr);
    }
    // The offer slides in for 0.5 s, rests 3 s and slides out for 0.5 s, so one left alone runs
    // out after 4 s. The steps of the timeout test rest on that sum.
    void prompt() {
        post("triggerSaveStarPrompt", info({{"inTime", "0.5"}, {"outTime", "0.5"}, {"duration", "3"}}));
    }
    std::string lastEvent() const { return events.empty() ? "" : events.back(); }
    // A missing node or one of another type gives "?", which equals no price, so the comparison
    // fails without a null label being read.
    std::string cost() const {
        auto* label = dynamic_cast<TextLabel*>(hud->getNamed("saveme-cost"));
        return label ? label->getString() : "?";
    }
    bool shown(const char* name) const {
        Node* node = hud->getNamed(name);
        return node && node->isVisible();
    }

    RefPtr<UILayer> hud;
    std::vector<std::string> events;
};

// The balance goes 10, 9, 7, 3 as the prices 1, 2 and 4 are paid. The fourth save would cost 8
// with 3 gems left, yet the run is ended and no pack is waited for: the limit on saves counts
// before the shortage of gems.
TEST_F(SaveMeTest, PaidSavesDoubleThePriceAndTheFourthOfferKillsAtOnce) {
    setGems(10);
    int owned = 10;
    for (int price : {1, 2, 4}) {
        prompt();
        ASSERT_TRUE(hud->getSaveMePanel()->isVisible());
        EXPECT_EQ(lastEvent(), "saveMeOffered");
        EXPECT_EQ(cost(), std::to_string(price));
        click(nullptr, "button_saveme_gem");
        EXPECT_FALSE(hud->getSaveMePanel()->isVisible());  // the countdown runs instead
        step(UILayer::kCountdownSeconds + 0.1f);
        owned -= price;
        EXPECT_EQ(gems(), owned);
        EXPECT_EQ(lastEvent(), "savePlayer");
    }
    EXPECT_EQ(hud->getSaveMeCount(), 3);
    EXPECT_EQ(PlayerScore::instance()->getGemsToSaveMe(), 8);
    // Emptied so the whole list can be compared: a saveMeOffered sent ahead of the kill would fail
    // the test too.
    events.clear();
    prompt();
    EXPECT_EQ(events, std::vector<std::string>{"killPlayer"});
    EXPECT_FALSE(hud->getSaveMePanel()->isVisible());
}

TEST_F(SaveMeTest, AVideoSaveKeepsThePriceAndIsOfferedOnceARun) {
    setGems(5);
    // Read before the first offer, because an offer without the video button moves the gem button.
    const Vec2 gemHome = hud->getNamed("button_saveme_gem")->getPosition();
    prompt();
    ASSERT_TRUE(shown("button_ad"));  // the desktop side always has a video ready
    EXPECT_EQ(hud->getNamed("button_saveme_gem")->getPosition(), gemHome);
    click(nullptr, "button_ad");
    EXPECT_FALSE(hud->getSaveMePanel()->isVisible());
    EXPECT_TRUE(SettingsManager::sharedSettingsManager()->getBoolForKey("click_saveme_ads"));
    hud->startSaveCountdown();  // the game scene hears the video was watched
    step(UILayer::kCountdownSeconds + 0.1f);
    EXPECT_EQ(lastEvent(), "savePlayer");
    EXPECT_EQ(gems(), 5);
    // The video save adds to the save count but leaves the next price at 1, where a paid save
    // would have doubled it to 2.
    EXPECT_EQ(PlayerScore::instance()->getGemsToSaveMe(), 1);
    EXPECT_EQ(hud->getSaveMeCount(), 1);

    prompt();  // the video was used: the gem button takes the main button's place
    EXPECT_FALSE(shown("button_ad"));
    EXPECT_FLOAT_EQ(hud->getNamed("button_saveme_gem")->getPositionX(), hud->getNamed("button-saveme")->getPositionX());
    EXPECT_FLOAT_EQ(hud->getNamed("button_saveme_gem")->getPositionY(), gemHome.y);
}

TEST_F(SaveMeTest, AnOfferLeftAloneKillsAfterItsSlideButNeverDuringTheTeaching) {
    setGems(5);
    prompt();
    step(3.9f);  // in 0.5 s, rests 3 s, out 0.5 s
    EXPECT_EQ(lastEvent(), "saveMeOffered");
    step(0.2f);
    EXPECT_EQ(lastEvent(), "killPlayer");
    EXPECT_FALSE(hud->getSaveMePanel()->isVisible());

    NewTeachingManager::shareInstance()->saveCurrentType(NewTeachingManager::kInProgress);
    events.clear();
    prompt();
    EXPECT_NE(hud->getChildByTag(UILayer::kTeachingTag), nullptr);  // the save-me lesson
    // Ten seconds is well past the 4 s that ended the first offer, so the single event shows that
    // the timeout is off during the lesson.
    step(10);
    EXPECT_EQ(events, std::vector<std::string>{"saveMeOffered"});
    click(nullptr, "button_saveme_gem");
    EXPECT_EQ(hud->getChildByTag(UILayer::kTeachingTag), nullptr);
    EXPECT_TRUE(NewTeachingManager::shareInstance()->isOver());
    step(UILayer::kCountdownSeconds + 0.1f);
    EXPECT_EQ(lastEvent(), "savePlayer");
}

TEST_F(SaveMeTest, TooFewGemsOfferAPackAndClosingItEndsTheRun) {
    setGems(0);
    prompt();
    ASSERT_TRUE(hud->getBuyGemsPanel()->isVisible());
    EXPECT_TRUE(hud->getIsShow());
    EXPECT_FALSE(hud->getSaveMePanel()->isVisible());
    // The layer chooses the pack, so the labels are checked against whichever entry it reports and
    // not against a fixed one.
    const UILayer::GemPack& pack = UILayer::kGemPacks[hud->getOfferedPack()];
    EXPECT_EQ(dynamic_cast<TextLabel*>(hud->getNamed("25GEMS"))->getString(), pack.amount);
    EXPECT_EQ(dynamic_cast<TextLabel*>(hud->getNamed("Bunch_of_Gems"))->getString(), pack.name);
    click(nullptr, "close");
    step(0.5f);  // the short slide
    EXPECT_EQ(lastEvent(), "killPlayer");
    EXPECT_FALSE(hud->getBuyGemsPanel()->isVisible());
    EXPECT_FALSE(hud->getIsShow());
}

}  // namespace
}  // namespace zl
