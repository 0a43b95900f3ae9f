/*
 * A button that spends a shield, shown only while the player owns one and the button is enabled.
 * Notifications drive it between onEnter and onExit: some recompute its state through updateState,
 * one hides it, and a click sends the boost event to the world and disables the button. The end of
 * the shield enables it again.
 */
#include "hud/GUIShieldButton.h"

#include "app/NotificationNames.h"
#include "goods/VGSInventory.h"
#include "gui/QLBGUILayout.h"
#include "hud/CharMapLabel.h"
#include "hud/NewTeachingManager.h"
#include "platform/base/Dictionary.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/InstantActions.h"
#include "world/ZLWorld.h"

namespace zl {

GUIShieldButton::~GUIShieldButton() { NotificationHub::shared().removeAllObservers(this); }

bool GUIShieldButton::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                QLBGUILoadLayoutDelegate* delegate) {
    const bool done = QLBBounceButton::initWithQLBGUIDescription(item, layout, delegate);
    if (Node* label = layout ? layout->nodeNamed("overshield-amount") : nullptr) {
        // Read before the label is removed, which may destroy it. The digits take the place scaled
        // toward the origin: (100, 40) becomes (65, 30).
        const Vec2 at = label->getPosition();
        label->removeFromParent();
        count_ = CharMapLabel::create("0", kCountDigits);
        count_->setPosition(Vec2(0.65f * at.x, 0.75f * at.y));
        addChild(count_.get(), 10);
    }
    setVisible(false);
    return done;
}

void GUIShieldButton::updateState() {
    const int owned = VGSInventory::numberOfItem(kShieldItem);
    // Being disabled hides the button whatever the number owned, so a shield in use keeps it off
    // screen.
    if (owned <= 0 || !getEnable()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (count_) count_->setString(std::to_string(owned));
}

void GUIShieldButton::onEnter() {
    QLBBounceButton::onEnter();
    NotificationHub& hub = NotificationHub::shared();
    hub.addObserver(this, notification::QLBGameJumpOff, [this](Ref*) { updateState(); });
    hub.addObserver(this, notification::ShowShieldButton, [this](Ref*) { updateState(); });
    hub.addObserver(this, notification::ZL2ShieldEnded, [this](Ref*) {
        // Must come before updateState, which would hide a button that is still disabled.
        setEnable(true);
        updateState();
    });
    hub.addObserver(this, notification::HideShieldButton, [this](Ref*) { setVisible(false); });
    hub.addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* object) { onClick(object); });
}

void GUIShieldButton::onExit() {
    NotificationHub::shared().removeAllObservers(this);
    QLBBounceButton::onExit();
}

void GUIShieldButton::onClick(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    if (!info || !getEnable()) return;
    const bool teaching = NewTeachingManager::shareInstance()->isBegin();
    // While teaching is under way a click on another button also counts as a click here; otherwise
    // the sender must be this button.
    if (!teaching && info->objectForKey(notification_key::button) != this) return;
    ZLWorld* world = ZLWorld::currentWorld();
    // Without a world the click changes nothing: the button stays enabled and as visible as it
    // was.
    if (!world) return;
    if (teaching) NotificationHub::shared().postNotification(notification::TeachingType1StartGame);
    world->sendEvent("boost-shield");
    setVisible(false);
    // When this runs, 0.1 s later, the line below has disabled the button, so updateState keeps it
    // hidden unless ZL2ShieldEnded arrived in between.
    runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] { updateState(); })}));
    // Further clicks now stop at the getEnable test above, so the event is not sent again until
    // the button is enabled once more.
    setEnable(false);
}

}  // namespace zl
