// The bank, its rows and the buy-currency screen over the shipped layouts.
#include "app/NotificationNames.h"
#include "goods/VGSInAppPurchase.h"
#include "platform/render/TextLabel.h"
#include "screens/bank/BankScreens.h"
#include "screens/bank/BankScrollView.h"
#include "tests/screens/ScreenTestSupport.h"

namespace zl {
namespace {

using test::ScreenTest;

// Opens the bank and the buy-currency dialog in a real scene manager, finds their nodes by name
// and checks texts, visibility and purchases. Presses go straight to a row's onClick or arrive as
// a button notification, and the platform's answer is played by calling PurchaseHelper's callback
// with a product id. The fixture's store only records what it was asked to buy. Labels are read
// through a helper that gives a marker text for a null or non-label node, so a mismatch shows up
// as a failed comparison and not a crash.
std::string labelText(Node* node) {
    auto* label = dynamic_cast<TextLabel*>(node);
    return label ? label->getString() : "<no label>";
}

class BankTest : public ScreenTest {
protected:
    BankScrollView* openBank() {
        BankLayer* bank = BankLayer::create();
        run(bank);
        return bank->getList();
    }
    // The row stays owned by the list, so the pointer is good only while that bank exists. An
    // unknown product gives null, which the callers here do not check.
    static BankItemLayout* rowFor(BankScrollView* list, const std::string& product) {
        for (const auto& row : list->getRows())
            if (row->getItem()->getIdentifier() == product) return row.get();
        return nullptr;
    }
};

// The recording store returns no price for any product, so the price shown has to come from the
// fixed ones.
TEST_F(BankTest, TwelveRowsWithTheFixedPricesWhenNoPlatformStoreAnswers) {
    BankScrollView* list = openBank();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getRows().size(), 12u);
    EXPECT_EQ(list->getRows()[0]->getItem()->getIdentifier(), "com.wexo1.zorblift2.coindoubler");
    EXPECT_EQ(labelText(rowFor(list, "com.wexo1.zl2.gems2")->nodeNamed("price")), "HK$15");
    EXPECT_EQ(labelText(rowFor(list, "com.wexo1.zl2.coins4")->nodeNamed("itemquantity")), "140,000 coins");
    EXPECT_FALSE(rowFor(list, "com.wexo1.zl2.coins1")->nodeNamed("gemdescription")->isVisible());
}

// A bank row buys on its first press; the second press straight after is dropped, until the
// platform's answer clears the counter.
TEST_F(BankTest, TheSecondPressOfARowIsIgnoredUntilTheResultArrives) {
    BankItemLayout* gems = rowFor(openBank(), "com.wexo1.zl2.gems2");
    Node* buy = gems->nodeNamed("button-purchase");
    EXPECT_TRUE(gems->onClick(buy));
    EXPECT_FALSE(gems->onClick(buy));
    // One entry after two presses: the ignored press never reached the store.
    EXPECT_EQ(platformStore.asked, std::vector<std::string>{"com.wexo1.zl2.gems2"});
    EXPECT_EQ(traced({"trackCustomEvent", "12"}).size(), 1u);
    PurchaseHelper::instance()->onPurchaseCallback(false, "com.wexo1.zl2.gems2");
    // A failed purchase clears the counter at once, with no frame stepped, so the row can be
    // pressed again straight away.
    EXPECT_EQ(gems->getClickCounter(), 0);
    EXPECT_TRUE(gems->onClick(buy));
    // Read after the failed answer, so the 10 gems checked below can only come from the successful
    // one.
    const int before = VGSInventory::amountOfCurrency(goods::kGems);
    PurchaseHelper::instance()->onPurchaseCallback(true, "com.wexo1.zl2.gems2");
    // Twelve frames of 1/60 s make 0.2 s, well past the delay; the default two frames would be too
    // few.
    step(12);  // the counters clear 0.1 s later
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), before + 10);
    EXPECT_EQ(gems->getClickCounter(), 0);
    EXPECT_EQ(traced({"\"purchase\"", "gems2", "\"bought\""}).size(), 1u);
}

TEST_F(BankTest, TheCoinDoublerRowShowsTheOwnedMarkInsteadOfItsPriceOnceOwned) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        // Rebuilds the whole fixture for each pass so that neither ownership nor the open bank
        // carries over. TearDown comes first because the framework has already run SetUp, and its
        // final TearDown matches the last SetUp here.
        TearDown();
        SetUp();
        if (owned) VGSInventory::modifyGameItem(goods::kCoinDoubler, 1);
        BankItemLayout* doubler = rowFor(openBank(), "com.wexo1.zorblift2.coindoubler");
        EXPECT_EQ(doubler->nodeNamed("price")->isVisible(), !owned);
        EXPECT_EQ(doubler->nodeNamed("button-purchase")->isVisible(), !owned);
        EXPECT_EQ(doubler->nodeNamed("icon-doublecoins-purchased")->isVisible(), owned);
        EXPECT_FALSE(doubler->nodeNamed("bankitembg")->isVisible());
        EXPECT_TRUE(doubler->nodeNamed("bg-doublecoinpanel-s9")->isVisible());
    }
}

TEST_F(BankTest, BuyCurrencyNamesTheMissingCurrencyAndLeadsToTheBank) {
    struct Case {
        const char* currency;
        const char* notEnough;
        const char* getMore;
    };
    const Case cases[] = {{goods::kCoins, "NOT ENOUGH COINS", "GET MORE COINS IN THE BANK!"},
                          {goods::kGems, "NOT ENOUGH GEMS", "GET MORE GEMS IN THE BANK!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        TearDown();
        SetUp();
        // An empty scene lies underneath for the dialog to be pushed onto. It also explains the
        // final stack size of 2, this scene plus the bank; a dialog left open would make it 3.
        run(Scene::create());
        BuyCurrencyLayer::pushForCurrency(c.currency);
        step();
        auto* dialog = dynamic_cast<BuyCurrencyLayer*>(running());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(labelText(dialog->item("buycurrency")), c.notEnough);
        EXPECT_EQ(labelText(dialog->item("getmorecurrency")), c.getMore);
        // Posts the press by button name alone, with no button object in the payload.
        NotificationHub::shared().postNotification(notification::QLBBounceButtonClicked, [] {
            auto* info = Dictionary::create();
            info->setString("button-openbank", notification_key::buttonName);
            return info;
        }());
        step();
        EXPECT_NE(dynamic_cast<BankLayer*>(running()), nullptr);
        EXPECT_EQ(SceneManager::shared().getScenesStack().size(), 2u);  // the dialog gave way to the bank
    }
}

}  // namespace
}  // namespace zl
