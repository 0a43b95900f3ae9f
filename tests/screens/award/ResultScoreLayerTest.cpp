// The results: the custom events of a run's score and coins, the push panel's offers, buying
// the offered character, the coins a video credits, and the screen's place in a wider window.
#include <json/reader.h>

#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "platform/base/Array.h"
#include "goods/VGSInventory.h"
#include "platform/scene/SceneManager.h"
#include "gui/ScreenAutopilot.h"
#include "screens/award/AdventureInfoUI.h"
#include "screens/award/AwardScreen.h"
#include "screens/award/ResultScoreLayer.h"
#include "tests/screens/WindowShape.h"
#include "tests/screens/award/AwardTestSupport.h"

namespace zl::test {
namespace {

// Each test puts the results on stage with a chosen draw through show(), then looks up nodes by
// name in the push dialog or the layout. A test may show the screen several times; the earlier
// layers stay referenced in shownScenes until the fixture goes.
class ResultScoreLayerTest : public AwardTest {
protected:
    // The draw is set before the layer goes on stage, so it is already in place when the screen is
    // entered. The number stands in for chance: the same draw leads to the same kind of panel on
    // every run.
    ResultScoreLayer* show(int draw) {
        ResultScoreLayer* results = ResultScoreLayer::create();
        results->setDraw(draw);
        // This reference keeps the returned plain pointer valid after a later show() or another
        // screen has taken the stage.
        shownScenes.emplace_back(results);
        SceneManager& scenes = SceneManager::shared();
        // Only the first scene can be started with runWithScene; a second call in the same test
        // finds a running scene and has to replace it.
        if (scenes.getRunningScene()) scenes.replaceScene(results);
        else scenes.runWithScene(results);
        runFrames(2);
        return results;
    }
    // Visibility is judged along the whole parent chain, because a node whose own flag is set
    // still cannot be seen under a hidden panel. Hiding the push dialog therefore hides every name
    // looked up inside it.
    static bool shown(ResultScoreLayer* results, const char* name) {
        Node* node = AwardScreen::findNode(results->getPushDialog(), name);
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    /// A character offered at `cost` coins (the secret Rosie's item, sold openly here).
    static RefPtr<VGSInAppPurchase> offer(int cost) {
        // The cost is spliced in as text behind the raw string, so offer(300) ends in "cost":300}.
        // The item is not entered in the catalogue here: a test either adds it there itself or
        // hands it straight to the layer.
        Json::Value json;
        Json::Reader().parse(R"({"id":"t","title":"Rosie","description":"d","quantity":1,"category":"Characters",
            "deliverable_identifier":"com.fernwick.zorblift2.char.rosie","currency_identifier":"com.fernwick.zorblift2.coins",
            "cost":)" + std::to_string(cost) + "}", json);
        return VGSInAppPurchase::create(json, "test");
    }
    std::vector<RefPtr<ResultScoreLayer>> shownScenes;
};

// The pairs sit on the edges of the bands. The scores fit 43 + score / 100, capped at 53: 999
// gives 43 + 9 = 52, and 250000 stays at 53. Zero gives 0 instead of the first band.
TEST_F(ResultScoreLayerTest, ScoreAndCoinEventsFollowTheirBands) {
    const long long scores[][2] = {{0, 0}, {1, 43}, {99, 43}, {100, 44}, {999, 52}, {1000, 53}, {250000, 53}};
    for (const auto& s : scores) EXPECT_EQ(ResultScoreLayer::scoreEvent(s[0]), s[1]) << "score " << s[0];
    // Coins fit 54 + coins / 50 below 300, so 149 gives 54 + 2 = 56. From 300 on the bands are a
    // hundred wide (399 is still 60, 400 is 61), and 500 or more stays at 62.
    const int coins[][2] = {{0, 0},   {1, 54},   {49, 54},  {50, 55},  {149, 56}, {199, 57}, {200, 58}, {299, 59},
                            {300, 60}, {399, 60}, {400, 61}, {499, 61}, {500, 62}, {999, 62}, {1000, 62}};
    for (const auto& c : coins) EXPECT_EQ(ResultScoreLayer::coinsEvent(c[0]), c[1]) << "coins " << c[0];
}

// The three parts build on each other: the inventory filled for the second is what leaves the
// added item as the one thing to offer in the third.
TEST_F(ResultScoreLayerTest, PushPanelOffersCoinsOrACharacterOrNothing) {
    // 69 and 70 stand on either side of the edge between the coin offer and the character offer.
    ResultScoreLayer* coins = show(69);
    EXPECT_TRUE(shown(coins, "pushcoins"));
    EXPECT_FALSE(shown(coins, "pushcharacters"));
    // This count has to be read before the next show(), which puts the same layout up again.
    EXPECT_EQ(uiCount(ResultScoreLayer::kPushLayout, "show"), 1);

    // Everything that is not secret is owned: nothing to offer.
    for (VGSInAppPurchase* candidate : ResultScoreLayer::pushCandidates())
        VGSInventory::modifyGameItem(candidate->getItemIdentifier(), 1);
    ResultScoreLayer* nothing = show(70);
    // The candidates follow the inventory at the moment of the call, so the list asked for again
    // after the credits is empty.
    EXPECT_EQ(ResultScoreLayer::pushCandidates().size(), 0u);
    EXPECT_TRUE(shown(nothing, "gameoverbackground-unpushnothing"));
    EXPECT_FALSE(shown(nothing, "pushcharacters"));

    // A character on sale that the player does not own is offered (the secret one never is).
    RefPtr<VGSInAppPurchase> onSale = offer(300);
    // The item must be in the catalogue before the next show(), since the layer picks its offer
    // from there. It is then the only candidate, which lets the pointers be compared.
    VGSInAppPurchaseCatalog::sharedCatalog()->getInAppPurchases()->addObject(onSale.get());
    ResultScoreLayer* character = show(99);
    EXPECT_EQ(character->getPushedCharacter(), onSale.get());
    EXPECT_TRUE(shown(character, "pushcharacters"));
    EXPECT_TRUE(shown(character, "button-unlock"));
}

TEST_F(ResultScoreLayerTest, UnlockingTheOfferedCharacterNeedsItsPrice) {
    // Prices are set from the balance found here, so the test does not depend on how many coins a
    // new player starts with.
    const int coins = VGSInventory::amountOfCurrency(goods::kCoins);
    ResultScoreLayer* results = show(99);
    // One coin short is the nearest price that must be refused.
    RefPtr<VGSInAppPurchase> rosie = offer(coins + 1);
    // Setting the character by hand replaces the layer's own pick, so the catalogue plays no part
    // in this test.
    results->setPushedCharacter(rosie.get());
    results->pressButton("button-unlock");  // too little: the bank would open, nothing is bought
    EXPECT_EQ(VGSInventory::numberOfItem("com.fernwick.zorblift2.char.rosie"), 0);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), coins);
    EXPECT_TRUE(shown(results, "button-unlock"));

