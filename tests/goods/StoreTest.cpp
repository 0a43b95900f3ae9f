// Buying: local purchases through the store facade, item packs, and real-money purchases
// through PurchaseHelper with its credit table, prices and the pending-purchase rule.
#include <filesystem>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "app/NotificationNames.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInAppPurchase.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "tests/goods/GoodsTestSupport.h"

namespace zl {
namespace {

// Runs purchases against a freshly loaded inventory, which in these tests starts with 500 coins
// and 5 gems, and judges them by balances, item counts and posted notifications. A local purchase
// is settled before purchase() returns. A real-money purchase takes two steps: onPurchase marks
// the product as pending and asks the platform, and onPurchaseCallback settles it later. The fake
// platform does not answer by itself, so a test can stop, restart or send a stray answer between
// the two steps. Recorders are created before the step they watch.
constexpr char kRosie[] = "com.fernwick.zorblift2.char.rosie";

// Success and failure are recorded together, so comparing the whole list also proves that the
// opposite result was not posted.
const std::vector<std::string> kStoreResults = {notification::QLBOFXInAppPurchaseSucceeded,
                                                notification::QLBOFXInAppPurchaseFailed};
const std::vector<std::string> kRealMoneyResults = {
    notification::BuyLifeSucceed, notification::BankPurchaseSucceed, notification::BoostPurchaseSucceed,
    notification::BuyLifeFailed,  notification::BankPurchaseFailed,  notification::BoostPurchaseFailed};
// One answer posts all three names whatever was bought: gems announce a life and a boost as well.
// The lists are compared element by element, so the order life, bank, boost is part of the rule.
const std::vector<std::string> kSucceeded = {notification::BuyLifeSucceed, notification::BankPurchaseSucceed,
                                             notification::BoostPurchaseSucceed};
const std::vector<std::string> kFailed = {notification::BuyLifeFailed, notification::BankPurchaseFailed,
                                          notification::BoostPurchaseFailed};

/// A platform store that records what it is asked and answers with set values.
class FakeStorePlatform : public StorePlatform {
public:
    // Only notes the request. The tests call onPurchaseCallback themselves, which lets them look
    // at the state while a purchase is still pending.
    void purchaseSku(const std::string& productId) override { bought.push_back(productId); }
    std::optional<std::string> priceForSku(const std::string& productId) override {
        // A product without a set price gives nullopt, which differs from an empty price; find()
        // also keeps the lookup from adding an entry to the map.
        const auto it = prices.find(productId);
        return it == prices.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool isGooglePlayServicesAvailable() override { return available; }
    bool purchaseAvailable() override { return available; }
    void trackRevenueEventAll(const std::string& productId) override { revenue.push_back(productId); }

    std::vector<std::string> bought;
    std::vector<std::string> revenue;
    std::map<std::string, std::string> prices;
    // Feeds both availability questions, so the fake's store is either wholly there or wholly
    // absent. It starts absent.
    bool available = false;
};

class StoreTest : public test::GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        VGSInventory::initializeInventory();
    }
    VGSInAppPurchase* product(const std::string& item) { return catalog().getPurchaseById(item); }
};

// --- Local purchases -------------------------------------------------------------------------

TEST_F(StoreTest, LocalPurchaseTakesTheCostGivesTheItemAndAnnouncesIt) {
    test::NotificationRecorder results(kStoreResults);
    VGSInAppPurchase* rosie = product(kRosie);
    VGSStore::instance()->setPurchasedItem(rosie);
    VGSStore::instance()->getPurchasedItem()->purchase();

    ASSERT_EQ(results.posted, (std::vector<std::string>{notification::QLBOFXInAppPurchaseSucceeded}));
    auto* info = dynamic_cast<Dictionary*>(results.objects[0].get());
    // The notification carries the very product object from the catalog, not a copy, so the
    // pointers are compared.
    EXPECT_EQ(info->objectForKey(notification_key::InAppPurchase), rosie);
    EXPECT_EQ(info->valueForKey(notification_key::notificationName)->text(), notification::QLBOFXInAppPurchaseSucceeded);
    // Written to the file by the store facade.
    VGSInventory::releaseInventory();
    // After the release this read has to load the inventory from the file again. The character
    // costs 250, so 500 - 250 leaves 250.
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 250);
    EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 1);
}

