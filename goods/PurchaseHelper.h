// PurchaseHelper: real-money purchases through the platform store. `onPurchase` asks the
// platform to buy a platform product; the platform answers later, on the main thread, through
// `onPurchaseCallback`, which credits the goods of the fixed credit table and announces the
// result with "BuyLife…", "BankPurchase…" and "BoostPurchase…" notifications.
//
// Only a purchase that was asked for and not yet credited is credited: a success callback for
// anything else credits nothing, is announced as a failure and writes one log line, so a stray
// or repeated callback can never hand out goods. The pending purchases are kept in the
// settings store ("pending-purchases"), so that a success the platform delivers after a
// restart is still credited, once. The platform's failure names no product: it ends a pending
// purchase only when all pending ones are of the same product, so that a failure can never
// take away the purchase whose success is still on its way.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace zl {

/// The real-money purchase path (singleton).
class PurchaseHelper {
public:
    /// One line of the credit table: an identifier, an amount, and whether it is a currency.
    struct Credit {
        const char* identifier;
        int amount;
        bool currency;
    };

    static PurchaseHelper* instance();

    /// Asks the platform side to buy `productId` (a platform product identifier). Without a
    /// platform side the purchase is answered as failed on the next frame.
    void onPurchase(const std::string& productId);
    /// The platform's answer. On success for a pending purchase: credits, remembers the
    /// identifier, reports the revenue event and posts the three success notifications. On
    /// failure, or for a purchase nobody asked for: credits nothing, posts the three failures.
    /// A failure ends the pending purchase of `productId`, or, when it names none ("", as the
    /// platform sends it), the pending purchase it can be matched to (see above).
    void onPurchaseCallback(bool success, const std::string& productId);
    /// The display price: the platform's when its services and purchasing are available
    /// ("" when it gives none), otherwise the fixed display price.
    std::string getPriceByPurchaseId(const std::string& productId);

    /// The platform product identifier of the last credited purchase ("" before any).
    const std::string& getLastPurchasedId() const { return lastPurchasedId_; }
    /// Whether a purchase of `productId` was asked for and not yet answered.
    bool isPending(const std::string& productId) const;
    /// Forgets the pending purchases held in memory; they are read again from the settings
    /// store on the next use (tests: a restart, or a new writable directory).
    void clearPendingPurchases() {
        pending_.clear();
        pendingRead_ = false;
    }
    /// The settings key of the pending purchases (product identifiers, one per line).
    static constexpr char kPendingPurchasesKey[] = "pending-purchases";
    /// The most purchases kept pending; the oldest gives way to a new one past it.
    static constexpr size_t kMaxPendingPurchases = 16;

    /// The goods one purchase of `productId` credits (empty for an unknown identifier).
    static std::vector<Credit> creditsFor(const std::string& productId);
    /// The fixed display price of `productId` ("1" for an unknown identifier).
    static const char* displayPriceFor(const std::string& productId);

private:
    PurchaseHelper() = default;
    void postResult(bool success);
    std::deque<std::string>& pending();
    void savePending();
    void endFailedPurchase(const std::string& productId);

    std::deque<std::string> pending_;  // asked for, oldest first
    bool pendingRead_ = false;         // pending_ holds what the settings store had
    std::string lastPurchasedId_;
};

}  // namespace zl
