/*
 * Loads the catalog files into two arrays and two dictionaries and answers lookups from them. The
 * first sharedCatalog call creates the object and runs load, which sends each file through
 * readElements and forEachElement; a bad file or element is logged and skipped, so the rest still
 * loads. Products and categories are scanned in file order, while deliverables and currencies are
 * found by key. Matching by item identifier goes through each product, which asks the shared
 * catalog for its deliverable.
 */
#include "goods/VGSInAppPurchaseCatalog.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <json/reader.h>  // Json::CharReaderBuilder: parses the catalog files, comments allowed

#include "goods/GoodsIdentifiers.h"
#include "goods/VGSCurrency.h"
#include "goods/VGSDeliverable.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSSkuCategory.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"

namespace zl {

namespace {

// The static RefPtr holds the catalog between calls; purgeSharedCatalog empties this same slot.
RefPtr<VGSInAppPurchaseCatalog>& sharedSlot() {
    static RefPtr<VGSInAppPurchaseCatalog> catalog;
    return catalog;
}

/// Parses one catalog file into its array of elements; an empty array (with one log line)
/// when the file is missing, does not parse or is not an array.
Json::Value readElements(const std::string& fileName) {
    FileSystem& fs = FileSystem::shared();
    const std::string path = fs.fullPathForFilename(fileName);
    if (!fs.isFileExist(path)) {
        log("Catalog file %s is missing; it gives no objects", fileName.c_str());
        return Json::Value(Json::arrayValue);
    }
    const std::string text = fs.getStringFromFile(path);
    Json::CharReaderBuilder builder;
    // Lets the catalog files carry comments, which plain JSON does not allow.
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    bool parsed = false;
    // Both ways of failing, a false result and an exception, leave parsed false with the reason in
    // errors, so one branch below handles them.
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& error) {  // nesting deeper than the reader's limit throws
        errors = error.what();
    }
    if (!parsed) {
        // Parser messages can span several lines; joining them keeps the report to one log line.
        std::replace(errors.begin(), errors.end(), '\n', ' ');
        log("Catalog file %s does not parse as JSON (%s); it gives no objects", path.c_str(), errors.c_str());
        return Json::Value(Json::arrayValue);
    }
    // Valid JSON of another type, such as a single object, is refused here because forEachElement
    // goes through elements by index.
    if (!root.isArray()) {
        log("Catalog file %s is not a JSON array; it gives no objects", path.c_str());
        return Json::Value(Json::arrayValue);
    }
    return root;
}

/// Calls `make` with the member `kind` of every element of `fileName`.
void forEachElement(const std::string& fileName, const char* kind,
                    const std::function<void(const Json::Value&, const std::string&)>& make) {
    // This local value owns the parsed tree, so the references passed to make are valid only
    // during that call.
    const Json::Value elements = readElements(fileName);
    for (Json::ArrayIndex i = 0; i < elements.size(); ++i) {
        // Counts from 1 for readers of the log: index 0 of "sku.json" becomes "sku.json, element
        // 1".
        const std::string where = formatString("%s, element %u", fileName.c_str(), i + 1);
        const Json::Value& element = elements[i];
        // The object test comes first because find is meant for objects; a number or string
        // element is thus reported as lacking the member. The member's own type is not checked
        // here but left to the create methods.
        const Json::Value* member = element.isObject() ? element.find(kind, kind + std::strlen(kind)) : nullptr;
        if (!member) {
            log("Catalog %s: no \"%s\" member; skipped", where.c_str(), kind);
            continue;
        }
        make(*member, where);
    }
}

}  // namespace

// The containers exist from the start, so a file that gives no objects leaves an empty container,
// not a null one.
VGSInAppPurchaseCatalog::VGSInAppPurchaseCatalog()
    : products_(RefPtr<Array>::adopt(new Array())),
      deliverables_(RefPtr<Dictionary>::adopt(new Dictionary())),
      currencies_(RefPtr<Dictionary>::adopt(new Dictionary())),
      categories_(RefPtr<Array>::adopt(new Array())) {}

VGSInAppPurchaseCatalog* VGSInAppPurchaseCatalog::sharedCatalog() {
    RefPtr<VGSInAppPurchaseCatalog>& slot = sharedSlot();
    if (!slot) {
        // The slot is filled before load runs, so a sharedCatalog call made during loading would
        // get this same object instead of starting a second load.
        slot = RefPtr<VGSInAppPurchaseCatalog>::adopt(new VGSInAppPurchaseCatalog());
        slot->load();
    }
    return slot.get();
}

// Pointers obtained earlier are no longer kept alive by the catalog after this, so fetch them
// again. A product someone still holds keeps the purchase currency it has already looked up.
void VGSInAppPurchaseCatalog::purgeSharedCatalog() { sharedSlot().reset(); }

void VGSInAppPurchaseCatalog::load() {
    // The four files live in "vgs-config" unless an earlier search path holds them.
    FileSystem& fs = FileSystem::shared();
    std::vector<std::string> paths = fs.getSearchPaths();
    // After a purge the directory is already in the search paths; this test keeps a reload from
    // adding it again.
    if (std::find(paths.begin(), paths.end(), kConfigDirectory) == paths.end()) {
        paths.emplace_back(kConfigDirectory);
        fs.setSearchPaths(paths);
    }

    forEachElement("sku.json", "sku", [&](const Json::Value& v, const std::string& where) {
        products_->addObject(VGSInAppPurchase::create(v, where));
    });
    forEachElement("deliverable.json", "deliverable", [&](const Json::Value& v, const std::string& where) {
        // The null test is needed because the key is read from the new object itself.
        if (VGSDeliverable* d = VGSDeliverable::create(v, where)) deliverables_->setObject(d, d->getIdentifier());
    });
    forEachElement("currency.json", "currency", [&](const Json::Value& v, const std::string& where) {
        if (VGSCurrency* c = VGSCurrency::create(v, where)) currencies_->setObject(c, c->getIdentifier());
    });
    forEachElement("category.json", "sku_category", [&](const Json::Value& v, const std::string& where) {
        categories_->addObject(VGSSkuCategory::create(v, where));
    });
}

