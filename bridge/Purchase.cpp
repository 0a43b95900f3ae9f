/*
 * Forwards store requests to whichever platform bridge is current, tracing each one first; the
 * price is returned directly, while a purchase call returns nothing.
 */
#include "bridge/Purchase.h"

#include "bridge/PlatformBridge.h"
#include "bridge/PlatformTrace.h"

namespace zl {

void Purchase::onPurchase(const std::string& productId) {
    platform_trace::call("purchaseSku", productId);
    PlatformBridge::current().purchaseSku(productId);
}

std::optional<std::string> Purchase::getPriceByPurchaseId(const std::string& productId) {
    platform_trace::call("getPriceBySku", productId);
    return PlatformBridge::current().getPriceBySku(productId);
}

}  // namespace zl
