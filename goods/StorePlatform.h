// StorePlatform: what the real-money purchase path needs from the platform side: buying a
// platform product, its display price, whether the platform store can be asked, and the
// revenue event of a bought product. The platform bridge installs the implementation; goods
// never depend on the bridge itself.
#pragma once

#include <optional>
#include <string>

namespace zl {

/// The platform store, as PurchaseHelper calls it.
class StorePlatform {
public:
    virtual ~StorePlatform() = default;

    /// Starts buying `productId`; the answer comes later through PurchaseHelper::onPurchaseCallback.
    virtual void purchaseSku(const std::string& productId) = 0;
    /// The platform's display price, or nothing when it gives none.
    virtual std::optional<std::string> priceForSku(const std::string& productId) = 0;
    /// Whether the platform's game services are available.
    virtual bool isGooglePlayServicesAvailable() = 0;
    /// Whether purchasing is available.
    virtual bool purchaseAvailable() = 0;
    /// Reports the revenue event of a bought platform product.
    virtual void trackRevenueEventAll(const std::string& productId) = 0;

    /// Installs the implementation (not owned; null uninstalls).
    static void install(StorePlatform* platform);
    /// The installed implementation, or null.
    static StorePlatform* installed();
};

}  // namespace zl
