/*
 * Answers, without any state of its own, whether collecting more of an item or currency still
 * makes sense and whether a product should unlock. The flag questions go through firstSetting(),
 * shouldUnlockItem() builds on the autopurchase flag, and installInLuckyBox() hands isItemMaxed()
 * to the lucky box as its test.
 */
#include "progress/SecretItemInventory.h"

#include "goods/GoodsIdentifiers.h"
#include "goods/LuckyBox.h"
#include "goods/LuckyBoxInventory.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"

namespace zl {

bool SecretItemInventory::isItemMaxed(const std::string& identifier) {
    VGSInAppPurchaseCatalog* catalog = VGSInAppPurchaseCatalog::sharedCatalog();
    if (!catalog->isCurrency(identifier)) return !VGSInventory::canHaveMore(identifier);
    for (const auto& owned : *VGSInventory::itemsInInventory()) {
        VGSInAppPurchase* product = catalog->getPurchaseById(static_cast<String*>(owned.get())->text());
        // Owned identifiers without a catalog product are passed over, and the first match
        // decides. At a cost of 10, holding 10 pieces counts as maxed and holding 9 does not.
        if (product && product->customBool(goods::kParamSecret) && product->getCurrencyIdentifier() == identifier)
            return VGSInventory::amountOfCurrency(identifier) >= product->getCost();
    }
    return false;
}

bool SecretItemInventory::firstSetting(const std::string& currency, const char* key) {
    for (const auto& p : *LuckyBoxInventory::getPurchasableItemsWithCurrency(currency)) {
        auto* product = static_cast<VGSInAppPurchase*>(p.get());
        // A product that sets the key to false also ends the search; only products lacking the key
        // are skipped.
        if (product->hasCustomParameter(key)) return product->customBool(key);
    }
    return false;
}

bool SecretItemInventory::isItemSecret(const std::string& currency) { return firstSetting(currency, goods::kParamSecret); }

bool SecretItemInventory::isItemAutopurchase(const std::string& currency) {
    return firstSetting(currency, goods::kParamAutopurchase);
}

bool SecretItemInventory::shouldUnlockItem(const std::string& currency) {
    if (!isItemAutopurchase(currency) || !LuckyBoxInventory::isCurrencyItemByIdentifier(currency)) return false;
    const int held = VGSInventory::amountOfCurrency(currency);
    for (const auto& p : *LuckyBoxInventory::getPurchasableItemsWithCurrency(currency)) {
        auto* product = static_cast<VGSInAppPurchase*>(p.get());
        // The list order matters: a product that cannot be held again ends the search with false,
        // even before an affordable one. With 7 pieces and two obtainable products at 10 and 5,
        // the first is passed over and the second gives true.
        if (!VGSInventory::canHaveMore(product->getItemIdentifier())) return false;
        if (held >= product->getCost()) return true;
    }
    return false;
}

void SecretItemInventory::installInLuckyBox() { LuckyBox::setItemMaxedTest(&SecretItemInventory::isItemMaxed); }

}  // namespace zl
