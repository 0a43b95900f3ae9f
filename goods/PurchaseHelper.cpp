#include "goods/PurchaseHelper.h"

#include <algorithm>
#include <cstring>

#include "app/NotificationNames.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/StorePlatform.h"
#include "goods/VGSInventory.h"
#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/events/NotificationHub.h"

namespace zl {

namespace {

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
    return std::find(pending_.begin(), pending_.end(), productId) != pending_.end();
}

void PurchaseHelper::onPurchase(const std::string& productId) {
    pending_.push_back(productId);
    if (StorePlatform* platform = StorePlatform::installed()) {
        platform->purchaseSku(productId);
        return;
    }
    log("PurchaseHelper: no platform store to buy %s; the purchase fails", productId.c_str());
    MainThreadQueue::shared().post([] { PurchaseHelper::instance()->onPurchaseCallback(false, ""); });
}

void PurchaseHelper::onPurchaseCallback(bool success, const std::string& productId) {
    if (!success) {
        // The platform reports a failure without saying which purchase: the oldest one ends.
        if (!pending_.empty()) pending_.pop_front();
        else log("PurchaseHelper: a purchase failure arrived while no purchase was pending");
        postResult(false);
        return;
    }
    const auto it = std::find(pending_.begin(), pending_.end(), productId);
    if (it == pending_.end()) {
        log("PurchaseHelper: purchase success for \"%s\", which was never asked for or was already answered; "
            "nothing credited", productId.c_str());
        postResult(false);
        return;
    }
    pending_.erase(it);
    lastPurchasedId_ = productId;
    for (const Credit& credit : creditsFor(productId)) {
        if (credit.currency) VGSInventory::modifyCurrency(credit.identifier, credit.amount);
        else VGSInventory::modifyGameItem(credit.identifier, credit.amount);
    }
    if (StorePlatform* platform = StorePlatform::installed()) platform->trackRevenueEventAll(productId);
    postResult(true);
}

void PurchaseHelper::postResult(bool success) {
    NotificationHub& hub = NotificationHub::shared();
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
    if (platform && platform->isGooglePlayServicesAvailable() && platform->purchaseAvailable())
        return platform->priceForSku(productId).value_or("");
    return displayPriceFor(productId);
}

}  // namespace zl