Array* VGSInAppPurchaseCatalog::getDeliverables() const {
    Array* ids = Array::create();
    for (const auto& [key, value] : *deliverables_) ids->addObject(String::create(key));
    return ids;
}

Array* VGSInAppPurchaseCatalog::getCategories() const {
    Array* names = Array::create();
    // The cast is unchecked and relies on load putting only VGSSkuCategory objects in this array.
    for (const auto& c : *categories_) names->addObject(String::create(static_cast<VGSSkuCategory*>(c.get())->getName()));
    return names;
}

VGSInAppPurchase* VGSInAppPurchaseCatalog::getPurchaseById(const std::string& itemIdentifier) const {
    for (const auto& p : *products_) {
        auto* product = static_cast<VGSInAppPurchase*>(p.get());
        // Compares what the product gives, so a pack of coins matches the coin currency's
        // identifier. With packs of 100 and 500 coins in that order, the 100 pack is returned. An
        // empty argument matches the first product without a deliverable.
        if (product->getItemIdentifier() == itemIdentifier) return product;
    }
    return nullptr;
}

VGSInAppPurchase* VGSInAppPurchaseCatalog::getPurchaseById(const std::string& itemIdentifier, int quantity) const {
    for (const auto& p : *products_) {
        auto* product = static_cast<VGSInAppPurchase*>(p.get());
        // The quantity picks between products that give the same item, such as 500 for the second
        // of two coin packs. It is compared first because it is cheap, while the item identifier
        // needs a catalog lookup.
        if (product->getQuantity() == quantity && product->getItemIdentifier() == itemIdentifier) return product;
    }
    return nullptr;
}

VGSInAppPurchase* VGSInAppPurchaseCatalog::getPurchaseByStoreKitId(const std::string& storeProductIdentifier) const {
    for (const auto& p : *products_) {
        auto* product = static_cast<VGSInAppPurchase*>(p.get());
        // Pass a non-empty identifier: in-game products have an empty one, so an empty argument
        // would match the first of them.
        if (product->getStoreProductIdentifier() == storeProductIdentifier) return product;
    }
    return nullptr;
}

Array* VGSInAppPurchaseCatalog::inAppPurchasesForCategory(const std::string& categoryName) const {
    const bool known = std::any_of(categories_->begin(), categories_->end(), [&](const RefPtr<Ref>& c) {
        return static_cast<VGSSkuCategory*>(c.get())->getName() == categoryName;
    });
    // Null means an unknown category; a known category without products gives an empty Array, so
    // callers can tell the two apart.
    if (!known) return nullptr;
    std::vector<VGSInAppPurchase*> list;
    for (const auto& p : *products_) {
        auto* product = static_cast<VGSInAppPurchase*>(p.get());
        if (product->getCategory() == categoryName) list.push_back(product);
    }
    // Stability is what keeps file order among equals: positions 2, 1, 1 for A, B, C come out as
    // B, C, A.
    std::stable_sort(list.begin(), list.end(),
                     [](const VGSInAppPurchase* a, const VGSInAppPurchase* b) { return a->getPosition() < b->getPosition(); });
    Array* sorted = Array::create();
    for (VGSInAppPurchase* product : list) sorted->addObject(product);
    return sorted;
}

Array* VGSInAppPurchaseCatalog::getInAppPurchasesByCategory(const std::string& categoryName) const {
    // Category names are not checked here, so an unknown one gives an empty Array, where
    // inAppPurchasesForCategory gives null.
    Array* list = Array::create();
    for (const auto& p : *products_)
        if (static_cast<VGSInAppPurchase*>(p.get())->getCategory() == categoryName) list->addObject(p.get());
    return list;
}

Array* VGSInAppPurchaseCatalog::getInAppPurchasesByCategoryOfCharacter() const {
    return getInAppPurchasesByCategory(goods::kCategoryCharacters);
}

Dictionary* VGSInAppPurchaseCatalog::getNonconsumableItems() const {
    Dictionary* items = Dictionary::create();
    for (const auto& p : *products_) {
        auto* product = static_cast<VGSInAppPurchase*>(p.get());
        // The key is what the product gives, so nonconsumable products for the same item share one
        // entry, and those without a deliverable share the key "".
        if (product->isNonconsumable()) items->setObject(product, product->getItemIdentifier());
    }
    return items;
}

VGSCurrency* VGSInAppPurchaseCatalog::getCurrency(const std::string& identifier) const {
    return currencies_->objectForKeyAs<VGSCurrency>(identifier);
}

VGSDeliverable* VGSInAppPurchaseCatalog::getDeliverable(const std::string& identifier) const {
    // A deliverable that gives a currency is still found by its own identifier, not by the
    // currency it names.
    return deliverables_->objectForKeyAs<VGSDeliverable>(identifier);
}

}  // namespace zl
