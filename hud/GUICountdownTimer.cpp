/*
 * Wraps a text label, built from the widget's own layout item, in a node that takes over the
 * label's size and position.
 */
#include "hud/GUICountdownTimer.h"

#include "gui/QLBTTFLabel.h"

namespace zl {

bool GUICountdownTimer::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                  QLBGUILoadLayoutDelegate* delegate) {
    if (!Node::init()) return false;
    auto* label = static_cast<QLBTTFLabel*>(QLBTTFLabel::createQLBTTFLabel());
    label->initWithQLBGUIDescription(item, layout, delegate);
    label_ = label;
    setPosition(label->getPosition());
    const Size size = label->getContentSize();
    setContentSize(size);
    // The layout position now belongs to the outer node, so the label moves to the middle of the
    // box, (40, 10) for a size of 80 x 20; keeping its old position would apply that offset twice.
    label->setPosition(Vec2(size.width / 2, size.height / 2));
    addChild(label);
    return true;
}

void GUICountdownTimer::onEnter() {
    Node::onEnter();
    schedule(&GUICountdownTimer::tick, 1.0f);
}

void GUICountdownTimer::onExit() {
    unschedule(&GUICountdownTimer::tick);
    Node::onExit();
}

}  // namespace zl