// Each refusal is checked twice: through isPurchasable, which only reports the reason, and through
// purchase(), which must refuse by itself and post that reason.
TEST_F(StoreTest, FailedLocalPurchasesChangeNothingAndCarryTheirStatus) {
    struct Case {
        const char* name;
        int coinsHeld;
        bool ownsRosie;
        VGSInAppPurchaseStatus status;
    };
    // In the first case both reasons apply, 0 coins and already owned, so the reported status
    // shows which check runs first. In the second, 249 is one coin short of the price of 250.
    const Case cases[] = {
        {"unique item owned, before any currency check", 0, true, kVGSPurchaseUniqueOwned},
        {"not enough coins", 249, false, kVGSPurchaseNotEnoughCurrency},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VGSInventory::resetInventory();
        // The reset brings back the starting 500 coins, so the change is relative to them: 249 -
        // 500 = -251 leaves 249.
        VGSInventory::modifyCurrency(goods::kCoins, c.coinsHeld - 500);
        if (c.ownsRosie) VGSInventory::modifyGameItem(kRosie, 1);
        test::NotificationRecorder results(kStoreResults);
        // Starts as the opposite of the expected result, so a status that isPurchasable left unset
        // would be noticed.
        VGSInAppPurchaseStatus status = kVGSPurchaseSuccess;
        EXPECT_FALSE(product(kRosie)->isPurchasable(status));
        EXPECT_EQ(status, c.status);
        product(kRosie)->purchase();
        ASSERT_EQ(results.posted, (std::vector<std::string>{notification::QLBOFXInAppPurchaseFailed}));
        auto* info = dynamic_cast<Dictionary*>(results.objects[0].get());
        // The status travels in the dictionary as its number in decimal text.
        EXPECT_EQ(info->valueForKey(notification_key::InAppPurchaseStatus)->text(), std::to_string(c.status));
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), c.coinsHeld);
        EXPECT_EQ(VGSInventory::numberOfItem(kRosie), c.ownsRosie ? 1 : 0);
    }
}

TEST_F(StoreTest, FreeProductNeedsNoCoins) {
    // The starting copy is taken away first, so that owning the character cannot decide the
    // result; with the coins at 0, only the price is left to matter.
    VGSInventory::modifyGameItem(goods::kDefaultCharacter, -1);
    VGSInventory::modifyCurrency(goods::kCoins, -500);
    VGSInAppPurchaseStatus status = kVGSPurchaseFailed;
    EXPECT_TRUE(product(goods::kDefaultCharacter)->isPurchasable(status));
    EXPECT_EQ(status, kVGSPurchaseSuccess);
}

// The pack is bought with coins and is itself counted as an owned item, next to what it grants.
// The real-money kit with a similar id is a different product with its own credits.
TEST_F(StoreTest, ItemPackGrantsCurrenciesAndItems) {
    product("com.fernwick.zorblift2.adventurekit")->purchase();
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 5 + 5);
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox), 2);
    EXPECT_EQ(VGSInventory::numberOfItem("com.fernwick.zorblift2.adventurekit"), 1);
    // The cost is taken; the element without the "grant:" prefix gives nothing.
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500 - 100);
}

// purchase() on a product sold for real money does nothing at all: it takes no coins and does not
// even post a failure. Such products go through PurchaseHelper.
TEST_F(StoreTest, StoreProductIsNotBoughtLocally) {
    test::NotificationRecorder results(kStoreResults);
    catalog().getPurchaseByStoreKitId("com.wexo1.zl2.coins1")->purchase();
    EXPECT_TRUE(results.posted.empty());
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
}

TEST(PurchaseStatus, UnknownNumbersCountAsCancelled) {
    EXPECT_EQ(purchaseStatusFromInt(5), kVGSPurchaseNotEnoughCurrency);
    // 8 is still taken as it is; 9 and -1 lie outside the known numbers and become cancelled
    // instead of being cast to a status that does not exist.
    EXPECT_EQ(purchaseStatusFromInt(8), kVGSPurchaseNeedsDownload);
    EXPECT_EQ(purchaseStatusFromInt(9), kVGSPurchaseCancelled);
    EXPECT_EQ(purchaseStatusFromInt(-1), kVGSPurchaseCancelled);
}

// --- Real money --------------------------------------------------------------------------------

class RealMoneyTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The helper gets the address of the fixture's own fake, so requests can be read back from
        // it and its answers changed after it is installed.
        StorePlatform::install(&platform);
    }
    PurchaseHelper& helper() { return *PurchaseHelper::instance(); }
    FakeStorePlatform platform;
};

