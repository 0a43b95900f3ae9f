// Opening lucky boxes on their screen: the prize and its texts, the box count's achievements,
// and the egg that completes a set hatching the secret character exactly once.
#include "app/SettingsManager.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/LuckyBox.h"
#include "goods/LuckyBoxPrize.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInventory.h"
#include "platform/base/Dictionary.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/scene/SceneManager.h"
#include "progress/SecretItemInventory.h"
#include "gui/ScreenAutopilot.h"
#include "screens/award/AwardScreen.h"
#include "screens/award/AwardSequence.h"
#include "screens/award/CollectableUnlockedWidget.h"
#include "screens/award/LuckyBoxLayer.h"
#include "screens/award/ResultScoreLayer.h"
#include "tests/screens/award/AwardTestSupport.h"
#include "world/ClimberArt.h"

namespace zl::test {
namespace {

constexpr char kBlueEggs[] = "com.fernwick.zorblift2.eggs.blue";
constexpr char kRosie[] = "com.fernwick.zorblift2.char.rosie";

class LuckyBoxScreenTest : public AwardTest {
protected:
    /// The lucky-box flow over one box, with the autopilot tapping.
    AwardSequence* openOneBox() {
        VGSInventory::modifyGameItem(goods::kLuckyBox, 1);
        AwardSequence* flow = AwardSequence::createLuckyBoxFlow();
        flows.emplace_back(flow);  // kept past its scene's end, for the checks after it
        runScene(flow);
        return flow;
    }
    std::vector<RefPtr<AwardSequence>> flows;
    LuckyBoxLayer* shownBox(AwardSequence* flow) { return dynamic_cast<LuckyBoxLayer*>(flow->getLuckyBoxScreen()); }
    int traced(const std::string& fragment) {
        int n = 0;
        for (const std::string& line : traceLines())
            if (line.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(LuckyBoxScreenTest, OpeningPaysTheWagerAndShowsTheTracedPrize) {
    drawAlways(0.3);  // the egg hunt's first prize: one blue egg
    AwardSequence* flow = openOneBox();
    LuckyBoxLayer* box = shownBox(flow);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getWager(), goods::kLuckyBox);
    box->openBox();
    EXPECT_EQ(box->getState(), LuckyBoxLayer::kPrizeShown);
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox), 0);
    EXPECT_EQ(VGSInventory::amountOfCurrency(kBlueEggs), 1);
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getIntegerForKey(LuckyBox::kOpenedCountKey), 1);
    EXPECT_EQ(LuckyBoxLayer::prizeText(*box->getPrize()), "You found 1 Blue Egg!");
    EXPECT_EQ(traced("\"kind\":\"prize\",\"box\":\"com.fernwick.zorblift2.luckybox\",\"prize\":\"" + std::string(kBlueEggs) +
                     "\",\"amount\":1"),
              1);
}

// A draw that wins nothing (a table whose chances fall short) takes nothing; the sequence shows
// that box once and goes on instead of opening it for ever.
TEST_F(LuckyBoxScreenTest, ABoxThatCannotBeOpenedIsShownOnceAndKept) {
    drawAlways(1.5);
    openOneBox();
    ScreenAutopilot& pilot = ScreenAutopilot::shared();
    pilot.start();
    runUntil([] { return false; }, 600);
    pilot.stop();
    EXPECT_EQ(awardStates(), (std::vector<int>{8, 10, 11}));
    EXPECT_EQ(uiCount(LuckyBoxLayer::kLayout, "show"), 1);
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox), 1);
}

TEST_F(LuckyBoxScreenTest, PrizeTextsNameTheAmountAndThePlural) {
    const struct {
        const char* prize;
        const char* text;
    } cases[] = {
        {"com.fernwick.zorblift2.coins:250", "You found 250 Coins!"},
        {"com.fernwick.zorblift2.gems:1", "You found 1 Gem!"},
        {"com.fernwick.zorblift2.boosts.shield", "You found 1 Shield!"},
    };
    for (const auto& c : cases) {
        RefPtr<LuckyBoxPrize> prize = LuckyBoxPrize::create(c.prize);
        EXPECT_EQ(LuckyBoxLayer::prizeText(*prize), c.text) << c.prize;
    }
}

TEST_F(LuckyBoxScreenTest, TheTenthAndTwentiethBoxesUnlockAchievements) {
    const int expected[][2] = {{0, 0}, {8, 0}, {9, 2}, {18, 2}, {19, 5}, {40, 5}};
    for (const auto& e : expected) EXPECT_EQ(LuckyBoxLayer::achievementForOpening(e[0]), e[1]) << e[0] << " opened before";
}

TEST_F(LuckyBoxScreenTest, ContentFormatsAreFilledWithoutPrintf) {
    EXPECT_EQ(AwardScreen::fillFormat("%d %s%s!", {"3", "Gem", "s"}), "3 Gems!");
    EXPECT_EQ(AwardScreen::fillFormat("%d%% of %@ %n %s", {"50", "eggs"}), "50% of eggs %n ");
}

