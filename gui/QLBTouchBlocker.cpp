/*
 * Registers a rectangular node for touches while it is on stage and claims those that start within
 * it.
 */
#include "gui/QLBTouchBlocker.h"

#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"

namespace zl {

QLBTouchBlocker* QLBTouchBlocker::create() {
    return createAutoreleased<QLBTouchBlocker>([](QLBTouchBlocker& blocker) { return blocker.init(); });
}

bool QLBTouchBlocker::ccTouchBegan(Touch* touch) {
    // A hidden ancestor hides this node without changing its own flag, so the whole parent chain
    // is checked.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    const Vec2 a = convertToWorldSpace({0, 0});
    const Vec2 b = convertToWorldSpace({getContentSize().width, getContentSize().height});
    // Mirroring can swap the corners: x from 200 to 50 still gives left 50, width 150.
    const Rect world(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    return world.containsPoint(touch->getLocation());
}

void QLBTouchBlocker::onEnter() {
    TouchDispatcher::shared().addTargetedDelegate(this, kTouchPriority, true);
    Node::onEnter();
}

void QLBTouchBlocker::onExit() {
    TouchDispatcher::shared().removeDelegate(this);
    Node::onExit();
}

}  // namespace zl
