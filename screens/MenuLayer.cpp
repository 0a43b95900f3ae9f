/*
 * Switches a menu layer's visibility, scale and shown flag together, keeping them consistent.
 */
#include "screens/MenuLayer.h"

namespace zl {

void MenuLayer::showLayer() {
    setVisible(true);
    setScale(1);
    shown_ = true;
}

void MenuLayer::hideLayer() {
    setVisible(false);
    setScale(kHiddenScale);
    shown_ = false;
}

}  // namespace zl
