// LuckyBoxInventory: catalog questions the lucky box and the secret items ask about currencies.
#pragma once

#include <string>

namespace zl {

class Array;

/// Currency lookups over the catalog (static operations).
class LuckyBoxInventory {
public:
    /// Whether `identifier` is one of the catalog's currencies.
    static bool isCurrencyItemByIdentifier(const std::string& identifier);
    /// A new Array of the products priced in `currency`, in catalog order; empty when it is
    /// not a currency.
    static Array* getPurchasableItemsWithCurrency(const std::string& currency);
};

}  // namespace zl
