/*
 * Keeps counts of items and currencies as obscured text in two tables and turns them back into
 * numbers only while reading or changing them. Queries and changes reach the singleton through
 * ensure, which creates it and reads the file on first use. A change reads the old count, adds the
 * delta and writes the result. The modify functions then save both tables, while
 * applyInAppPurchase leaves saving to its caller. A file that yields no usable tables leads to a
 * fresh default inventory.
 */
#include "goods/VGSInventory.h"

#include <cstdlib>

#include "app/EncrytionUtil.h"
#include "app/ObscuringKey.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSCurrency.h"
#include "goods/VGSDeliverable.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventoryData.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PropertyList.h"
#include "platform/io/SafeFile.h"

namespace zl {

namespace {

// The slot is built on the first call, so it does not depend on the order in which static objects
// of other files are constructed.
RefPtr<VGSInventory>& sharedSlot() {
    static RefPtr<VGSInventory> inventory;
    return inventory;
}

std::string obscure(const std::string& text) { return EncrytionUtil::Encryt(text, obscuringKey()); }
std::string reveal(const std::string& text) { return EncrytionUtil::Decrpt(text, obscuringKey()); }

/// The count stored under `identifier`; text that is not a number reads as 0.
int readCount(const Dictionary& table, const std::string& identifier) {
    // The lookup works on the obscured identifier, so obscuring must give the same text for the
    // same input each time, in this run and in the one that wrote the file.
    const String* value = table.valueForKey(obscure(identifier));
    if (value->isEmpty()) return 0;
    return std::atoi(reveal(value->text()).c_str());
}

/// Stores `count`, removing the entry when it is below 1; traces the change.
void writeCount(Dictionary& table, const std::string& identifier, int count, bool wallet) {
    // Zero and negative results are never stored: 30 held with a delta of -50 gives -20, so the
    // entry goes, 0 is traced and later reads return 0.
    if (count < 1) {
        table.removeObjectForKey(obscure(identifier));
        count = 0;
    } else {
        table.setString(obscure(formatString("%d", count)), obscure(identifier));
    }
    Trace::shared().record("inventory", {{"identifier", identifier}, {"amount", static_cast<long long>(count)}, {"wallet", wallet}});
}

Array* plainKeys(const Dictionary& table) {
    Array* ids = Array::create();
    for (const auto& [key, value] : table) ids->addObject(String::create(reveal(key)));
    return ids;
}

/// Whether the catalog lists a nonconsumable product that gives `itemIdentifier`.
bool isNonconsumableItem(const std::string& itemIdentifier) {
    // Walks the whole catalog on each call and matches on the item a product gives, not on the
    // product's own identifier.
    for (const auto& p : *VGSInAppPurchaseCatalog::sharedCatalog()->getInAppPurchases()) {
        auto* product = static_cast<VGSInAppPurchase*>(p.get());
        if (product->isNonconsumable() && product->getItemIdentifier() == itemIdentifier) return true;
    }
    return false;
}

const char* kItemsKey = "items";
const char* kWalletKey = "wallet";

}  // namespace

VGSInventory::VGSInventory() : data_(VGSInventoryData::create()) {}

std::string VGSInventory::filePath() { return FileSystem::shared().getWritablePath() + kFileName; }

void VGSInventory::initializeInventory() {
    if (sharedSlot()) return;
    // The slot must be filled before the file is read: deserializeFromDisk calls ensure, which
    // would otherwise find it empty and come back here without end.
    sharedSlot() = RefPtr<VGSInventory>::adopt(new VGSInventory());
    deserializeFromDisk();
}

VGSInventory* VGSInventory::instance() { return sharedSlot().get(); }

void VGSInventory::releaseInventory() { sharedSlot().reset(); }

VGSInventory& VGSInventory::ensure() {
    initializeInventory();
    return *sharedSlot();
}

// Null stands for empty tables, so data_ always points to an object and the other functions use it
// unchecked. Nothing is written here; the next save writes the new data.
void VGSInventory::setData(VGSInventoryData* data) { data_ = data ? data : VGSInventoryData::create(); }

// --- Queries -----------------------------------------------------------------------------------

int VGSInventory::amountOfCurrency(const std::string& currencyIdentifier) {
    return readCount(*ensure().data_->getWallet(), currencyIdentifier);
}

int VGSInventory::numberOfItem(const std::string& itemIdentifier) {
    return readCount(*ensure().data_->getItems(), itemIdentifier);
}

bool VGSInventory::canHaveMore(const std::string& itemIdentifier) {
    VGSDeliverable* deliverable = VGSInAppPurchaseCatalog::sharedCatalog()->getDeliverable(itemIdentifier);
    // An identifier the catalog does not know gives no deliverable and therefore no limit, so the
    // answer is true.
    return !(deliverable && deliverable->isUnique() && numberOfItem(itemIdentifier) >= 1);
}

Array* VGSInventory::itemsInInventory() { return plainKeys(*ensure().data_->getItems()); }
Array* VGSInventory::currenciesInInventory() { return plainKeys(*ensure().data_->getWallet()); }

// --- Changes -----------------------------------------------------------------------------------

int VGSInventory::changeCurrency(const std::string& currencyIdentifier, int delta) {
    Dictionary& wallet = *ensure().data_->getWallet();
    // The amount returned is the plain sum, which may be below zero even though the wallet then
    // holds no entry.
    const int amount = readCount(wallet, currencyIdentifier) + delta;
    writeCount(wallet, currencyIdentifier, amount, true);
    return amount;
}

void VGSInventory::changeItem(const std::string& itemIdentifier, int delta) {
    Dictionary& items = *ensure().data_->getItems();
    int count = readCount(items, itemIdentifier) + delta;
    VGSDeliverable* deliverable = VGSInAppPurchaseCatalog::sharedCatalog()->getDeliverable(itemIdentifier);
    // A unique item is capped after adding: 1 owned plus 1 gives 2, which is stored as 1. Items
    // the catalog does not know are not capped.
    if (deliverable && deliverable->isUnique() && count > 1) count = 1;
    writeCount(items, itemIdentifier, count, false);
}

void VGSInventory::modifyCurrency(const std::string& currencyIdentifier, int delta) {
    if (currencyIdentifier.empty()) {
        log("Inventory: a currency change of %d names no currency; ignored", delta);
        return;
    }
    changeCurrency(currencyIdentifier, delta);
    storeInventory();
}

void VGSInventory::modifyGameItem(const std::string& itemIdentifier, int delta) {
    if (itemIdentifier.empty()) {
        log("Inventory: an item change of %d names no item; ignored", delta);
        return;
    }
    ensure();
    // Ownership is tested first, so the catalog is scanned only for items already held. An owned
    // nonconsumable item ignores negative deltas too, so it cannot be taken away through this
    // function.
    const bool ownedNonconsumable = numberOfItem(itemIdentifier) >= 1 && isNonconsumableItem(itemIdentifier);
    VGSDeliverable* deliverable = VGSInAppPurchaseCatalog::sharedCatalog()->getDeliverable(itemIdentifier);
    const bool currencyDeliverable = deliverable && deliverable->isCurrency();
    // The file is written afterwards even when the item was left alone.
    if (!ownedNonconsumable && !currencyDeliverable) changeItem(itemIdentifier, delta);
    storeInventory();
}

void VGSInventory::applyInAppPurchase(VGSInAppPurchase* product) {
    if (!product || product->isNonconsumable()) return;
    VGSDeliverable* deliverable = product->getDeliverable();
    if (!deliverable) {
        log("Inventory: product \"%s\" names no known deliverable (\"%s\"); nothing given",
            product->getTitle().c_str(), product->getDeliverableIdentifier().c_str());
        return;
    }
    // A currency product only adds its quantity to the wallet; no price is taken from the wallet
    // on this path.
    if (deliverable->isCurrency()) {
        changeCurrency(deliverable->getCurrencyIdentifier(), product->getQuantity());
        return;
    }
    // A price is taken only when the product names a purchase currency. For example, a cost of 200
    // and a quantity of 3 lower that currency by 200 and raise the item count by 3.
    if (VGSCurrency* currency = product->getPurchaseCurrency()) changeCurrency(currency->getIdentifier(), -product->getCost());
    changeItem(deliverable->getIdentifier(), product->getQuantity());
}

void VGSInventory::defaultInventory() {
    // These are additions to what is already held, not fixed amounts, so callers empty the tables
    // first to end up with exactly the starting values.
    modifyGameItem(goods::kDefaultCharacter, 1);
    modifyCurrency(goods::kCoins, goods::kStartingCoins);
    modifyCurrency(goods::kGems, goods::kStartingGems);
    storeInventory();
}

void VGSInventory::resetInventory() {
    VGSInventory& inventory = ensure();
    inventory.data_->getItems()->removeAllObjects();
    inventory.data_->getWallet()->removeAllObjects();
    defaultInventory();
    // Dropping the singleton ends the life of the local reference above unless someone else holds
    // the object, so nothing may use it from here on.
    releaseInventory();
    initializeInventory();
}

// --- Files -------------------------------------------------------------------------------------

void VGSInventory::storeInventory() {
    serializeToDisk();
    serializeToCloud();
}

bool VGSInventory::serializeToDisk() {
    VGSInventory& inventory = ensure();
    RefPtr<Dictionary> root = RefPtr<Dictionary>::adopt(new Dictionary());
    // The root refers to the live tables, whose keys and values are already obscured; only the two
    // table names still need obscuring.
    root->setObject(inventory.data_->getItems(), obscure(kItemsKey));
    root->setObject(inventory.data_->getWallet(), obscure(kWalletKey));
    return PropertyList::saveDictionary(*root, filePath());
}

void VGSInventory::deserializeFromDisk() {
    VGSInventory& inventory = ensure();
    const std::string path = filePath();
    RefPtr<VGSInventoryData> loaded;
    // Returning false tells SafeFile that these bytes are no usable inventory, with the reason in
    // problem. A file that parses but lacks one of the tables is refused as a whole, so items are
    // never loaded without their wallet.
    const SafeFile::Status status = SafeFile::read(path, [&](std::string_view bytes, std::string& problem) {
        Dictionary* root = PropertyList::dictionaryFromMemory(bytes.data(), bytes.size(), &problem);
        if (!root) return false;
        Dictionary* items = root->dictionaryForKey(obscure(kItemsKey));
        Dictionary* wallet = root->dictionaryForKey(obscure(kWalletKey));
        if (!items || !wallet) {
            problem = "the items or the wallet table is missing";
            return false;
        }
        // The tables are copied and held by a RefPtr outside the callback, so they outlive the
        // parsed root.
        loaded = VGSInventoryData::create(*items, *wallet);
        return true;
    });
    if (loaded && (status == SafeFile::Status::Loaded || status == SafeFile::Status::Recovered)) {
        inventory.data_ = loaded;
        return;
    }
    if (status == SafeFile::Status::Unusable)
        log("Inventory %s: neither the file nor its good copy reads (both kept aside); starting a new inventory", path.c_str());
    // Empty tables must be in place before the defaults are given, since those are added to the
    // current data and saved at once.
    inventory.data_ = VGSInventoryData::create();
    defaultInventory();
}

void VGSInventory::deserializeFromCloud(bool, const char*, const char*) {}
void VGSInventory::serializeToCloud() {}

}  // namespace zl
