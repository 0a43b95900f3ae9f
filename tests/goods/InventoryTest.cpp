// The inventory and wallet: the default inventory, the obscured file, the unique and
// nonconsumable rules, and a damaged file costing the player nothing.
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInAppPurchase.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "tests/goods/GoodsTestSupport.h"

namespace zl {
namespace {

// These tests change items and currencies through the static VGSInventory calls, then check the
// amounts in memory, in the saved file, or both. The base fixture starts each one with an empty
// writable directory and no inventory in memory, so the first use creates the defaults: 500 coins,
// 5 gems and one character. Amounts expected later build on those numbers. Saves can finish after
// the call that started them, so tests that touch the files directly wait for them first. To prove
// what reached the disk, a test drops the inventory in memory and reads it back with reload().
constexpr char kRosie[] = "com.fernwick.zorblift2.char.rosie";
// The counterpart to kRosie: shields pile up, while the character is unique and can be held once.
constexpr char kShield[] = "com.fernwick.zorblift2.boosts.shield";

std::vector<std::string> texts(Array* strings) {
    std::vector<std::string> out;
    for (const auto& s : *strings) out.push_back(static_cast<String*>(s.get())->text());
    return out;
}

class InventoryTest : public test::GoodsTest {
protected:
    /// Forgets the inventory in memory and reads it from the file again.
    static void reload() {
        // Releasing first discards changes that were never written, so what the test sees
        // afterwards comes from the disk.
        VGSInventory::releaseInventory();
        VGSInventory::initializeInventory();
    }
    std::string fileText() const { return writable.read(VGSInventory::kFileName); }
};

TEST_F(InventoryTest, FirstStartWritesTheDefaultInventory) {
    // Nothing exists yet, which proves that the file found below was written by
    // initializeInventory().
    EXPECT_FALSE(std::filesystem::exists(VGSInventory::filePath()));
    VGSInventory::initializeInventory();
    test::waitForSaves();
    EXPECT_TRUE(std::filesystem::exists(VGSInventory::filePath()));
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 5);
    EXPECT_EQ(texts(VGSInventory::itemsInInventory()), (std::vector<std::string>{goods::kDefaultCharacter}));
    // The same amounts after a reload show that the defaults went into the file and not just into
    // memory.
    reload();
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kDefaultCharacter), 1);
}

TEST_F(InventoryTest, FileHoldsNoPlainIdentifierOrNumber) {
    VGSInventory::modifyGameItem(kShield, 12);
    VGSInventory::modifyCurrency(goods::kGems, 40);
    // Read as raw text, past the inventory's own decoding, to see what someone opening the file
    // would see.
    const std::string text = fileText();
    ASSERT_FALSE(text.empty());
    for (const char* plain : {"com.fernwick", "items", "wallet", "zadeziv", "shield"})
        EXPECT_EQ(text.find(plain), std::string::npos) << plain;
    // Every key and value is obscured: none is a bare decimal number.
    const std::regex entry("<(key|string)>([^<]*)</(key|string)>");
    // Counted because the loop would pass without checking anything if the pattern matched
    // nothing.
    int entries = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it, ++entries)
        EXPECT_FALSE(std::regex_match((*it)[2].str(), std::regex("-?[0-9]+"))) << (*it)[2].str();
    // 2 + 4 + 4 = 10: a table adds just its key, while an item or currency adds a key and a
    // string. The items are the default character and the shield, the currencies coins and gems.
    EXPECT_EQ(entries, 2 + 2 * 2 + 2 * 2);  // two tables, two items, two currencies
    reload();
    // The obscured values decode to the right amounts: 12 shields, and 5 + 40 = 45 gems.
    EXPECT_EQ(VGSInventory::numberOfItem(kShield), 12);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 45);
}

TEST_F(InventoryTest, UniqueItemsAreHeldOnceAndRemovedAtZero) {
    VGSInventory::modifyGameItem(kRosie, 1);
    // The second copy of a unique item is dropped: the count stays at 1 instead of reaching 2.
    VGSInventory::modifyGameItem(kRosie, 1);
    EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 1);
    EXPECT_FALSE(VGSInventory::canHaveMore(kRosie));
    VGSInventory::modifyGameItem(kRosie, -1);
    EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 0);
    EXPECT_TRUE(VGSInventory::canHaveMore(kRosie));
    // At zero the entry itself is gone, so the item list holds no leftover with a count of 0.
    EXPECT_EQ(texts(VGSInventory::itemsInInventory()), (std::vector<std::string>{goods::kDefaultCharacter}));

    VGSInventory::modifyGameItem(kShield, 2);
    VGSInventory::modifyGameItem(kShield, 3);
    EXPECT_EQ(VGSInventory::numberOfItem(kShield), 5);
    EXPECT_TRUE(VGSInventory::canHaveMore(kShield));
    // An identifier without a deliverable has no unique rule to limit it, so more is allowed.
    EXPECT_TRUE(VGSInventory::canHaveMore("com.fernwick.zorblift2.not-a-deliverable"));
}

