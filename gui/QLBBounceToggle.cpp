/*
 * Adds an on/off state to the bounce button by overriding activate, which the inherited touch
 * handling calls on a release inside. Initialisation and a bouncing click change only activated_;
 * setBtnActivated also updates the marker.
 */
#include "gui/QLBBounceToggle.h"

namespace zl {

QLBBounceToggle* QLBBounceToggle::createWithNode(Node* visual, const std::string& name) {
    return createAutoreleased<QLBBounceToggle>([&](QLBBounceToggle& t) { return t.initWithNode(visual, name); });
}

bool QLBBounceToggle::initWithNode(Node* visual, const std::string& name) {
    if (!QLBBounceButton::initWithNode(visual, name)) return false;
    activated_ = true;
    return true;
}

Node* QLBBounceToggle::getOnMarker() const {
    Node* visual = getVisualNode();
    if (!visual) return nullptr;
    // Sorting first makes index 1 follow the drawing order, even for children added or reordered
    // since the last frame.
    visual->sortAllChildren();
    return visual->getChildrenCount() > 1 ? visual->getChildren()[1].get() : nullptr;
}

void QLBBounceToggle::setBtnActivated(bool activated) {
    activated_ = activated;
    if (Node* marker = getOnMarker()) marker->setVisible(activated);
}

void QLBBounceToggle::activate() {
    // Flipped before the click is queued, so observers read the new state.
    activated_ = !activated_;
    QLBBounceButton::activate();
}

void QLBBounceToggle::copySettingsTo(QLBBounceButton& target) const {
    QLBBounceButton::copySettingsTo(target);
    // Only the flag is copied; the marker's visibility is not touched here.
    if (auto* toggle = dynamic_cast<QLBBounceToggle*>(&target)) toggle->activated_ = activated_;
}

void QLBToggle::activate() {
    setBtnActivated(!activated_);
    postClickNotification();
}

}  // namespace zl
