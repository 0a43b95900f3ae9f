/*
 * Holds a product's data and carries a purchase from the check to the outcome. The deliverable and
 * the currency are stored as identifiers and resolved through the shared catalog when needed, not
 * while the JSON is read. An in-game purchase goes from purchase through isPurchasable to
 * purchaseSucceeded or purchaseFailed; an outcome decided elsewhere enters through invokeDelegate
 * and ends in the same two methods. Both report to one delegate shared by all products.
 */
#include "goods/VGSInAppPurchase.h"

#include <cstdlib>

#include "goods/GoodsIdentifiers.h"
#include "goods/JsonFields.h"
#include "goods/VGSCurrency.h"
#include "goods/VGSDeliverable.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInAppPurchaseDelegate.h"
#include "goods/VGSInventory.h"
#include "platform/base/String.h"

namespace zl {

namespace {
// Returning a reference lets setDelegate assign and the other methods read the same static
// pointer.
VGSInAppPurchaseDelegate*& sharedDelegate() {
    static VGSInAppPurchaseDelegate* delegate = nullptr;
    return delegate;
}
}  // namespace

VGSInAppPurchase* VGSInAppPurchase::create(const Json::Value& json, const std::string& where) {
    return createAutoreleased<VGSInAppPurchase>([&](VGSInAppPurchase& p) { return p.Init(json, where); });
}

bool VGSInAppPurchase::Init(const Json::Value& json, const std::string& where) {
    if (!json.isObject()) return VGSResource::Init(json, where);
    const JsonFields f(json, where);
    title_ = f.string("title");
    description_ = f.string("description");
    quantity_ = f.integer("quantity");
    category_ = f.string("category");
    // Kept as whatever JSON value was given; the custom parameter readers check that it is an
    // object before they look up a key.
    customParameters_ = f.value("custom_parameters");
    storeProductIdentifier_ = f.string("apple_product_identifier");
    nonconsumable_ = f.boolean("nonconsumable");
    cachedStorePrice_ = f.string("__cached_store_kit_price__");
    cost_ = f.integer("cost");
    currencyIdentifier_ = f.string("currency_identifier");
    deliverableIdentifier_ = f.string("deliverable_identifier");
    position_ = f.integer("position");
    iconUrl_ = f.string("icon_url");
    screenshotUrl_ = f.string("screenshot_url");
    catalogDataUrl_ = f.string("catalog_data_url");
    startVersion_ = f.string("start_version");
    endVersion_ = f.string("end_version");
    offline_ = f.boolean("offline");
    return VGSResource::Init(json, where);
}

VGSCurrency* VGSInAppPurchase::getPurchaseCurrency() {
    if (!purchaseCurrencyLooked_) {
        // Set before the lookup so that a null result is remembered too: an unknown identifier is
        // searched for once, not on every call.
        purchaseCurrencyLooked_ = true;
        if (!currencyIdentifier_.empty())
            purchaseCurrency_ = VGSInAppPurchaseCatalog::sharedCatalog()->getCurrency(currencyIdentifier_);
    }
    return purchaseCurrency_.get();
}

void VGSInAppPurchase::setPurchaseCurrency(VGSCurrency* currency) {
    purchaseCurrency_ = currency;
    // Marks the lookup as done, so even a null currency set here stays and is not replaced from
    // the catalog.
    purchaseCurrencyLooked_ = true;
}

// --- Custom parameters -------------------------------------------------------------------------

bool VGSInAppPurchase::hasCustomParameter(const char* key) const {
    return customParameters_.isObject() && customParameters_.isMember(key);
}

bool VGSInAppPurchase::customBool(const char* key) const {
    if (!hasCustomParameter(key)) return false;
    const Json::Value& v = customParameters_[key];
    // Numbers count as true when not zero, so 1 and 0.5 are true; a string reads as false, even
    // "true".
    return v.isBool() ? v.asBool() : (v.isNumeric() && v.asDouble() != 0);
}

int VGSInAppPurchase::customInt(const std::string& key) const {
    if (!customParameters_.isObject() || !customParameters_.isMember(key)) return 0;
    const Json::Value& v = customParameters_[key];
    // Tried from exact to loose: 12 is returned as is, 2.9 is cut to 2, and the string "12" goes
    // through atoi, which gives 0 for text that does not start with a number.
    if (v.isInt()) return v.asInt();
    if (v.isNumeric()) return static_cast<int>(v.asDouble());
    if (v.isString()) return std::atoi(v.asCString());
    return 0;
}

std::string VGSInAppPurchase::customString(const char* key) const {
    if (!hasCustomParameter(key)) return {};
    const Json::Value& v = customParameters_[key];
    return v.isString() ? v.asString() : std::string();
}

std::vector<std::pair<std::string, int>> VGSInAppPurchase::itemPackGrants() const {
    std::vector<std::pair<std::string, int>> grants;
    if (!hasCustomParameter(goods::kParamItemPack)) return grants;
    const Json::Value& pack = customParameters_[goods::kParamItemPack];
    if (!pack.isArray()) return grants;
    const std::string prefix = goods::kGrantPrefix;
    for (const Json::Value& element : pack) {
        if (!element.isString()) continue;
        const std::string name = element.asString();
        // The size test drops a bare prefix with no identifier after it, so no grant has an empty
        // name.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // The prefix is cut from the identifier but kept for the amount lookup. With "grant:hat"
        // in the pack and a parameter "grant:hat" of 3, the result is ("hat", 3); without that
        // parameter the amount is 0.
        grants.emplace_back(name.substr(prefix.size()), customInt(name));
    }
    return grants;
}

// --- Catalog operations ------------------------------------------------------------------------

VGSDeliverable* VGSInAppPurchase::getDeliverable() const {
    if (deliverableIdentifier_.empty()) return nullptr;
    return VGSInAppPurchaseCatalog::sharedCatalog()->getDeliverable(deliverableIdentifier_);
}

std::string VGSInAppPurchase::getItemIdentifier() const {
    // Resolved again on each call, so the answer follows the shared catalog of the moment.
    VGSDeliverable* deliverable = getDeliverable();
    if (!deliverable) return {};
    return deliverable->isCurrency() ? deliverable->getCurrencyIdentifier() : deliverable->getIdentifier();
}

bool VGSInAppPurchase::isSaleOnly() const { return customBool(goods::kParamSaleOnly); }

// Both tests are needed: a real-money product may have a cost of 0 and still not be free.
bool VGSInAppPurchase::isFree() const { return storeProductIdentifier_.empty() && cost_ == 0; }

std::string VGSInAppPurchase::formattedPrice() {
    // Comes first because a store product's price does not depend on cost_ or the currency; the
    // text is empty when the JSON gave none.
    if (isStoreProduct()) return cachedStorePrice_;
    VGSCurrency* currency = getPurchaseCurrency();
    if (currency && cost_ > 0) return formatString("%d %s", cost_, currency->getName().c_str());
    return "Free";
}

std::string VGSInAppPurchase::dlcPayloadPath() const { return "dlc/payloads/" + getItemIdentifier(); }
std::string VGSInAppPurchase::storePayloadPath() const { return "dlc/store-payloads/" + getItemIdentifier(); }

std::string VGSInAppPurchase::relativePayloadPathForFile(const std::string& fileName) const {
    // For item "hat" and file "a.png" this gives "dlc/payloads/hat/a.png".
    return dlcPayloadPath() + "/" + fileName;
}

// --- Purchasing --------------------------------------------------------------------------------

bool VGSInAppPurchase::isPurchasable(VGSInAppPurchaseStatus& status) {
    // Written on every path, which lets purchase pass in an uninitialized variable.
    status = kVGSPurchaseSuccess;
    VGSDeliverable* deliverable = getDeliverable();
    // Ownership is tested before money, so a player who has the unique item and too few coins gets
    // the unique-owned status. The test uses the deliverable's own identifier, not
    // getItemIdentifier.
    if (deliverable && !VGSInventory::canHaveMore(deliverable->getIdentifier())) {
        status = kVGSPurchaseUniqueOwned;
    } else if (!isStoreProduct()) {
        VGSCurrency* currency = getPurchaseCurrency();
        // Holding exactly the cost is enough: at a cost of 250, an amount of 249 fails and 250
        // passes.
        if (currency && cost_ > 0 && VGSInventory::amountOfCurrency(currency->getIdentifier()) < cost_)
            status = kVGSPurchaseNotEnoughCurrency;
    }
    return status == kVGSPurchaseSuccess;
}

void VGSInAppPurchase::purchase() {
    VGSInAppPurchaseStatus status;
    // Runs before the store product test, so a store product whose unique item is already owned
    // still reports a failure to the delegate.
    if (!isPurchasable(status)) {
        purchaseFailed(status);
        return;
    }
    if (isStoreProduct()) return;  // real money: bought through PurchaseHelper
    purchaseSucceeded();
}

void VGSInAppPurchase::purchaseSucceeded() {
    RefPtr<VGSInAppPurchase> keep(this);  // the delegate may drop the last other owner
    // Applied before the delegate is told, so the delegate runs after the inventory step. Nothing
    // here repeats the isPurchasable check; the caller must have settled that.
    VGSInventory::applyInAppPurchase(this);
    if (VGSInAppPurchaseDelegate* delegate = sharedDelegate()) delegate->inAppPurchaseSucceeded(this);
}

void VGSInAppPurchase::purchaseFailed(VGSInAppPurchaseStatus status) {
    // Holds the product through the callback for the same reason as in purchaseSucceeded.
    RefPtr<VGSInAppPurchase> keep(this);
    if (VGSInAppPurchaseDelegate* delegate = sharedDelegate()) delegate->inAppPurchaseFailed(this, status);
}

void VGSInAppPurchase::invokeDelegate(VGSInAppPurchaseStatus status) {
    // A success status also applies the product to the inventory, so call this once per completed
    // purchase.
    if (status == kVGSPurchaseSuccess) purchaseSucceeded();
    else purchaseFailed(status);
}

// The pointer is kept raw, so clear or replace it before the delegate is destroyed; later outcomes
// would still call through it.
void VGSInAppPurchase::setDelegate(VGSInAppPurchaseDelegate* delegate) { sharedDelegate() = delegate; }
VGSInAppPurchaseDelegate* VGSInAppPurchase::getDelegate() { return sharedDelegate(); }

}  // namespace zl
