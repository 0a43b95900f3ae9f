// Secret items: when a collectable currency is maxed and when a secret item unlocks.
#include <gtest/gtest.h>

#include "goods/GoodsIdentifiers.h"
#include "progress/SecretItemInventory.h"
#include "tests/progress/AdventuresTestSupport.h"

namespace zl {
namespace {

// Checks the rules that decide, from what the player holds, whether a collectable currency is
// maxed and whether its secret item should unlock. Each test sets up items and balances through
// VGSInventory and then asks the static functions of SecretItemInventory; the last one asks
// LuckyBox instead. Blue eggs pay for the hatchling, which takes 10 of them and is bought
// automatically, while red eggs belong to an item that is not.
constexpr char kBlueEggs[] = "com.fernwick.zorblift2.eggs.blue";
constexpr char kRedEggs[] = "com.fernwick.zorblift2.eggs.red";
constexpr char kHatchling[] = "com.fernwick.zorblift2.char.hatchling";

class SecretItemInventoryTest : public test::AdventuresTest {
protected:
    void SetUp() override {
        AdventuresTest::SetUp();
        VGSInventory::initializeInventory();
    }
};

TEST_F(SecretItemInventoryTest, CurrencyIsMaxedOnceTheOwnedSecretItemIsPaidFor) {
    struct Case {
        bool ownsHatchling;
        int blueEggs;
        bool maxed;
    };
    // Both conditions are needed: 50 eggs without the hatchling are not maxed, nor are 9 with it.
    // The limit is inclusive, so 10 is enough.
    const Case cases[] = {{false, 50, false}, {true, 9, false}, {true, 10, true}, {true, 11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownsHatchling << " " << c.blueEggs);
        // modifyCurrency adds to the balance, so the inventory is emptied to make each row's
        // amount exact.
        VGSInventory::resetInventory();
        if (c.ownsHatchling) VGSInventory::modifyGameItem(kHatchling, 1);
        VGSInventory::modifyCurrency(kBlueEggs, c.blueEggs);
        EXPECT_EQ(SecretItemInventory::isItemMaxed(kBlueEggs), c.maxed);
    }
    // The hatchling is still owned from the last row, which shows that owning it does not max
    // another currency.
    VGSInventory::modifyCurrency(kRedEggs, 1000);  // no owned secret product uses red eggs
    EXPECT_FALSE(SecretItemInventory::isItemMaxed(kRedEggs));
}

TEST_F(SecretItemInventoryTest, ItemsAreMaxedWhenNoMoreCanBeHeld) {
    EXPECT_TRUE(SecretItemInventory::isItemMaxed(goods::kDefaultCharacter));
    VGSInventory::modifyGameItem("com.fernwick.zorblift2.boosts.shield", 4);
    EXPECT_FALSE(SecretItemInventory::isItemMaxed("com.fernwick.zorblift2.boosts.shield"));
}

TEST_F(SecretItemInventoryTest, SecretAndAutopurchaseFlags) {
    EXPECT_TRUE(SecretItemInventory::isItemSecret(kBlueEggs));
    EXPECT_TRUE(SecretItemInventory::isItemAutopurchase(kBlueEggs));
    EXPECT_TRUE(SecretItemInventory::isItemSecret(kRedEggs));
    EXPECT_FALSE(SecretItemInventory::isItemAutopurchase(kRedEggs));
    EXPECT_FALSE(SecretItemInventory::isItemSecret(goods::kGems));
}

TEST_F(SecretItemInventoryTest, UnlocksWithEnoughPiecesOnlyForAnAutopurchaseItemNotYetOwned) {
    VGSInventory::modifyCurrency(kBlueEggs, 9);
    EXPECT_FALSE(SecretItemInventory::shouldUnlockItem(kBlueEggs));
    // 9 + 1 reaches the price of 10. Owning the hatchling then turns the answer back to false
    // although the eggs are still there.
    VGSInventory::modifyCurrency(kBlueEggs, 1);
    EXPECT_TRUE(SecretItemInventory::shouldUnlockItem(kBlueEggs));
    VGSInventory::modifyGameItem(kHatchling, 1);
    EXPECT_FALSE(SecretItemInventory::shouldUnlockItem(kBlueEggs));

    VGSInventory::modifyCurrency(kRedEggs, 50);  // enough, but Ember does not auto-purchase
    EXPECT_FALSE(SecretItemInventory::shouldUnlockItem(kRedEggs));
    EXPECT_FALSE(SecretItemInventory::shouldUnlockItem(kHatchling));  // not a currency
}

TEST_F(SecretItemInventoryTest, TheLuckyBoxUsesTheseRulesOnceAdventuresStart) {
    VGSInventory::modifyGameItem(kHatchling, 1);
    VGSInventory::modifyCurrency(kBlueEggs, 10);
    // This first check needs the adventures not to exist yet, which the purge in the base SetUp
    // ensures. Creating the instance is what brings the secret item rules into LuckyBox, so load()
    // must not be called earlier.
    EXPECT_FALSE(LuckyBox::isItemMaxed(kBlueEggs));
    Adventures::sharedInstance();
    EXPECT_TRUE(LuckyBox::isItemMaxed(kBlueEggs));
}

}  // namespace
}  // namespace zl
