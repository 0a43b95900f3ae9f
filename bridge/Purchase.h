// Purchase: the store calls into the platform side (buying a platform product, its price).
#pragma once

#include <optional>
#include <string>

namespace zl {

/// Platform store calls (static operations).
class Purchase {
public:
    /// Asks the platform to buy `productId`; the answer arrives as purchaseSuccess/purchaseFailed.
    static void onPurchase(const std::string& productId);
    /// The platform's display price of `productId`, or nothing when it gives none.
    static std::optional<std::string> getPriceByPurchaseId(const std::string& productId);
};

}  // namespace zl
