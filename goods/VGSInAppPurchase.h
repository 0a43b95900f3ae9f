// VGSInAppPurchase: one product of the catalog ("SKU"), from "sku.json": what it costs, what
// it delivers and how many, where it is listed. A product with a store product identifier is
// bought with real money through the platform (PurchaseHelper); any other is bought here, with
// an in-game currency, by `purchase`.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "goods/VGSInAppPurchaseStatus.h"
#include "goods/VGSResource.h"
#include "platform/base/RefPtr.h"

namespace zl {

class VGSCurrency;
class VGSDeliverable;
class VGSInAppPurchaseDelegate;

/// One product of the catalog.
class VGSInAppPurchase : public VGSResource {
public:
    /// A new autoreleased product read from `json`, or null when it is not an object.
    static VGSInAppPurchase* create(const Json::Value& json, const std::string& where);

    bool Init(const Json::Value& json, const std::string& where) override;
    /// The currency the product is priced in, looked up in the catalog on first use; null when
    /// the currency identifier names no currency.
    virtual VGSCurrency* getPurchaseCurrency();
    virtual void setPurchaseCurrency(VGSCurrency* currency);

    // --- Fields ------------------------------------------------------------------------------
    const std::string& getTitle() const { return title_; }
    const std::string& getDescription() const { return description_; }
    /// Units of the deliverable one purchase gives.
    int getQuantity() const { return quantity_; }
    const std::string& getCategory() const { return category_; }
    const Json::Value& getCustomParameters() const { return customParameters_; }
    /// Non-empty for a product bought with real money through the platform store.
    const std::string& getStoreProductIdentifier() const { return storeProductIdentifier_; }
    bool isStoreProduct() const { return !storeProductIdentifier_.empty(); }
    bool isNonconsumable() const { return nonconsumable_; }
    const std::string& getCachedStorePrice() const { return cachedStorePrice_; }
    /// The price in the purchase currency.
    int getCost() const { return cost_; }
    const std::string& getCurrencyIdentifier() const { return currencyIdentifier_; }
    const std::string& getDeliverableIdentifier() const { return deliverableIdentifier_; }
    int getPosition() const { return position_; }
    const std::string& getIconUrl() const { return iconUrl_; }
    const std::string& getScreenshotUrl() const { return screenshotUrl_; }
    const std::string& getCatalogDataUrl() const { return catalogDataUrl_; }
    const std::string& getStartVersion() const { return startVersion_; }
    const std::string& getEndVersion() const { return endVersion_; }
    bool isOffline() const { return offline_; }

    // --- Custom parameters (absent reads as false, 0 or "") ----------------------------------
    bool customBool(const char* key) const;
    int customInt(const std::string& key) const;
    std::string customString(const char* key) const;
    /// True when the custom parameters hold `key` at all.
    bool hasCustomParameter(const char* key) const;
    /// The grants of an item pack, in "item_pack" order: (identifier, amount) for each element
    /// "grant:<identifier>", the amount being the custom parameter of that whole name.
    std::vector<std::pair<std::string, int>> itemPackGrants() const;

    // --- Catalog operations ------------------------------------------------------------------
    /// The deliverable named by the deliverable identifier; null when it is empty or unknown.
    VGSDeliverable* getDeliverable() const;
    /// What the product gives, as the rest of the game names it: the deliverable's currency
    /// when it has one, else the deliverable's identifier ("" without a deliverable).
    std::string getItemIdentifier() const;
    bool isSaleOnly() const;
    /// No store product identifier and a cost of exactly 0.
    bool isFree() const;
    /// The cached store price for a store product; "%d %s" of cost and currency name when it
    /// has a currency and a cost above 0; "Free" otherwise.
    std::string formattedPrice();
    /// "dlc/payloads/<item identifier>".
    std::string dlcPayloadPath() const;
    /// "dlc/store-payloads/<item identifier>".
    std::string storePayloadPath() const;
    /// "<dlc payload path>/<file name>".
    std::string relativePayloadPathForFile(const std::string& fileName) const;

    // --- Purchasing --------------------------------------------------------------------------
    /// Whether the product can be bought now; `status` says why not (7 unique item owned,
    /// 5 not enough currency), 0 when it can.
    bool isPurchasable(VGSInAppPurchaseStatus& status);
    /// Buys a currency-priced product (a store product is bought through PurchaseHelper and
    /// nothing happens here); reports the outcome to the delegate.
    void purchase();
    /// Applies the product to the inventory, then tells the delegate.
    void purchaseSucceeded();
    void purchaseFailed(VGSInAppPurchaseStatus status);
    /// purchaseSucceeded for status 0, purchaseFailed otherwise.
    void invokeDelegate(VGSInAppPurchaseStatus status);
    /// The delegate every product reports to (not owned; null for none).
    static void setDelegate(VGSInAppPurchaseDelegate* delegate);
    static VGSInAppPurchaseDelegate* getDelegate();

private:
    std::string title_;
    std::string description_;
    int quantity_ = 0;
    std::string category_;
    Json::Value customParameters_;
    std::string storeProductIdentifier_;
    bool nonconsumable_ = false;
    std::string cachedStorePrice_;
    int cost_ = 0;
    std::string currencyIdentifier_;
    RefPtr<VGSCurrency> purchaseCurrency_;
    bool purchaseCurrencyLooked_ = false;
    std::string deliverableIdentifier_;
    int position_ = 0;
    std::string iconUrl_;
    std::string screenshotUrl_;
    std::string catalogDataUrl_;
    std::string startVersion_;
    std::string endVersion_;
    bool offline_ = false;
};

}  // namespace zl