// Nine blue eggs held: the tenth hatches Rosie. She is credited once (the egg's own credit
// finds her owned), selected, and from then on blue eggs are maxed, so the next box plays the
// treasure game and the results no longer offer her.
TEST_F(LuckyBoxScreenTest, TheEggThatCompletesTheSetHatchesTheSecretCharacterOnce) {
    VGSInventory::modifyCurrency(kBlueEggs, 9);
    drawAlways(0.3);
    AwardSequence* flow = openOneBox();
    ScreenAutopilot& pilot = ScreenAutopilot::shared();
    pilot.start();
    RefPtr<CollectableUnlockedWidget> egg;  // kept: the widget goes when it closes
    std::vector<int> eggStates;
    runUntil([&] {
        if (!egg && shownBox(flow)) egg = dynamic_cast<CollectableUnlockedWidget*>(shownBox(flow)->getUnlockWidget());
        if (egg && (eggStates.empty() || eggStates.back() != egg->getState())) eggStates.push_back(egg->getState());
        return eggStates.size() == 3 && !flow->getLuckyBoxScreen();  // hatched, and the box closed
    }, 3000);
    pilot.stop();

    EXPECT_EQ(eggStates, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 1);
    EXPECT_EQ(VGSInventory::amountOfCurrency(kBlueEggs), 10);  // the player keeps the set
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getStringForKey("selected-character"), kRosie);
    EXPECT_EQ(traced("\"kind\":\"inventory\",\"identifier\":\"" + std::string(kRosie) + "\""), 1);
    EXPECT_EQ(uiCount(CollectableUnlockedWidget::kLayout, "show"), 1);
    EXPECT_EQ(uiCount(CollectableUnlockedWidget::kLayout, "hide"), 1);
    EXPECT_TRUE(SecretItemInventory::isItemMaxed(kBlueEggs));
    for (VGSInAppPurchase* offered : ResultScoreLayer::pushCandidates()) EXPECT_NE(offered->getItemIdentifier(), kRosie);

    // The next box draws from the treasure game: no more eggs, and nothing hatches again.
    SceneManager::shared().reset();
    AwardSequence* next = openOneBox();
    ASSERT_NE(shownBox(next), nullptr);
    shownBox(next)->openBox();
    ASSERT_NE(shownBox(next)->getPrize(), nullptr);
    EXPECT_EQ(shownBox(next)->getPrize()->getGame(), "com.fernwick.zorblift2.luckybox.game.coins");
    EXPECT_EQ(shownBox(next)->getUnlockWidget(), nullptr);
    EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 1);
}

TEST_F(LuckyBoxScreenTest, TappingTheEggAgainAfterItHatchedGivesNothingMore) {
    VGSInventory::modifyCurrency(kBlueEggs, 9);
    drawAlways(0.3);
    AwardSequence* flow = openOneBox();
    shownBox(flow)->openBox();
    runUntil([&] { return shownBox(flow)->getUnlockWidget() != nullptr; }, 120);  // the prize picture loads first
    auto* egg = dynamic_cast<CollectableUnlockedWidget*>(shownBox(flow)->getUnlockWidget());
    ASSERT_NE(egg, nullptr);
    VGSInventory::modifyGameItem(kRosie, -1);  // as if the box had not credited her: the egg does, once
    for (int tap = 0; tap < 4; ++tap) {
        egg->tapEgg();
        runFrames(30);
    }
    EXPECT_EQ(egg->getState(), CollectableUnlockedWidget::kCreature);
    EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 1);
}

}  // namespace
}  // namespace zl::test

namespace zl::test {
namespace {

// Rosie has a frame of her own for every frame of the default climber, so she climbs as
// herself in every pose.
TEST_F(AwardTest, RosieHasEveryFrameOfTheDefaultClimber) {
    FrameAtlasStore::shared().addSpriteFramesWithFile("gamelayerobjects.plist");
    const std::string atlas = FileSystem::shared().fullPathForFilename("gamelayerobjects.plist");
    RefPtr<Dictionary> plist = Dictionary::createWithContentsOfFile(atlas);
    ASSERT_NE(plist, nullptr);
    int poses = 0;
    for (const std::string& frame : plist->dictionaryForKey("frames")->allKeys()) {
        if (frame.rfind(ClimberArt::kDefaultPrefix, 0) != 0) continue;
        ++poses;
        const std::string own = "rosie-" + frame.substr(std::string(ClimberArt::kDefaultPrefix).size());
        EXPECT_EQ(ClimberArt::frameFor(frame, "com.fernwick.zorblift2.char.rosie"), own);
    }
    EXPECT_EQ(poses, 26);
}

}  // namespace
}  // namespace zl::test