TEST_F(RealMoneyTest, CreditTableCreditsEachPendingPurchaseOnce) {
    struct Case {
        const char* product;
        int coins, gems, luckyBoxes, doublers;
    };
    const Case cases[] = {
        {"com.wexo1.zl2.gems1", 0, 5, 0, 0},       {"com.wexo1.zl2.gems2", 0, 10, 0, 0},
        {"com.wexo1.zl2.gems3", 0, 15, 0, 0},      {"com.wexo1.zl2.gems4", 0, 30, 0, 0},
        {"com.wexo1.zl2.gems5", 0, 68, 0, 0},      {"com.wexo1.zl2.gems6", 0, 140, 0, 0},
        {"com.wexo1.zl2.gems7", 0, 400, 0, 0},     {"com.wexo1.zl2.coins1", 10000, 0, 0, 0},
        {"com.wexo1.zl2.coins2", 25000, 0, 0, 0},  {"com.wexo1.zl2.coins3", 50000, 0, 0, 0},
        {"com.wexo1.zl2.coins4", 140000, 0, 0, 0}, {"com.wexo1.zorblift2.adventurekit", 3000, 5, 4, 0},
        {"com.wexo1.zl2.unknown", 0, 0, 0, 0},  // asked for but not in the table: nothing, still a success
        {"com.wexo1.zorblift2.coindoubler", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // The inventory is not reset between cases and the balances keep growing, so each credit
        // is measured as a difference from these values.
        const int coins = VGSInventory::amountOfCurrency(goods::kCoins), gems = VGSInventory::amountOfCurrency(goods::kGems);
        const int boxes = VGSInventory::numberOfItem(goods::kLuckyBox);
        const int doublers = VGSInventory::numberOfItem(goods::kCoinDoubler);
        helper().onPurchase(c.product);
        EXPECT_EQ(platform.bought.back(), c.product);
        EXPECT_TRUE(helper().isPending(c.product));

        // Created after onPurchase, so the list holds only what the callback posts.
        test::NotificationRecorder results(kRealMoneyResults);
        helper().onPurchaseCallback(true, c.product);
        EXPECT_EQ(results.posted, kSucceeded);
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins) - coins, c.coins);
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems) - gems, c.gems);
        EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox) - boxes, c.luckyBoxes);
        EXPECT_EQ(VGSInventory::numberOfItem(goods::kCoinDoubler) - doublers, c.doublers);
        EXPECT_EQ(helper().getLastPurchasedId(), c.product);
        EXPECT_EQ(platform.revenue.back(), c.product);
        EXPECT_FALSE(helper().isPending(c.product));
    }
}

TEST_F(RealMoneyTest, ACreditedPurchaseIsOnDiskBeforeItIsAnnounced) {
    test::HeldSaves held;  // nothing reaches the disk unless the game waits for it
    const std::string before = test::readNow(VGSInventory::filePath());
    std::string atAnnouncement;
    test::NotificationRecorder results(kRealMoneyResults);
    // Reads the file inside the announcement itself; a check after the callback returned could not
    // tell whether the write came before or after it.
    NotificationHub::shared().addObserver(this, notification::BankPurchaseSucceed,
                                          [&](Ref*) { atAnnouncement = test::readNow(VGSInventory::filePath()); });
    helper().onPurchase("com.wexo1.zl2.gems2");
    helper().onPurchaseCallback(true, "com.wexo1.zl2.gems2");
    // The observer holds references to local variables, so it is removed before the ASSERT below,
    // which leaves the test at once when it fails.
    NotificationHub::shared().removeAllObservers(this);
    ASSERT_EQ(results.posted, kSucceeded);
    EXPECT_NE(atAnnouncement, before) << "the credited gems were written first";
    const int gems = VGSInventory::amountOfCurrency(goods::kGems);
    VGSInventory::releaseInventory();  // what the disk holds, as after a crash
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), gems);
}

// The pending mark is what entitles a success to credit, and the first success uses it up. Gems go
// from 5 to 10 and stay there; a wrong credit would show as 410 for the first stray and 15 for the
// second.
TEST_F(RealMoneyTest, CallbackNobodyAskedForCreditsNothing) {
    helper().onPurchase("com.wexo1.zl2.gems1");
    helper().onPurchaseCallback(true, "com.wexo1.zl2.gems1");
    for (const char* stray : {"com.wexo1.zl2.gems7", "com.wexo1.zl2.gems1"}) {  // never asked; already answered
        SCOPED_TRACE(stray);
        test::NotificationRecorder results(kRealMoneyResults);
        LogCapture logs;
        helper().onPurchaseCallback(true, stray);
        // The platform reported success, yet the game hears of a failure, because nothing was
        // credited.
        EXPECT_EQ(results.posted, kFailed);
        EXPECT_EQ(logs.count("never asked for"), 1u);
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 10);
    }
    EXPECT_EQ(platform.revenue.size(), 1u);
}

