// The catalog read from the fixture files: lookups, category listings, prices and paths, and
// what broken files lead to.
#include <gtest/gtest.h>

#include "goods/GoodsIdentifiers.h"
#include "goods/VGSCurrency.h"
#include "goods/VGSDeliverable.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSSkuCategory.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "tests/goods/GoodsTestSupport.h"

namespace zl {
namespace {

using test::GoodsTest;

// These tests look up products, currencies, categories and deliverables in the shared catalog and
// compare them with known fixture values. The catalog comes from the JSON files on the search
// paths and is kept until it is purged. Most tests therefore just call catalog(), since the base
// fixture has already purged it and pointed the paths at the fixtures. The last two point the file
// system at a temporary directory, purge, and start capturing the log before their first catalog()
// call, because reading and its complaints happen there.
std::vector<std::string> titles(Array* products) {
    std::vector<std::string> out;
    if (!products) return out;
    for (const auto& p : *products) out.push_back(static_cast<VGSInAppPurchase*>(p.get())->getTitle());
    return out;
}

// Unlike titles(), this takes no null array, and the elements must really be String objects
// because the cast is unchecked.
std::vector<std::string> texts(Array* strings) {
    std::vector<std::string> out;
    for (const auto& s : *strings) out.push_back(static_cast<String*>(s.get())->text());
    return out;
}

// Adds nothing to GoodsTest, so it runs with the default search paths, goods and goods/vgs-config.
class CatalogTest : public GoodsTest {};

TEST_F(CatalogTest, ReadsEveryKindInFileOrderWithItsFields) {
    // A total over the fixture file: adding or removing a product there changes it.
    EXPECT_EQ(catalog().getInAppPurchases()->count(), 28u);
    EXPECT_EQ(texts(catalog().getCategories()),
              (std::vector<std::string>{"Characters", "Boosts", "IAP", "Item Packs", "Mission Tasks", "Lucky Games"}));
    EXPECT_EQ(catalog().getCurrencies()->count(), 4u);
    EXPECT_EQ(catalog().getCurrency(goods::kCoins)->getName(), "Coin");
    EXPECT_TRUE(catalog().getCurrency(goods::kGems)->isUsedForOffer());

    // A later deliverable with the same identifier replaces the earlier one.
    VGSDeliverable* shield = catalog().getDeliverable("com.fernwick.zorblift2.boosts.shield");
    // ASSERT rather than EXPECT, so that a failed lookup ends the test before the pointer is used.
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getPayloadUrl(), "later-duplicate");
    EXPECT_TRUE(catalog().getDeliverable("com.fernwick.zorblift2.char.rosie")->isUnique());

    // The store identifier differs from the item identifier, so this lookup goes through a key of
    // its own.
    VGSInAppPurchase* pile = catalog().getPurchaseByStoreKitId("com.wexo1.zl2.coins1");
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->getTitle(), "Coin Pile");
    EXPECT_EQ(pile->getQuantity(), 10000);
    EXPECT_EQ(pile->getCategory(), "IAP");
    EXPECT_EQ(pile->getCachedStorePrice(), "HK$15");
    EXPECT_EQ(pile->getResourceId(), "s7");
    EXPECT_FALSE(pile->isNonconsumable());
}

TEST_F(CatalogTest, LooksUpByItemQuantityAndStoreIdentifier) {
    // Two products give coins: the first in file order wins unless the quantity tells them apart.
    EXPECT_EQ(catalog().getPurchaseById(goods::kCoins)->getTitle(), "Coin Pile");
    // Naming the quantity skips the Coin Pile, which gives 10000, and reaches the later product
    // that gives 25000.
    EXPECT_EQ(catalog().getPurchaseById(goods::kCoins, 25000)->getTitle(), "Coin Mountain");
    EXPECT_EQ(catalog().getPurchaseById("com.fernwick.zorblift2.boosts.shield", 3)->getTitle(), "Shield x3");
    // A known item with a quantity that no product gives is a miss; the lookup does not fall back
    // to the first coin product.
    EXPECT_EQ(catalog().getPurchaseById(goods::kCoins, 7), nullptr);
    EXPECT_EQ(catalog().getPurchaseById("com.fernwick.zorblift2.nothing"), nullptr);
    EXPECT_EQ(catalog().getPurchaseByStoreKitId("com.wexo1.zl2.coins2")->getTitle(), "Coin Mountain");
    EXPECT_EQ(catalog().getPurchaseByStoreKitId("com.wexo1.nothing"), nullptr);
}

