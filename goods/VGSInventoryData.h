// VGSInventoryData: the two obscured tables the inventory keeps, exactly as "inv0.plist" holds
// them: items (obscured item identifier -> obscured "%d" count) and wallet (obscured currency
// identifier -> obscured "%d" amount). Only positive counts are ever stored.
#pragma once

#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;

/// The inventory's items and wallet, in their obscured form.
class VGSInventoryData : public Ref {
public:
    /// A new autoreleased data object with empty tables.
    static VGSInventoryData* create();
    /// A new autoreleased data object over copies of `items` and `wallet`.
    static VGSInventoryData* create(const Dictionary& items, const Dictionary& wallet);

    /// A new data object (owned by the caller, not autoreleased) over copies of both tables.
    VGSInventoryData* copyWithZone() const;
    Ref* copy() const override { return copyWithZone(); }

    Dictionary* getItems() const { return items_.get(); }
    void setItems(Dictionary* items);
    Dictionary* getWallet() const { return wallet_.get(); }
    void setWallet(Dictionary* wallet);

private:
    VGSInventoryData();

    RefPtr<Dictionary> items_;
    RefPtr<Dictionary> wallet_;
};

}  // namespace zl
