// The store scene over the shipped catalog and layouts: buying with the price held and one
// coin short, levels up to the maximum, the secret character, tabs, badges, purchase results
// and the lucky-box flow.
#include <json/reader.h>

#include <algorithm>
#include <optional>

#include "app/Content.h"
#include "goods/VGSDeliverable.h"
#include "goods/VGSInAppPurchase.h"
#include "platform/base/Dictionary.h"
#include "gui/QLBGUILayout.h"
#include "gui/ScreenAutopilot.h"
#include "screens/side/LayoutScene.h"
#include "platform/render/TextLabel.h"
#include "screens/award/AwardSequence.h"
#include "screens/bank/BankScreens.h"
#include "screens/bank/BankScrollView.h"
#include "screens/store/StoreScene.h"
#include "screens/store/StoreScrollViews.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/screens/WindowShape.h"

namespace zl {
namespace {

using test::ScreenTest;

constexpr char kShield[] = "com.fernwick.zorblift2.boosts.shield";
constexpr char kBluto[] = "com.fernwick.zorblift2.char.bluto";
constexpr char kPenny[] = "com.fernwick.zorblift2.char.penny";

std::string labelText(Node* node) {
    auto* label = dynamic_cast<TextLabel*>(node);
    return label ? label->getString() : "<no label>";
}

class StoreTest : public ScreenTest {
protected:
    StoreScene* openStore() {
        StoreScene* store = StoreScene::create();
        run(store);
        return store;
    }
    StoreRowLayout* row(StoreScene* store, int tab, const std::string& item) {
        StoreRowLayout* found = store->list(tab)->rowForItem(item);
        EXPECT_NE(found, nullptr) << item;
        return found;
    }
};

// Each kind of row pays with its own currency: with the price held the wallet goes down by
// the price and the item up by one, once; one short, nothing changes and the buy-currency
// screen opens for that currency.
TEST_F(StoreTest, RowsBuyWithThePriceHeldAndOpenTheBuyCurrencyScreenOneShort) {
    struct Case {
        int tab;
        const char* item;        // the row
        const char* bought;      // what buying gives
        const char* currency;
        int price;
    };
    const Case cases[] = {
        {StoreScene::kBoosts, kShield, kShield, goods::kCoins, 300},
        {StoreScene::kMonsters, kBluto, kBluto, goods::kCoins, 2000},
        {StoreScene::kMonsters, kPenny, kPenny, goods::kGems, 25},
        {StoreScene::kUpgrades, "com.fernwick.zorblift2.powerup.magnet1", "com.fernwick.zorblift2.powerup.magnet2",
         goods::kCoins, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        for (int held : {c.price - 1, c.price}) {
            TearDown();
            SetUp();
            setWallet(c.currency, held);
            StoreScene* store = openStore();
            StoreRowLayout* target = row(store, c.tab, c.item);
            target->onRowButton(c.tab == StoreScene::kMonsters ? "button-unlock"
                                : c.tab == StoreScene::kUpgrades ? "button-upgrade" : "button-buy");
            step();
            const bool enough = held == c.price;
            EXPECT_EQ(VGSInventory::amountOfCurrency(c.currency), enough ? 0 : held);
            EXPECT_EQ(VGSInventory::numberOfItem(c.bought), enough ? 1 : 0);
            auto* dialog = dynamic_cast<BuyCurrencyLayer*>(running());
            EXPECT_EQ(dialog != nullptr, !enough);
            if (dialog) {
                EXPECT_EQ(dialog->getProduct()->getItemIdentifier(), c.currency);
            }
            EXPECT_EQ(traced({"\"purchase\"", c.bought, enough ? "\"bought\"" : "\"short\""}).size(), 1u);
        }
    }
}

TEST_F(StoreTest, ALevelSevenPowerUpShowsMaxedAndBuysNothing) {
    settings().setStringForKey("powerup.magnet1", "powerup.magnet7");
    setWallet(goods::kCoins, 100000);
    StoreScene* store = openStore();
    auto* magnet = dynamic_cast<UpgradeItemLayout*>(row(store, StoreScene::kUpgrades, "com.fernwick.zorblift2.powerup.magnet1"));
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->currentLevel(), 7);
    EXPECT_EQ(labelText(magnet->nodeNamed("price")), "MAXED");
    EXPECT_FALSE(magnet->nodeNamed("button-upgrade")->isVisible());
    magnet->buyNextLevel();
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 100000);
    EXPECT_EQ(settings().getStringForKey("powerup.magnet1"), "powerup.magnet7");
    EXPECT_EQ(store->badgeCount(StoreScene::kUpgrades), 4);  // the other four power-ups
}

TEST_F(StoreTest, UpgradesSeedLevelOneAndDrawOneBlockPerLevel) {
    settings().setStringForKey("powerup.fireball1", "powerup.fireball4");
    StoreScene* store = openStore();
    EXPECT_EQ(settings().getStringForKey("powerup.magnet1"), "powerup.magnet1");
    auto* fireball = row(store, StoreScene::kUpgrades, "com.fernwick.zorblift2.powerup.fireball1");
    for (int block = 2; block <= 7; ++block)
        EXPECT_EQ(fireball->nodeNamed("upgrade-block-0" + std::to_string(block))->isVisible(), block <= 4) << block;
    EXPECT_EQ(labelText(fireball->nodeNamed("price")), "1500");  // the fifth level's price
}

// A secret character is unlocked by prizes, never in the store: no price, no unlock button,
// and unlocking does nothing whatever the wallet holds.
TEST_F(StoreTest, ASecretCharacterIsNeverPricedOrBought) {
    Json::Value json;
    std::string errors;
    std::istringstream text(R"({"title": "Rosie", "category": "Characters", "cost": 3, "quantity": 1,
        "currency_identifier": "com.fernwick.zorblift2.eggs.blue", "custom_parameters": {"secret": true},
        "deliverable_identifier": "com.fernwick.zorblift2.char.rosie", "nonconsumable": true})");
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &json, &errors));
    RefPtr<VGSInAppPurchase> secret = VGSInAppPurchase::create(json, "test");
    setWallet(goods::kCoins, 100000);
    setWallet(goods::kGems, 1000);
    StoreScene* store = openStore();
    auto* bluto = dynamic_cast<MonsterItemLayout*>(row(store, StoreScene::kMonsters, kBluto));
    auto* rosie = new MonsterItemLayout();
    rosie->autorelease();
    rosie->init();
    rosie->copyFrom(bluto, nullptr);
    rosie->setProduct(secret.get());
    EXPECT_FALSE(rosie->nodeNamed("price")->isVisible());
    EXPECT_FALSE(rosie->nodeNamed("button-unlock")->isVisible());
    EXPECT_EQ(rosie->portraitFrame(), "monster_secret.png");
    EXPECT_EQ(labelText(rosie->nodeNamed("secretprogress")), "0/3");
    EXPECT_EQ(rosie->productOnSale(), nullptr);
    rosie->unlock();
    EXPECT_EQ(VGSInventory::numberOfItem("com.fernwick.zorblift2.char.rosie"), 0);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 100000);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 1000);
}

