/*
 * Carries a real-money purchase from the request to the credited goods, with the list of pending
 * product identifiers as its memory. onPurchase records the product on disk and then asks the
 * platform; onPurchaseCallback checks the answer against the list, credits the goods and announces
 * the result. The list lives in pending_ and in the settings store: pending() loads it on first
 * use and savePending writes it back. The fixed product table supplies both the credits and the
 * fallback prices.
 */
#include "goods/PurchaseHelper.h"

#include <algorithm>
#include <cstring>

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/StorePlatform.h"
#include "goods/VGSInventory.h"
#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/SaveWriter.h"

namespace zl {

namespace {

// The last value of a credit picks the inventory call that hands it out: the adventure kit adds
// 3000 coins and 5 gems as currencies, and 4 lucky boxes as game items.
struct Product {
    const char* id;
    const char* displayPrice;
    std::vector<PurchaseHelper::Credit> credits;
};

const std::vector<Product>& products() {
    using goods::kCoins;
    using goods::kGems;
    static const std::vector<Product> table = {
        {"com.wexo1.zl2.gems1", "HK$8", {{kGems, 5, true}}},
        {"com.wexo1.zl2.gems2", "HK$15", {{kGems, 10, true}}},
        {"com.wexo1.zl2.gems3", "HK$23", {{kGems, 15, true}}},
        {"com.wexo1.zl2.gems4", "HK$38", {{kGems, 30, true}}},
        {"com.wexo1.zl2.gems5", "HK$78", {{kGems, 68, true}}},
        {"com.wexo1.zl2.gems6", "HK$158", {{kGems, 140, true}}},
        {"com.wexo1.zl2.gems7", "HK$398", {{kGems, 400, true}}},
        {"com.wexo1.zl2.coins1", "HK$15", {{kCoins, 10000, true}}},
        {"com.wexo1.zl2.coins2", "HK$38", {{kCoins, 25000, true}}},
        {"com.wexo1.zl2.coins3", "HK$68", {{kCoins, 50000, true}}},
        {"com.wexo1.zl2.coins4", "HK$203", {{kCoins, 140000, true}}},
        {"com.wexo1.zorblift2.adventurekit", "HK$8", {{kCoins, 3000, true}, {kGems, 5, true}, {goods::kLuckyBox, 4, false}}},
        {"com.wexo1.zorblift2.coindoubler", "HK$38", {{goods::kCoinDoubler, 1, false}}},
    };
    return table;
}

// The returned pointer stays valid because the table is static and const; null means the
// identifier is not listed.
const Product* findProduct(const std::string& id) {
    for (const Product& p : products())
        if (id == p.id) return &p;
    return nullptr;
}

}  // namespace

PurchaseHelper* PurchaseHelper::instance() {
    static PurchaseHelper* helper = new PurchaseHelper();  // never destroyed
    return helper;
}

std::vector<PurchaseHelper::Credit> PurchaseHelper::creditsFor(const std::string& productId) {
    const Product* p = findProduct(productId);
    return p ? p->credits : std::vector<Credit>{};
}

const char* PurchaseHelper::displayPriceFor(const std::string& productId) {
    const Product* p = findProduct(productId);
    return p ? p->displayPrice : "1";
}

bool PurchaseHelper::isPending(const std::string& productId) const {
    // The const_cast is needed because even a query may be the first use, which loads the list
    // from the settings store.
    auto& list = const_cast<PurchaseHelper*>(this)->pending();
    return std::find(list.begin(), list.end(), productId) != list.end();
}

std::deque<std::string>& PurchaseHelper::pending() {
    if (pendingRead_) return pending_;
    pendingRead_ = true;
    pending_.clear();
    const std::string saved = SettingsManager::sharedSettingsManager()->getStringForKey(kPendingPurchasesKey);
    for (size_t start = 0; start < saved.size();) {
        // The last identifier has no line feed after it, so find gives npos and min brings that
        // back to the end of the text. For "a\nb" the pieces are 0 to 1 and 2 to 3; empty pieces
        // are skipped.
        const size_t end = std::min(saved.find('\n', start), saved.size());
        if (end > start) pending_.push_back(saved.substr(start, end - start));
        start = end + 1;
    }
    return pending_;
}

// Writes pending_ as it stands, so pending() must have run first; otherwise an unread, empty list
// would replace the saved one. The methods that call this all fetch the list beforehand.
void PurchaseHelper::savePending() {
    std::string saved;
    for (const std::string& id : pending_) saved += (saved.empty() ? "" : "\n") + id;
    SettingsManager::sharedSettingsManager()->setStringForKey(kPendingPurchasesKey, saved);
}

void PurchaseHelper::onPurchase(const std::string& productId) {
    std::deque<std::string>& list = pending();
    // The saved list separates identifiers by line feeds, so one containing a line feed would come
    // back as two, and an empty one would vanish on reading. Both are answered as failures before
    // the list changes.
    if (productId.empty() || productId.find('\n') != std::string::npos) {
        log("PurchaseHelper: \"%s\" is no product identifier; nothing bought", productId.c_str());
        postResult(false);
        return;
    }
    // The oldest gives way before the new one is added, so a list of 16 stays at 16. The
    // savePending below stores both changes together.
    if (list.size() >= kMaxPendingPurchases) {
        log("PurchaseHelper: %zu purchases were never answered; the oldest, %s, is no longer waited for", list.size(),
            list.front().c_str());
        list.pop_front();
    }
    list.push_back(productId);
    // On the disk before the platform is asked: an answer that arrives after a restart must
    // find the purchase, or the player pays for nothing. (A tap, not the frame path.)
    savePending();
    SaveWriter::shared().waitUntilWritten("purchase");
    if (StorePlatform* platform = StorePlatform::installed()) {
        platform->purchaseSku(productId);
        return;
    }
    log("PurchaseHelper: no platform store to buy %s; the purchase fails", productId.c_str());
    // Posted instead of called, so that onPurchase returns before the failure is announced. The
    // callback also takes the new entry off the list again. The identifier is captured by value,
    // because the caller's string may be gone by then.
    MainThreadQueue::shared().post([productId] { PurchaseHelper::instance()->onPurchaseCallback(false, productId); });
}

void PurchaseHelper::endFailedPurchase(const std::string& productId) {
    std::deque<std::string>& list = pending();
    // Finds the oldest entry of that product, so one failure ends one purchase even when the same
    // product is pending twice. An empty identifier matches nothing here, since the list holds no
    // empty entries, and goes on to the rule below.
    auto it = std::find(list.begin(), list.end(), productId);
    // A nameless failure with two pending purchases of gems1 removes one of them; with gems1 and
    // coins1 pending it cannot be matched, and both stay.
    if (productId.empty() && !list.empty() &&
        std::all_of(list.begin(), list.end(), [&](const std::string& id) { return id == list.front(); })) {
        it = list.begin();  // every pending purchase is of one product: whichever failed, one of them ends
    }
    if (it != list.end()) {
        list.erase(it);
        savePending();
    } else if (list.empty()) {
        log("PurchaseHelper: a purchase failure arrived while no purchase was pending");
    } else if (productId.empty()) {
        log("PurchaseHelper: a purchase failure names no product while %zu purchases of different products are "
            "pending; all stay pending", list.size());
    } else {
        log("PurchaseHelper: a purchase failure for \"%s\", which is not pending", productId.c_str());
    }
}

void PurchaseHelper::onPurchaseCallback(bool success, const std::string& productId) {
    if (!success) {
        // The failure notifications go out even when no pending purchase could be matched.
        endFailedPurchase(productId);
        postResult(false);
        return;
    }
    std::deque<std::string>& list = pending();
    const auto it = std::find(list.begin(), list.end(), productId);
    if (it == list.end()) {
        log("PurchaseHelper: purchase success for \"%s\", which was never asked for or was already answered; "
            "nothing credited", productId.c_str());
        postResult(false);
        return;
    }
    // Removes one entry, so two pending purchases of the same product need two successes. Only the
    // list in memory changes here; the settings store names the purchase until savePending runs,
    // after the credit is written.
    list.erase(it);
    lastPurchasedId_ = productId;
    for (const Credit& credit : creditsFor(productId)) {
        if (credit.currency) VGSInventory::modifyCurrency(credit.identifier, credit.amount);
        else VGSInventory::modifyGameItem(credit.identifier, credit.amount);
    }
    // Paid for with real money: the credit is on disk before the purchase is marked answered,
    // and both are before anyone is told, so that a crash in between can never lose what the
    // player paid for.
    SaveWriter::shared().waitUntilWritten("purchase");
    savePending();
    SaveWriter::shared().waitUntilWritten("purchase");
    if (StorePlatform* platform = StorePlatform::installed()) platform->trackRevenueEventAll(productId);
    postResult(true);
}

void PurchaseHelper::postResult(bool success) {
    NotificationHub& hub = NotificationHub::shared();
    // Nothing records what kind of purchase was asked for, so a result goes out in all three
    // forms, and a listener to one of them also hears the results of the other kinds.
    if (success) {
        hub.postNotification(notification::BuyLifeSucceed);
        hub.postNotification(notification::BankPurchaseSucceed);
        hub.postNotification(notification::BoostPurchaseSucceed);
    } else {
        hub.postNotification(notification::BuyLifeFailed);
        hub.postNotification(notification::BankPurchaseFailed);
        hub.postNotification(notification::BoostPurchaseFailed);
    }
}

std::string PurchaseHelper::getPriceByPurchaseId(const std::string& productId) {
    StorePlatform* platform = StorePlatform::installed();
    // The null test comes first, so the other two questions are asked only of an installed
    // platform. If one of the three fails, the fixed table answers, with "HK$38" for coins2 for
    // example. A platform that is available but has no price gives "", without falling back to the
    // table.
    if (platform && platform->isGooglePlayServicesAvailable() && platform->purchaseAvailable())
        return platform->priceForSku(productId).value_or("");
    return displayPriceFor(productId);
}

}  // namespace zl
