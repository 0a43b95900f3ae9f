/*
 * Ties a popup's button click observer to its visibility and to its time on stage. setVisible
 * switches the observer when visibility changes, while onEnter and onExit switch it for a layer
 * that is already visible. ZLModalLayer adds the entry slide on top of this.
 */
#include "gui/QLBModalLayer.h"

#include "app/NotificationNames.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"

namespace zl {

QLBModalLayer* QLBModalLayer::create() {
    return createAutoreleased<QLBModalLayer>([](QLBModalLayer& layer) { return layer.init(); });
}

// The registered callback captures `this`, so it must not outlive the layer.
QLBModalLayer::~QLBModalLayer() { NotificationHub::shared().removeObserver(this, notification::QLBBounceButtonClicked); }

bool QLBModalLayer::init() { return QLBScene::init(); }

void QLBModalLayer::onShowLayer() { enableUserInteraction(); }

void QLBModalLayer::onHideLayer() { disableUserInteraction(); }

void QLBModalLayer::enableUserInteraction() {
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked,
                                          [this](Ref* object) { handleButtonWithNotification(object); });
}

void QLBModalLayer::disableUserInteraction() {
    NotificationHub::shared().removeObserver(this, notification::QLBBounceButtonClicked);
}

void QLBModalLayer::setVisible(bool visible) {
    // The old state is compared before the base class stores the new one; setting the same
    // visibility again calls neither hook.
    if (isVisible() && !visible) onHideLayer();
    else if (!isVisible() && visible) onShowLayer();
    QLBScene::setVisible(visible);
}

void QLBModalLayer::onEnter() {
    QLBScene::onEnter();
    if (isVisible()) enableUserInteraction();
}

void QLBModalLayer::onExit() {
    // Removes the observer directly, whether or not the layer is visible and whatever an override
    // of disableUserInteraction does.
    NotificationHub::shared().removeObserver(this, notification::QLBBounceButtonClicked);
    if (isVisible()) disableUserInteraction();
    QLBScene::onExit();
}

ZLModalLayer* ZLModalLayer::create() {
    return createAutoreleased<ZLModalLayer>([](ZLModalLayer& layer) { return layer.init(); });
}

void ZLModalLayer::addToParent(Node* parent, ZLModalLayerDelegate* delegate) {
    // Stored before the parent check, so the delegate is replaced even when a null parent ends the
    // call.
    delegate_ = delegate;
    if (!parent) return;
    parent->addChild(this);
    // Placed before the slide starts, since MoveTo begins from the current position: with a window
    // 320 high the layer travels from (0, -320) to (0, 0).
    setPosition({0, -SceneManager::shared().getWinSize().height});
    runAction(Sequence::create({CallFunc::create([this] { startAction(); }),
                                EaseElasticOut::create(MoveTo::create(kSlideDuration, {0, 0}), kSlidePeriod),
                                CallFunc::create([this] { endAction(); })}));
}

}  // namespace zl