TEST_F(StoreTest, ABoughtCharacterCanBeSelectedAndIsTheNextRunsClimber) {
    setWallet(goods::kCoins, 2000);
    StoreScene* store = openStore();
    auto* bluto = dynamic_cast<MonsterItemLayout*>(row(store, StoreScene::kMonsters, kBluto));
    EXPECT_FALSE(bluto->nodeNamed("button-select")->isVisible());
    bluto->unlock();
    EXPECT_TRUE(bluto->nodeNamed("button-select")->isVisible());
    EXPECT_EQ(store->autopilotChoice(), "button-monsters");  // the bought character is selected first
    store->showTab(StoreScene::kMonsters);
    EXPECT_EQ(store->autopilotChoice(), "button-select:" + std::string(kBluto));
    bluto->selectCharacter();
    EXPECT_EQ(settings().getStringForKey("selected-character"), kBluto);
    EXPECT_TRUE(bluto->nodeNamed("info-playing")->isVisible());
    EXPECT_EQ(store->autopilotChoice(), "play");  // one purchase a visit
}

// The bot settles on a purchase or on play after at most one tab switch: it never picks a row
// of another tab that it would not see once that tab is shown. The fixture maxes the first
// three upgrades, so that the cheapest upgrade lies below the list's window (the bot then
// switched between the boosts and the upgrades for good).
TEST_F(StoreTest, TheAutopilotSettlesAfterOneTabSwitchWhateverTheWalletHolds) {
    std::vector<std::string> firstUpgrades;
    for (const RefPtr<QLBGUILayout>& entry : openStore()->list(StoreScene::kUpgrades)->getRows())
        if (auto* upgrade = dynamic_cast<UpgradeItemLayout*>(entry.get()); upgrade && firstUpgrades.size() < 3)
            firstUpgrades.push_back(upgrade->getPowerupName());
    ASSERT_EQ(firstUpgrades.size(), 3u);
    const std::string tabButtons[] = {"button-boosts", "button-monsters", "button-upgrades"};  // by Tab
    auto tabOf = [&](const std::string& choice) {
        return int(std::find(std::begin(tabButtons), std::end(tabButtons), choice) - std::begin(tabButtons));
    };
    for (int coins : {0, 200, 523, 2500, 100000}) {
        for (int gems : {0, 1000}) {
            SCOPED_TRACE(std::to_string(coins) + " coins, " + std::to_string(gems) + " gems");
            TearDown();
            SetUp();
            for (const std::string& name : firstUpgrades) settings().setStringForKey(name + "1", name + "7");
            setWallet(goods::kCoins, coins);
            setWallet(goods::kGems, gems);
            StoreScene* store = openStore();
            std::string choice = store->autopilotChoice();
            if (tabOf(choice) < 3) {
                store->showTab(tabOf(choice));
                choice = store->autopilotChoice();
            }
            EXPECT_EQ(tabOf(choice), 3) << choice;
        }
    }
}

