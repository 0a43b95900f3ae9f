// VGSInAppPurchaseCatalog: the read-only list of everything a player can own or buy, read once
// from the four JSON files in "vgs-config" ("sku.json", "deliverable.json", "currency.json",
// "category.json") and kept for the life of the process.
//
// Nothing but JSON syntax and member kinds is checked when the files are read; references
// between them (category names, deliverable and currency identifiers) are resolved when asked
// for, and a reference that names nothing reads as null.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Array;
class Dictionary;
class VGSCurrency;
class VGSDeliverable;
class VGSInAppPurchase;

/// The catalog of products, deliverables, currencies and categories (singleton).
class VGSInAppPurchaseCatalog : public Ref {
public:
    /// The directory appended to the search paths where the four files are found.
    static constexpr char kConfigDirectory[] = "vgs-config";

    /// The catalog, read from the files on first use.
    static VGSInAppPurchaseCatalog* sharedCatalog();
    /// Forgets the catalog, so that the next sharedCatalog reads the files again (tests and
    /// tools that switch content).
    static void purgeSharedCatalog();

    /// Every product, in file order.
    Array* getInAppPurchases() const { return products_.get(); }
    /// Currency identifier -> VGSCurrency.
    Dictionary* getCurrencies() const { return currencies_.get(); }
    /// A new Array of every deliverable identifier.
    Array* getDeliverables() const;
    /// Deliverable identifier -> VGSDeliverable.
    Dictionary* getDeliverablesInternal() const { return deliverables_.get(); }
    /// A new Array of the category names, in file order.
    Array* getCategories() const;
    /// The VGSSkuCategory objects, in file order.
    Array* getCategoriesInternal() const { return categories_.get(); }

    /// The first product whose item identifier is `itemIdentifier`, or null.
    VGSInAppPurchase* getPurchaseById(const std::string& itemIdentifier) const;
    /// The first product with that item identifier and that quantity, or null.
    VGSInAppPurchase* getPurchaseById(const std::string& itemIdentifier, int quantity) const;
    /// The first product with that store product identifier, or null.
    VGSInAppPurchase* getPurchaseByStoreKitId(const std::string& storeProductIdentifier) const;
    /// A new Array of the category's products sorted by position (ties keep file order); null
    /// when no category has that name.
    Array* inAppPurchasesForCategory(const std::string& categoryName) const;
    /// A new Array of the products whose category is `categoryName`, in file order.
    Array* getInAppPurchasesByCategory(const std::string& categoryName) const;
    /// getInAppPurchasesByCategory("Characters").
    Array* getInAppPurchasesByCategoryOfCharacter() const;
    /// A new Dictionary item identifier -> product of every nonconsumable product.
    Dictionary* getNonconsumableItems() const;

    /// The currency with that identifier, or null.
    VGSCurrency* getCurrency(const std::string& identifier) const;
    /// Whether `identifier` is one of the catalog's currencies.
    bool isCurrency(const std::string& identifier) const { return getCurrency(identifier) != nullptr; }
    /// The deliverable with that identifier, or null.
    VGSDeliverable* getDeliverable(const std::string& identifier) const;

private:
    VGSInAppPurchaseCatalog();
    void load();

    RefPtr<Array> products_;
    RefPtr<Dictionary> deliverables_;
    RefPtr<Dictionary> currencies_;
    RefPtr<Array> categories_;
};

}  // namespace zl