TEST_F(CatalogTest, CoinPackNamesTheCurrencyWhateverItsDeliverableIsCalled) {
    VGSInAppPurchase* pile = catalog().getPurchaseByStoreKitId("com.wexo1.zl2.coins1");
    // The deliverable is called "coin-pack", yet the item identifier is the coin currency. Wallet
    // code can therefore rely on getItemIdentifier() where the deliverable's own name would match
    // no currency.
    EXPECT_EQ(pile->getDeliverable()->getIdentifier(), "coin-pack");
    EXPECT_EQ(pile->getItemIdentifier(), goods::kCoins);
}

TEST_F(CatalogTest, ListsCategoriesSortedByPositionKeepingFileOrderForTies) {
    // Bluto comes before Rosie here but after her in the file order below, so his position must be
    // the lower one. A sort that is not stable could still shuffle products with equal positions.
    EXPECT_EQ(titles(catalog().inAppPurchasesForCategory("Characters")),
              (std::vector<std::string>{"Bluto", "Rosie", "Zadeziv", "Hatchling"}));
    // An unknown category gives null here, while getInAppPurchasesByCategory gives an empty array
    // for the same name. The pointer is compared directly because titles() would turn null into an
    // empty list and hide the difference.
    EXPECT_EQ(catalog().inAppPurchasesForCategory("Powerups"), nullptr);
    // By category in file order, whether the category exists or not.
    EXPECT_EQ(titles(catalog().getInAppPurchasesByCategoryOfCharacter()),
              (std::vector<std::string>{"Rosie", "Bluto", "Zadeziv", "Hatchling"}));
    // "Eggs" is not among the categories listed in the first test, but a product naming it is
    // still found.
    EXPECT_EQ(titles(catalog().getInAppPurchasesByCategory("Eggs")), (std::vector<std::string>{"Blue Egg"}));
    EXPECT_TRUE(catalog().getInAppPurchasesByCategory("Powerups")->empty());

    // The dictionary is keyed by item identifier, and the coin doubler is the one nonconsumable in
    // the fixtures.
    Dictionary* nonconsumables = catalog().getNonconsumableItems();
    EXPECT_EQ(nonconsumables->allKeys(), (std::vector<std::string>{goods::kCoinDoubler}));
}

TEST_F(CatalogTest, FormatsPricesAndPayloadPaths) {
    struct Case {
        const char* title;
        const char* price;
        bool free;
    };
    // One row for each way a price text comes about. The last shows that an empty text does not
    // mean free: the gem product has no price to show, yet isFree() must be false.
    const Case cases[] = {
        {"Rosie", "250 Coin", false},          // a currency price
        {"Zadeziv", "Free", true},             // cost 0 in coins
        {"Blue Egg", "Free", true},            // no currency at all
        {"Coin Pile", "HK$15", false},         // the cached store price
        {"Gem", "", false},                    // a store product without a cached price
    };
    for (const Case& c : cases) {
        // Products are searched by title because several share an item identifier. The loop has no
        // early exit, so the last product with a matching title would be the one tested.
        VGSInAppPurchase* product = nullptr;
        for (const auto& p : *catalog().getInAppPurchases())
            if (static_cast<VGSInAppPurchase*>(p.get())->getTitle() == c.title) product = static_cast<VGSInAppPurchase*>(p.get());
        ASSERT_NE(product, nullptr) << c.title;
        EXPECT_EQ(product->formattedPrice(), c.price) << c.title;
        EXPECT_EQ(product->isFree(), c.free) << c.title;
    }
    VGSInAppPurchase* rosie = catalog().getPurchaseById("com.fernwick.zorblift2.char.rosie");
    // Both paths end in the item identifier and differ in the directory before it; a file name is
    // appended to the first kind after a slash.
    EXPECT_EQ(rosie->dlcPayloadPath(), "dlc/payloads/com.fernwick.zorblift2.char.rosie");
    EXPECT_EQ(rosie->storePayloadPath(), "dlc/store-payloads/com.fernwick.zorblift2.char.rosie");
    EXPECT_EQ(rosie->relativePayloadPathForFile("a.png"), "dlc/payloads/com.fernwick.zorblift2.char.rosie/a.png");
    EXPECT_TRUE(catalog().getPurchaseById("com.fernwick.zorblift2.boosts.shield", 3)->isSaleOnly());
    EXPECT_FALSE(rosie->isSaleOnly());
}