TEST_F(StoreTest, SwitchingToTheTabAlreadyShownSendsNoEvent) {
    StoreScene* store = openStore();
    store->showTab(StoreScene::kBoosts);
    store->showTab(StoreScene::kUpgrades);
    store->showTab(StoreScene::kUpgrades);
    EXPECT_EQ(store->getTab(), StoreScene::kUpgrades);
    EXPECT_TRUE(traced({"trackCustomEvent", "69"}).empty());
    EXPECT_EQ(traced({"trackCustomEvent", "68"}).size(), 1u);
    EXPECT_TRUE(store->list(StoreScene::kUpgrades)->isVisible());
    EXPECT_FALSE(store->list(StoreScene::kBoosts)->isVisible());
}

TEST_F(StoreTest, BadgesCountWhatCanBeBoughtNowAndHideAtZero) {
    struct Case {
        int coins, gems;
        int boosts, monsters, upgrades;
    };
    // 300 coins: the shield and the five first upgrades; 25 gems add Penny, the three skips and
    // the two lucky boxes (5 and 15 gems).
    const Case cases[] = {{0, 0, 0, 0, 0}, {300, 0, 1, 0, 5}, {300, 25, 6, 1, 5}};
    StoreScene* store = openStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        setWallet(goods::kCoins, c.coins);
        setWallet(goods::kGems, c.gems);
        store->updateBadges();
        EXPECT_EQ(store->badgeCount(StoreScene::kBoosts), c.boosts);
        EXPECT_EQ(store->badgeCount(StoreScene::kMonsters), c.monsters);
        EXPECT_EQ(store->badgeCount(StoreScene::kUpgrades), c.upgrades);
        EXPECT_EQ(labelText(store->item("notifybooststext")), std::to_string(c.boosts));
        EXPECT_EQ(store->item("notifybubble1")->isVisible(), c.boosts > 0);
        EXPECT_EQ(store->item("notifybubble2")->isVisible(), c.upgrades > 0);
    }
}

