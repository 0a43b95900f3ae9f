// SecretItemInventory: the rules of secret items, characters that are hatched rather than
// bought: a secret product is priced in a collectable currency (coloured eggs) at the number of
// pieces needed. These rules tell the lucky box which prizes are still worth giving and when a
// secret item should be unlocked.
#pragma once

#include <string>

namespace zl {

/// Secret-item questions over the catalog and the inventory (static operations).
class SecretItemInventory {
public:
    /// Whether receiving more of `identifier` is pointless: for a currency, whether the first
    /// owned secret product priced in it is already paid for by the pieces held (false when no
    /// owned secret product uses it); for anything else, whether the inventory cannot hold more.
    static bool isItemMaxed(const std::string& identifier);
    /// "secret" of the first product priced in `currency` that sets it.
    static bool isItemSecret(const std::string& currency);
    /// "autopurchase" of the first product priced in `currency` that sets it.
    static bool isItemAutopurchase(const std::string& currency);
    /// Whether a secret item priced in `currency` should be unlocked now: it auto-purchases,
    /// is not unlocked yet and enough pieces are held.
    static bool shouldUnlockItem(const std::string& currency);
    /// Makes these rules the lucky box's "maxed" test.
    static void installInLuckyBox();

private:
    static bool firstSetting(const std::string& currency, const char* key);
};

}  // namespace zl
