/*
 * Answers currency questions from the shared catalog on each call and keeps no state of its own.
 */
#include "goods/LuckyBoxInventory.h"

#include "goods/VGSCurrency.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "platform/base/Array.h"

namespace zl {

bool LuckyBoxInventory::isCurrencyItemByIdentifier(const std::string& identifier) {
    return VGSInAppPurchaseCatalog::sharedCatalog()->isCurrency(identifier);
}

Array* LuckyBoxInventory::getPurchasableItemsWithCurrency(const std::string& currency) {
    Array* products = Array::create();
    // An identifier that is no currency gives an empty array rather than null, so callers can loop
    // over the result directly.
    if (!isCurrencyItemByIdentifier(currency)) return products;
    for (const auto& p : *VGSInAppPurchaseCatalog::sharedCatalog()->getInAppPurchases()) {
        auto* product = static_cast<VGSInAppPurchase*>(p.get());
        VGSCurrency* priced = product->getPurchaseCurrency();
        // A product without a purchase currency is passed over; the null test has to come before
        // getIdentifier.
        if (priced && priced->getIdentifier() == currency) products->addObject(product);
    }
    return products;
}

}  // namespace zl
