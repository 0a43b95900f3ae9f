/*
 * Shows a currency amount read from the inventory and opens the bank screen when its own button is
 * clicked. Init picks the label and the button out of the layout; entering subscribes to the
 * notifications and draws the amount once, and leaving drops the subscriptions. Later refreshes
 * come from a notification or, through a static flag, from the next frame update.
 */
#include "hud/GUICurrencyTotal.h"

#include "app/NotificationNames.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInventory.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBGUIItem.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBTTFLabel.h"
#include "gui/SceneFlow.h"
#include "hud/HudLabels.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace zl {

bool GUICurrencyTotal::amountIsUpdat = false;

GUICurrencyTotal::~GUICurrencyTotal() { NotificationHub::shared().removeAllObservers(this); }

bool GUICurrencyTotal::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                 QLBGUILoadLayoutDelegate* delegate) {
    const bool done = LayoutItemNode::initWithQLBGUIDescription(item, layout, delegate, true);
    if (!layout || !layout->getItems()) return done;
    for (const auto& [name, value] : *layout->getItems()) {
        auto* record = dynamic_cast<QLBGUIItem*>(value.get());
        // A record of another type, or one without a node, gives null here; both casts below then
        // fail and the entry is passed over.
        Node* node = record ? record->getNode() : nullptr;
        if (auto* label = dynamic_cast<QLBTTFLabel*>(node)) amount_ = label;
        if (auto* button = dynamic_cast<QLBBounceButton*>(node); button && QLBBounceButton::isButton(button, this, true)) {
            bank_ = button;
            button->setEnable(true);
        }
    }
    return done;
}

void GUICurrencyTotal::updateAmount() {
    hud_labels::setText(amount_.get(), std::to_string(getDisplayAmount()));
}

void GUICurrencyTotal::onEnter() {
    Node::onEnter();
    NotificationHub& hub = NotificationHub::shared();
    // The callbacks hold a bare this, so they must be gone before the object is; onExit and the
    // destructor both remove them.
    if (bank_) hub.addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* o) { onButton(o); });
    hub.addObserver(this, notification::QLBCurrencyModified, [this](Ref*) { updateAmount(); });
    scheduleUpdate();
    // A change posted while the widget was off screen was not heard, so the label is brought up to
    // date on entry.
    updateAmount();
}

void GUICurrencyTotal::onExit() {
    NotificationHub::shared().removeAllObservers(this);
    unscheduleUpdate();
    Node::onExit();
}

void GUICurrencyTotal::update(float) {
    if (!amountIsUpdat) return;
    updateAmount();
    amountIsUpdat = false;
}

void GUICurrencyTotal::onButton(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    // The click notification is shared by the buttons, so the sender is compared by address with
    // bank_; a payload that is not a dictionary is dropped.
    if (!info || info->objectForKey(notification_key::button) != bank_.get()) return;
    SceneFlow::pushScreen(kBankSceneClass);
}

int GUICoinTotal::getDisplayAmount() const { return VGSInventory::amountOfCurrency(goods::kCoins); }

std::string GUICoinTotal::getSoundFileName(VGSInAppPurchase* purchase) const {
    // The null test comes first, so a null purchase gives the empty name instead of being
    // dereferenced.
    return purchase && purchase->getItemIdentifier() == goods::kCoins ? "sfx-coin-purchase.aac" : "";
}

int GUIGemTotal::getDisplayAmount() const { return VGSInventory::amountOfCurrency(goods::kGems); }

std::string GUIGemTotal::getSoundFileName(VGSInAppPurchase* purchase) const {
    return purchase && purchase->getItemIdentifier() == goods::kGems ? "sfx-gem-purchase.aac" : "";
}

}  // namespace zl
