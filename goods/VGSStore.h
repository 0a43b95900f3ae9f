// VGSStore: the store facade. It is every product's purchase delegate: after a purchase it
// writes the inventory, grants the contents of item packs and announces the result on the
// NotificationHub ("QLBOFXInAppPurchaseSucceeded" / "QLBOFXInAppPurchaseFailed").
#pragma once

#include "goods/VGSInAppPurchaseDelegate.h"
#include "platform/base/RefPtr.h"

namespace zl {

class VGSInAppPurchase;

/// The store facade (singleton).
class VGSStore : public Ref, public VGSInAppPurchaseDelegate {
public:
    /// Creates the singleton and makes it the products' delegate (once, at start-up).
    static void initializeStore();
    /// The singleton, or null before initializeStore.
    static VGSStore* instance();

    /// The product a screen last handed over for buying.
    virtual VGSInAppPurchase* getPurchasedItem() const;
    virtual void setPurchasedItem(VGSInAppPurchase* product);
    /// Writes the inventory, grants an item pack's contents, posts the success notification.
    void inAppPurchaseSucceeded(VGSInAppPurchase* product) override;
    /// Posts the failure notification with the status as text.
    void inAppPurchaseFailed(VGSInAppPurchase* product, VGSInAppPurchaseStatus status) override;

private:
    VGSStore();
    ~VGSStore() override;
    RefPtr<VGSInAppPurchase> purchasedItem_;
};

}  // namespace zl