TEST_F(InventoryTest, ItemChangesLeaveCurrenciesAndOwnedNonconsumablesAlone) {
    VGSInventory::modifyGameItem(goods::kGems, 10);  // a currency deliverable: modifyCurrency is the way
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 5);
    // The refused change must not leave a gem entry among the items either, or gems would exist in
    // two places.
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kGems), 0);

    VGSInventory::modifyGameItem(goods::kCoinDoubler, 1);
    VGSInventory::modifyGameItem(goods::kCoinDoubler, -1);  // bought for good
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kCoinDoubler), 1);
}

TEST_F(InventoryTest, SpendingMoreThanHeldEmptiesTheCurrency) {
    // 500 - 600 would be -100; the amount stops at 0 and the coin entry leaves the wallet.
    VGSInventory::modifyCurrency(goods::kCoins, -600);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 0);
    EXPECT_EQ(texts(VGSInventory::currenciesInInventory()), (std::vector<std::string>{goods::kGems}));
}

TEST_F(InventoryTest, AppliedPurchaseChangesMemoryUntilTheCallerWrites) {
    VGSInventory::initializeInventory();
    // Applying a product both takes its price and gives its item: Rosie costs 250 coins. The coin
    // pile is paid for in the store, so it just adds its 10000.
    VGSInventory::applyInAppPurchase(catalog().getPurchaseById(kRosie));
    VGSInventory::applyInAppPurchase(catalog().getPurchaseByStoreKitId("com.wexo1.zl2.coins1"));
    VGSInventory::applyInAppPurchase(catalog().getPurchaseById(goods::kCoinDoubler));  // nonconsumable: nothing
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500 - 250 + 10000);
    EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 1);
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kCoinDoubler), 0);
    // The file still holds the defaults from initializeInventory(), so a caller that forgets to
    // store loses the purchase.
    reload();  // nothing was written
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
    EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 0);
}

TEST_F(InventoryTest, DamagedFileCostsNothingTheGoodCopyHeld) {
    VGSInventory::modifyGameItem(kRosie, 1);
    VGSInventory::modifyCurrency(goods::kGems, 95);
    // The save must be finished before the next one starts, and again before the damage is
    // written, or a late save could overwrite the damaged file.
    test::waitForSaves();
    VGSInventory::storeInventory();  // the good copy now holds everything too
    test::waitForSaves();
    // An XML file cut short, bytes that are no text, and a well-formed plist with an empty
    // dictionary. The last one parses, so a parse check alone would take it for a player who owns
    // nothing.
    for (const char* damage : {"<?xml version=\"1.0\"?><plist><dict><key>", "\x01\x02garbage\xff",
                               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>"}) {
        SCOPED_TRACE(testing::Message() << "damage " << testing::PrintToString(std::string(damage)));
        std::ofstream(VGSInventory::filePath(), std::ios::binary | std::ios::trunc) << damage;
        // Capturing starts before the reload because the damage is reported while the file is
        // being read.
        LogCapture logs;
        reload();
        // 5 + 95 = 100. Nothing is stored again between the rounds, so recovering once must leave
        // a copy good enough to recover from the next time.
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 100);
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
        EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 1);
        EXPECT_GE(logs.count(VGSInventory::kFileName), 1u);
    }
    // The damaged copies were moved aside, not deleted.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(std::filesystem::exists(VGSInventory::filePath() + ".corrupt-" + std::to_string(n))) << n;
}

TEST_F(InventoryTest, NothingReadableGivesANewDefaultInventory) {
    VGSInventory::modifyCurrency(goods::kGems, 95);
    test::waitForSaves();
    std::ofstream(VGSInventory::filePath(), std::ios::trunc) << "not a plist";
    // The .bak file is the copy that recovery falls back to. With both unreadable, the 95 added
    // gems are lost and the defaults return.
    std::ofstream(VGSInventory::filePath() + ".bak", std::ios::trunc) << "not one either";
    reload();
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 5);
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kDefaultCharacter), 1);
}

TEST_F(InventoryTest, ResetGivesTheDefaultsBack) {
    // Takes the coins to exactly 0, so the reset has to bring back an entry that has left the
    // wallet.
    VGSInventory::modifyCurrency(goods::kCoins, -500);
    VGSInventory::modifyGameItem(kRosie, 1);
    VGSInventory::resetInventory();
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
    EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 0);
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kDefaultCharacter), 1);
}

TEST_F(InventoryTest, EveryChangeIsTraced) {
    // Done before the trace opens, so the defaults exist before the traced changes are made.
    VGSInventory::initializeInventory();
    const std::string tracePath = writable.path() + "trace.jsonl";
    ASSERT_TRUE(Trace::shared().open(tracePath));
    VGSInventory::modifyCurrency(goods::kCoins, -600);
    VGSInventory::modifyGameItem(kRosie, 3);
    // Closed before reading, so that the lines are complete in the file.
    Trace::shared().close();
    const std::string trace = writable.read("trace.jsonl");
    // The trace holds the resulting amount, not the requested change: -600 gives 0 here, and 3
    // copies of a unique character give 1 below. The wallet flag tells a currency from an item.
    EXPECT_NE(trace.find(R"("kind":"inventory","identifier":"com.fernwick.zorblift2.coins","amount":0,"wallet":true)"),
              std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("kind":"inventory","identifier":"com.fernwick.zorblift2.char.rosie","amount":1,"wallet":false)"),
              std::string::npos) << trace;
}

}  // namespace
}  // namespace zl