TEST_F(RealMoneyTest, FailureCreditsNothingAndEndsThePurchase) {
    helper().onPurchase("com.wexo1.zl2.coins4");
    test::NotificationRecorder results(kRealMoneyResults);
    // The failure names no product. With a single purchase pending it can only mean that one, so
    // that one ends.
    helper().onPurchaseCallback(false, "");
    EXPECT_EQ(results.posted, kFailed);
    EXPECT_FALSE(helper().isPending("com.wexo1.zl2.coins4"));
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
    EXPECT_TRUE(platform.revenue.empty());
}

// With two purchases pending, an unnamed failure could belong to either. Ending the wrong one
// would turn its later success into a stray that credits nothing, so both are kept.
TEST_F(RealMoneyTest, UnnamedFailureNeverEndsAPurchaseWhoseSuccessIsOnItsWay) {
    helper().onPurchase("com.wexo1.zl2.gems1");
    helper().onPurchase("com.wexo1.zl2.coins1");
    LogCapture logs;
    helper().onPurchaseCallback(false, "");  // the coins failed, but the platform does not say so
    EXPECT_EQ(logs.count("all stay pending"), 1u);
    EXPECT_TRUE(helper().isPending("com.wexo1.zl2.gems1"));
    EXPECT_TRUE(helper().isPending("com.wexo1.zl2.coins1"));
    helper().onPurchaseCallback(true, "com.wexo1.zl2.gems1");
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 10);
    // Only the coins are left: the next unnamed failure is theirs.
    helper().onPurchaseCallback(false, "");
    EXPECT_FALSE(helper().isPending("com.wexo1.zl2.coins1"));
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
}

TEST_F(RealMoneyTest, SuccessAfterARestartIsCreditedOnce) {
    helper().onPurchase("com.wexo1.zl2.gems2");
    // The game is killed before the platform answers: the next start has only what was on the
    // disk at that moment.
    test::TempDir afterCrash;
    // The copy is made without waiting for the background writer, so the pending mark must already
    // be on the disk when onPurchase returns.
    std::filesystem::copy(writable.path(), afterCrash.path(), std::filesystem::copy_options::recursive);
    FileSystem::shared().setWritablePath(afterCrash.path());
    // Drops only the marks held in memory. The path was switched first, so the next question reads
    // them from the copied directory.
    helper().clearPendingPurchases();
    VGSInventory::releaseInventory();
    VGSInventory::initializeInventory();
    EXPECT_TRUE(helper().isPending("com.wexo1.zl2.gems2"));
    helper().onPurchaseCallback(true, "com.wexo1.zl2.gems2");
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 15);
    // Forces another read from the disk, which shows that the credit also removed the mark there;
    // otherwise the second delivery would bring the gems to 25.
    helper().clearPendingPurchases();
    test::NotificationRecorder results(kRealMoneyResults);
    helper().onPurchaseCallback(true, "com.wexo1.zl2.gems2");  // delivered again after another restart
    EXPECT_EQ(results.posted, kFailed);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 15);
}

// The failure is queued rather than posted from inside onPurchase, so a caller gets its answer
// after the call has returned, as with a real platform.
TEST_F(RealMoneyTest, WithoutAPlatformThePurchaseFailsOnTheNextFrame) {
    StorePlatform::install(nullptr);
    test::NotificationRecorder results(kRealMoneyResults);
    helper().onPurchase("com.wexo1.zl2.gems1");
    EXPECT_TRUE(results.posted.empty());
    MainThreadQueue::shared().drain();
    EXPECT_EQ(results.posted, kFailed);
    EXPECT_FALSE(helper().isPending("com.wexo1.zl2.gems1"));
}

TEST_F(RealMoneyTest, PricesComeFromThePlatformOnlyWhenItsStoreIsAvailable) {
    platform.prices["com.wexo1.zl2.gems1"] = "EUR 0.99";
    struct Case {
        bool installed, available;
        const char* product;
        const char* price;
    };
    // Without an available store the built-in price is used, or "1" for an unknown product, even
    // if the platform holds a price. Once the store is available only the platform counts: gems2
    // gives an empty text, not its built-in price.
    const Case cases[] = {
        {false, false, "com.wexo1.zl2.gems1", "HK$8"},  {false, false, "com.wexo1.zl2.coins4", "HK$203"},
        {false, false, "com.wexo1.zorblift2.coindoubler", "HK$38"}, {false, false, "com.wexo1.other", "1"},
        {true, false, "com.wexo1.zl2.gems1", "HK$8"},   {true, true, "com.wexo1.zl2.gems1", "EUR 0.99"},
        {true, true, "com.wexo1.zl2.gems2", ""},  // the platform has no price for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        StorePlatform::install(c.installed ? &platform : nullptr);
        platform.available = c.available;
        EXPECT_EQ(helper().getPriceByPurchaseId(c.product), c.price);
    }
}

}  // namespace
}  // namespace zl