    // A price equal to the balance must be accepted, and it leaves exactly 0 coins.
    RefPtr<VGSInAppPurchase> cheaper = offer(coins);
    results->setPushedCharacter(cheaper.get());
    results->pressButton("button-unlock");
    EXPECT_EQ(VGSInventory::numberOfItem("com.fernwick.zorblift2.char.rosie"), 1);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 0);
    EXPECT_TRUE(shown(results, "hit-unlock"));
    EXPECT_FALSE(shown(results, "button-unlock"));
    // The node is found by this exact spelling, so the string has to match the layout letter for
    // letter.
    EXPECT_FALSE(shown(results, "itmeprice"));
}

// The draw of 80 is on the character side, so the coin panel seen at the end comes from the video
// and not from the draw.
TEST_F(ResultScoreLayerTest, AVideoWatchedHereCreditsTwoHundredCoinsOnce) {
    const int coins = VGSInventory::amountOfCurrency(goods::kCoins);
    ResultScoreLayer* results = show(80);
    results->pressButton("button-ok");
    EXPECT_FALSE(results->getPushDialog()->isVisible());
    // The flag is static and is polled by the running screen: the frames that follow credit the
    // coins and clear it. Clearing is what keeps one video from paying again on the next frame.
    ResultScoreLayer::setRefreshFlag(true);
    runFrames(3);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), coins + ResultScoreLayer::kRefreshCoins);
    EXPECT_FALSE(ResultScoreLayer::getRefreshFlag());
    // The dialog was hidden by "ok" above; as shown() also checks the parents, this proves that it
    // has been opened again.
    EXPECT_TRUE(shown(results, "pushcoins"));
    EXPECT_TRUE(shown(results, "hit-getfreecoins"));
    EXPECT_FALSE(shown(results, "button-getfreecoins"));
}

// "adventures" opens the overview over the results; its "ok" comes back to them.
TEST_F(ResultScoreLayerTest, TheAdventuresButtonOpensTheOverviewAndComesBack) {
    ResultScoreLayer* results = show(10);
    results->pressButton("adventures");
    runFrames(2);
    EXPECT_NE(dynamic_cast<AdventureInfoUI*>(SceneManager::shared().getRunningScene()), nullptr);
    ScreenAutopilot& pilot = ScreenAutopilot::shared();
    pilot.start();
    // The pointer is compared, so a newly made results screen would not do: the one left behind
    // has to return. The limit ends the wait if it never does, and the check below then fails.
    runUntil([results] { return SceneManager::shared().getRunningScene() == results; }, 600);
    pilot.stop();
    EXPECT_EQ(SceneManager::shared().getRunningScene(), results);
    EXPECT_EQ(uiCount(AdventureInfoUI::kLayout, "show"), 1);
    EXPECT_EQ(uiCount(AdventureInfoUI::kLayout, "hide"), 1);
}

// In a window wider than the design (a tablet's 768 x 1024) the results stand in its middle, as
// they do in the design's own 640 x 960.
TEST_F(ResultScoreLayerTest, TheResultsStandInTheMiddleOfAWiderWindow) {
    // Nothing is called on this object; it is declared for its lifetime, which spans the static
    // use() calls below.
    WindowShape shape;
    for (const Size pixels : {Size(640, 960), Size(768, 1024)}) {
        SCOPED_TRACE(std::to_string(int(pixels.width)) + "x" + std::to_string(int(pixels.height)));
        // The shape is set before the screen is made, so that the layout is built for it.
        WindowShape::use(pixels);
        ResultScoreLayer* results = show(69);
        const float middle = SceneManager::shared().getWinSize().width / 2;
        for (const char* name : {"ok", "button-facebook", "score-panel"}) {
            Node* node = AwardScreen::findNode(results->screenLayout(), name);
            // The point halfway along the node's own width is taken to world space, which makes
            // the check independent of the node's anchor and parents. Only x matters, with one
            // unit allowed for rounding.
            ASSERT_NE(node, nullptr) << name;
            EXPECT_NEAR(node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, 0)).x, middle, 1) << name;
        }
        // The panel belongs to the push dialog, so it is looked up there and not in the screen's
        // layout.
        Node* panel = AwardScreen::findNode(results->getPushDialog(), "push-panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_NEAR(panel->convertToWorldSpace(Vec2(panel->getContentSize().width / 2, 0)).x, middle, 1);
    }
}

}  // namespace
}  // namespace zl::test
