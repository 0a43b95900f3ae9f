/*
 * Completes a purchase after the product reports its result. On success the inventory is saved,
 * pack contents are granted, real-money purchases wait for the disk, and only then are observers
 * told, so they see the final counts. A failure changes no counts and is only announced.
 */
#include "goods/VGSStore.h"

#include "app/NotificationNames.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/SaveWriter.h"

namespace zl {

namespace {
RefPtr<VGSStore>& sharedSlot() {
    static RefPtr<VGSStore> store;
    return store;
}
}  // namespace

void VGSStore::initializeStore() {
    if (!sharedSlot()) sharedSlot() = RefPtr<VGSStore>::adopt(new VGSStore());
    // The delegate is set on each call, even when the store already exists; the slot's reference
    // keeps it alive.
    VGSInAppPurchase::setDelegate(sharedSlot().get());
}

VGSStore* VGSStore::instance() { return sharedSlot().get(); }

VGSStore::VGSStore() = default;
VGSStore::~VGSStore() = default;

VGSInAppPurchase* VGSStore::getPurchasedItem() const { return purchasedItem_.get(); }
void VGSStore::setPurchasedItem(VGSInAppPurchase* product) { purchasedItem_ = product; }

void VGSStore::inAppPurchaseSucceeded(VGSInAppPurchase* product) {
    // VGSInventory::applyInAppPurchase changes counts without saving, so this writes them even
    // when the product has no pack grants.
    VGSInventory::storeInventory();
    VGSInAppPurchaseCatalog* catalog = VGSInAppPurchaseCatalog::sharedCatalog();
    for (const auto& [identifier, amount] : product->itemPackGrants()) {
        // Currencies must take the wallet path, because modifyGameItem leaves currency
        // deliverables alone. Each grant also saves the inventory.
        if (catalog->isCurrency(identifier)) VGSInventory::modifyCurrency(identifier, amount);
        else VGSInventory::modifyGameItem(identifier, amount);
    }
    // What real money bought must survive a crash right after: wait until it is on disk.
    if (product->isStoreProduct()) SaveWriter::shared().waitUntilWritten("purchase");
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setString(notification::QLBOFXInAppPurchaseSucceeded, notification_key::notificationName);
    info->setObject(product, notification_key::InAppPurchase);
    NotificationHub::shared().postNotification(notification::QLBOFXInAppPurchaseSucceeded, info.get());
}

void VGSStore::inAppPurchaseFailed(VGSInAppPurchase* product, VGSInAppPurchaseStatus status) {
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setString(notification::QLBOFXInAppPurchaseFailed, notification_key::notificationName);
    info->setObject(product, notification_key::InAppPurchase);
    // The status travels as its number in text, so a cancelled purchase carries "3".
    info->setString(formatString("%d", static_cast<int>(status)), notification_key::InAppPurchaseStatus);
    NotificationHub::shared().postNotification(notification::QLBOFXInAppPurchaseFailed, info.get());
}

}  // namespace zl
