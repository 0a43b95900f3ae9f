/*
 * Swaps a layout's text item for a digit label owned by the widget, and sets text on either kind
 * of label through one call.
 */
#include "hud/HudLabels.h"

#include "gui/QLBGUILayout.h"
#include "gui/QLBTTFLabel.h"
#include "hud/CharMapLabel.h"

namespace zl::hud_labels {

CharMapLabel* replaceLabel(QLBGUILayout* layout, const std::string& name, Node* widget, float dx,
                           const std::string& text, float digitHeight) {
    Node* label = layout ? layout->nodeNamed(name) : nullptr;
    if (!label) return nullptr;
    const Size size = label->getContentSize();
    const Vec2 at(label->getPositionX() + dx, label->getPositionY() - 0.3f * size.height);
    label->setPosition(at);
    Node* oldParent = label->getParent();
    // The shifted position is in the old parent's space, so it goes through world space into the
    // widget's. This has to happen before removeFromParent, while the old parent can still be used
    // for the conversion; an item directly under the widget needs none.
    const Vec2 inWidget = oldParent && oldParent != widget ? widget->convertToNodeSpace(oldParent->convertToWorldSpace(at)) : at;
    label->removeFromParent();
    CharMapLabel* digits = CharMapLabel::create(text, digitHeight);
    if (!digits) return nullptr;
    digits->setPosition(inWidget);  // the label's place, seen from the widget
    widget->addChild(digits);
    return digits;
}

void setText(Node* label, const std::string& text) {
    if (auto* layoutLabel = dynamic_cast<QLBTTFLabel*>(label)) layoutLabel->setString(text);
    else if (auto* plain = dynamic_cast<TextLabel*>(label)) plain->setString(text);
}

}  // namespace zl::hud_labels
