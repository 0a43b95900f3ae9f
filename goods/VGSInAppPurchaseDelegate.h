// VGSInAppPurchaseDelegate: hears how every product's purchase ended. One delegate is shared
// by all products (the store facade, once the store is initialised).
#pragma once

#include "goods/VGSInAppPurchaseStatus.h"

namespace zl {

class VGSInAppPurchase;

/// Receives the results of purchases; both operations do nothing by default.
class VGSInAppPurchaseDelegate {
public:
    virtual ~VGSInAppPurchaseDelegate() = default;
    virtual void inAppPurchaseSucceeded(VGSInAppPurchase* product) {}
    virtual void inAppPurchaseFailed(VGSInAppPurchase* product, VGSInAppPurchaseStatus status) {}
};

}  // namespace zl
