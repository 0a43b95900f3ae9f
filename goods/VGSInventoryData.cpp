/*
 * Holds the two tables through counted references that are never null, because the constructor and
 * both setters put an empty table where none is given. The create functions return autoreleased
 * objects, while copyWithZone leaves the count to its caller.
 */
#include "goods/VGSInventoryData.h"

#include "platform/base/Dictionary.h"

namespace zl {

namespace {
// The copy arrives already owned by the caller, so it is adopted; taking a further reference would
// leak it.
RefPtr<Dictionary> copied(const Dictionary& d) { return RefPtr<Dictionary>::adopt(static_cast<Dictionary*>(d.copy())); }
}  // namespace

VGSInventoryData::VGSInventoryData()
    : items_(RefPtr<Dictionary>::adopt(new Dictionary())), wallet_(RefPtr<Dictionary>::adopt(new Dictionary())) {}

VGSInventoryData* VGSInventoryData::create() {
    auto* data = new VGSInventoryData();
    data->autorelease();
    return data;
}

VGSInventoryData* VGSInventoryData::create(const Dictionary& items, const Dictionary& wallet) {
    auto* data = new VGSInventoryData();
    data->items_ = copied(items);
    data->wallet_ = copied(wallet);
    data->autorelease();
    return data;
}

VGSInventoryData* VGSInventoryData::copyWithZone() const {
    auto* data = new VGSInventoryData();
    data->items_ = copied(*items_);
    data->wallet_ = copied(*wallet_);
    return data;
}

void VGSInventoryData::setItems(Dictionary* items) {
    // The given table is shared, not copied, so later changes to it show here too.
    items_ = items ? RefPtr<Dictionary>(items) : RefPtr<Dictionary>::adopt(new Dictionary());
}

void VGSInventoryData::setWallet(Dictionary* wallet) {
    wallet_ = wallet ? RefPtr<Dictionary>(wallet) : RefPtr<Dictionary>::adopt(new Dictionary());
}

}  // namespace zl