TEST_F(CatalogTest, BrokenFilesGiveNoObjectsOfTheirKindAndSayWhy) {
    // Declared in the test body, so the directory lives until the last check; the next SetUp puts
    // the fixture root and paths back.
    test::TempDir content;
    // Each file is broken in a different way: this one is cut off in mid-value, the currency file
    // is valid JSON with an object where an array belongs, and the category file is an array with
    // bad members.
    content.write("vgs-config/sku.json", "[ { \"sku\": ");
    content.write("vgs-config/currency.json", "{ \"currency\": {} }");
    content.write("vgs-config/category.json",
                  "[ { \"sku_category\": { \"name\": 5, \"position\": \"3\" } }, { \"other\": {} } ]");
    // deliverable.json is missing altogether.
    FileSystem::shared().setResourceRoot(content.path());
    FileSystem::shared().setSearchPaths({""});
    // Without the purge, a catalog already in memory would answer and the broken files would never
    // be read.
    VGSInAppPurchaseCatalog::purgeSharedCatalog();

    LogCapture logs;
    EXPECT_TRUE(catalog().getInAppPurchases()->empty());
    EXPECT_TRUE(catalog().getCurrencies()->empty());
    EXPECT_TRUE(catalog().getDeliverablesInternal()->empty());
    // Of the two array members one survives. Wrong field types cost just those fields, which fall
    // back to "" and 0, while a member without "sku_category" gives no object.
    ASSERT_EQ(catalog().getCategoriesInternal()->count(), 1u);
    auto* category = catalog().getCategoriesInternal()->objectAtIndexAs<VGSSkuCategory>(0);
    EXPECT_EQ(category->getName(), "");
    EXPECT_EQ(category->getPosition(), 0);

    // Exactly one line for each fault, although the getters above ask for the catalog again and
    // again.
    EXPECT_EQ(logs.count("sku.json does not parse"), 1u);
    EXPECT_EQ(logs.count("currency.json is not a JSON array"), 1u);
    EXPECT_EQ(logs.count("deliverable.json is missing"), 1u);
    EXPECT_EQ(logs.count("\"name\" is not a string"), 1u);
    EXPECT_EQ(logs.count("\"position\" is not a number"), 1u);
    EXPECT_EQ(logs.count("no \"sku_category\" member"), 1u);
}

TEST_F(CatalogTest, NestingPastTheReadersLimitIsABrokenFileNotACrash) {
    test::TempDir content;
    // JsonCpp throws past its nesting limit: the file must read as broken, not end the game.
    content.write("vgs-config/sku.json", std::string(1500, '[') + std::string(1500, ']'));
    FileSystem::shared().setResourceRoot(content.path());
    FileSystem::shared().setSearchPaths({""});
    VGSInAppPurchaseCatalog::purgeSharedCatalog();
    LogCapture logs;
    EXPECT_TRUE(catalog().getInAppPurchases()->empty());
    // The parenthesis carries the text of the JsonCpp exception, which shows that it was caught
    // and reported as a parse failure.
    EXPECT_EQ(logs.count("sku.json does not parse as JSON (Exceeded stackLimit"), 1u);
}

}  // namespace
}  // namespace zl