// The scene's own lucky-box screen stands in for the real one.
class FakeLuckyBoxLayer : public Scene {
public:
    ZL_REGISTRABLE_CLASS(FakeLuckyBoxLayer)
};

TEST_F(StoreTest, ACoinPricedLuckyBoxWithAWagerOwnedOpensTheLuckyBoxFlow) {
    Json::Value json;
    std::string errors;
    std::istringstream text(R"({"title": "Lucky Box", "category": "Boosts", "cost": 250, "quantity": 1,
        "currency_identifier": "com.fernwick.zorblift2.coins", "deliverable_identifier": "com.fernwick.zorblift2.luckybox"})");
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &json, &errors));
    RefPtr<VGSInAppPurchase> box = VGSInAppPurchase::create(json, "test");
    Json::Value wager;
    wager["identifier"] = goods::kLuckyBox;
    VGSInAppPurchaseCatalog::sharedCatalog()->getDeliverablesInternal()->setObject(VGSDeliverable::create(wager, "test"),
                                                                                   goods::kLuckyBox);
    StoreScene* store = openStore();
    store->onPurchaseSucceeded(box.get());  // no wager owned: nothing opens
    step();
    EXPECT_EQ(running(), store);
    VGSInventory::modifyGameItem(goods::kLuckyBox, 1);
    ObjFromName::Unregister("AwardSequenceLuckyBoxFlow");
    store->onPurchaseSucceeded(box.get());  // no lucky-box screen exists: stepped around
    step();
    EXPECT_EQ(running(), store);
    EXPECT_EQ(traced({"\"ui\"", "AwardSequenceLuckyBoxFlow", "missing"}).size(), 1u);
    ObjFromName::Register("AwardSequenceLuckyBoxFlow", &FakeLuckyBoxLayer::createFakeLuckyBoxLayer);
    store->onPurchaseSucceeded(box.get());
    step(30);
    EXPECT_NE(dynamic_cast<FakeLuckyBoxLayer*>(running()), nullptr);
    AwardSequence::registerClasses();  // the real flows again, for the tests that follow
}

TEST_F(StoreTest, PurchaseFailuresHideTheBlockerAndShortCurrencyOpensTheBuyCurrencyScreen) {
    StoreScene* store = openStore();
    VGSInAppPurchase* doubler = product(goods::kCoinDoubler);
    store->showContactingAppStore(doubler);
    EXPECT_TRUE(store->isContactingAppStore());
    store->onPurchaseFailed(doubler, 3);
    EXPECT_FALSE(store->isContactingAppStore());
    EXPECT_EQ(StoreScene::failureMessage(42), StoreScene::failureMessage(3));  // unknown counts as cancelled
    store->onPurchaseFailed(product(kShield), 5);
    step();
    auto* dialog = dynamic_cast<BuyCurrencyLayer*>(running());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getProduct()->getItemIdentifier(), goods::kCoins);
}

TEST_F(StoreTest, TheCoinDoublerRowShowsItsPriceUntilOwnedThenTheOwnedMark) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        TearDown();
        SetUp();
        if (owned) VGSInventory::modifyGameItem(goods::kCoinDoubler, 1);
        StoreScene* store = openStore();
        auto* doubler = dynamic_cast<BoostItemLayout*>(store->list(StoreScene::kBoosts)->getRows().back().get());
        ASSERT_NE(doubler, nullptr);
        EXPECT_EQ(doubler->getKind(), BoostItemLayout::Kind::CoinDoubler);
        EXPECT_EQ(doubler->nodeNamed("price")->isVisible(), !owned);
        EXPECT_EQ(doubler->nodeNamed("button-buy")->isVisible(), !owned);
        EXPECT_EQ(doubler->nodeNamed("icon-doublecoins-purchased")->isVisible(), owned);
        doubler->onRowButton("button-buy");
        EXPECT_EQ(platformStore.asked, owned ? std::vector<std::string>{} : std::vector<std::string>{"com.wexo1.zorblift2.coindoubler"});
        EXPECT_EQ(store->isContactingAppStore(), !owned);
    }
}

