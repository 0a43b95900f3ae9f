/*
 * Fills a store row with the amounts a product grants and its platform price, and turns a click on
 * the row's own buy button into a platform purchase. setBoost supplies the product; from onEnter
 * to onExit the row listens to the shared button notification, hands each click to onClick and
 * then redraws.
 */
#include "screens/bank/PackItemLayout.h"

#include "app/NotificationNames.h"
#include "bridge/Analytics.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/PurchaseHelper.h"
#include "goods/VGSInAppPurchase.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "screens/bank/BankItemLayout.h"
#include "screens/side/LayoutScene.h"

namespace zl {

void PackItemLayout::setBoost(VGSInAppPurchase* product) {
    product_ = product;
    redraw();
}

void PackItemLayout::redraw() {
    // Without a product, or with one of another category, the labels keep their present text, so
    // onEnter may redraw before setBoost.
    if (!product_ || product_->getCategory() != goods::kCategoryItemPacks) return;
    const std::string grant = goods::kGrantPrefix;
    setLabelText(nodeNamed("kitcoinamount"), std::to_string(product_->customInt(grant + goods::kCoins)));
    setLabelText(nodeNamed("kitgemamount"), std::to_string(product_->customInt(grant + goods::kGems)));
    setLabelText(nodeNamed("kitprizeamount"), std::to_string(product_->customInt(grant + goods::kLuckyBox)));
    setLabelText(nodeNamed("doublecoinprice"),
                 PurchaseHelper::instance()->getPriceByPurchaseId(product_->getStoreProductIdentifier()));
}

void PackItemLayout::onClick(const std::string& buttonName, Ref* button) {
    // The notification is shared by all buttons, so the object is compared, not the name. The null
    // test comes first because a null button would equal a "buybutton" that was not found.
    if (!button || button != nodeNamed("buybutton")) return;
    tracePurchase(kKitProduct, "platform", 0, "pending");
    PurchaseHelper::instance()->onPurchase(kKitProduct);
    Analytics::trackCustomEvent(bankPurchaseEvent(kKitProduct));
}

void PackItemLayout::onEnter() {
    QLBGUILayout::onEnter();
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* object) {
        auto* info = dynamic_cast<Dictionary*>(object);
        if (info) onClick(info->valueForKey(notification_key::buttonName)->text(), info->objectForKey(notification_key::button));
        redraw();
    });
    redraw();
}

void PackItemLayout::onExit() {
    NotificationHub::shared().removeObserver(this, notification::QLBBounceButtonClicked);
    QLBGUILayout::onExit();
}

}  // namespace zl