// Buying a mission task's skip completes the task; its row slides out and the list is rebuilt
// without it.
TEST_F(StoreTest, ASkipRowLeavesTheListWhenItsTaskCompletes) {
    setWallet(goods::kGems, 5);
    StoreScene* store = openStore();
    StoreScrollView* boosts = store->list(StoreScene::kBoosts);
    const std::string skip = "com.fernwick.zorblift2.game.mission-001.task-1";
    StoreRowLayout* skipRow = boosts->rowForItem(skip);
    ASSERT_NE(skipRow, nullptr);
    const size_t before = boosts->getRows().size();
    skipRow->onRowButton("button-buy");
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 3);
    EXPECT_EQ(boosts->rowForItem(skip), nullptr);
    EXPECT_EQ(boosts->getRows().size(), before - 1);
}

// The store and the bank on every shape of window: the wide ones load the "-pad" layouts. A
// player must reach the store's tabs, its play button, home and the bank, and the bank's close
// and free-coins buttons, inside the window; the store's tabs switch when tapped there, and the
// lists of both start under the wallet however tall the window is.
class ScreenShapesTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        shape_.emplace();
    }
    void TearDown() override {
        StoreTest::TearDown();
        shape_.reset();
    }
    static void useWindow(Size pixels) { test::WindowShape::use(pixels); }
    static void expectReachable(const std::vector<std::string>& buttons) {
        const Size window = SceneManager::shared().getView().getFrameSize();
        for (const std::string& name : buttons) {
            const std::optional<Vec2> centre = ScreenAutopilot::buttonCentre(name);
            ASSERT_TRUE(centre) << name << " is not shown";
            const Vec2 pixels = SceneManager::shared().convertToUI(*centre);
            EXPECT_TRUE(pixels.x >= 0 && pixels.x < window.width && pixels.y >= 0 && pixels.y < window.height)
                << name << " at " << pixels.x << ", " << pixels.y;
        }
    }

private:
    std::optional<test::WindowShape> shape_;
};

TEST_F(ScreenShapesTest, OnEveryWindowShapeTheButtonsAreReachableAndTheListsStartUnderTheWallet) {
    const std::vector<std::pair<Size, bool>> shapes = {
        {{768, 1024}, true}, {{1536, 2048}, true}, {{1080, 1440}, true}, {{640, 960}, false}, {{1080, 2340}, false}};
    for (const auto& [pixels, wide] : shapes) {
        SCOPED_TRACE(std::to_string(int(pixels.width)) + "x" + std::to_string(int(pixels.height)));
        useWindow(pixels);
        ASSERT_EQ(usesPadLayouts(), wide);
        StoreScene* store = openStore();
        expectReachable({"button-boosts", "button-monsters", "button-upgrades", "play", "home-store", "bank"});
        StoreScrollView* boosts = store->list(StoreScene::kBoosts);
        const float top = boosts->convertToWorldSpace({0, boosts->getContentSize().height}).y;
        EXPECT_NEAR(SceneManager::shared().getWinSize().height - top, 95, 1);
        for (int tab : {StoreScene::kMonsters, StoreScene::kUpgrades, StoreScene::kBoosts}) {
            const char* names[] = {"button-boosts", "button-monsters", "button-upgrades"};
            EXPECT_TRUE(ScreenAutopilot::tap(names[tab]));
            step(30);  // the press, then the button's bounce before its click
            EXPECT_EQ(store->getTab(), tab) << names[tab];
        }
        SceneManager::shared().reset();  // which forgets the window too
        useWindow(pixels);
        run(BankLayer::create());
        expectReachable({"close", "freecoins"});
        Node* bankList = static_cast<BankLayer*>(running())->getList();
        ASSERT_NE(bankList, nullptr);
        const float bankTop = bankList->convertToWorldSpace({0, bankList->getContentSize().height}).y;
        EXPECT_NEAR(SceneManager::shared().getWinSize().height - bankTop, 85, 1);
        SceneManager::shared().reset();
    }
}

}  // namespace
}  // namespace zl
