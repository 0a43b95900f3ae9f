/*
 * Swaps a layout label for a digit label at init, then polls the score keeper each frame between
 * onEnter and onExit and passes the count on as text.
 */
#include "hud/GUICoinsCollected.h"

#include "hud/CharMapLabel.h"
#include "hud/HudLabels.h"
#include "progress/PlayerScore.h"

namespace zl {

bool GUICoinsCollected::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                  QLBGUILoadLayoutDelegate* delegate) {
    const bool done = LayoutItemNode::initWithQLBGUIDescription(item, layout, delegate, true);
    coins_ = hud_labels::replaceLabel(layout, "text-coins-collected", this, -33, "0", kDigits);
    return done;
}

void GUICoinsCollected::setCoinsCollected(CharMapLabel* label) { coins_ = label; }

void GUICoinsCollected::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void GUICoinsCollected::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void GUICoinsCollected::update(float) {
    // CharMapLabel::setString drops an equal string, so while the count stands still a frame costs
    // a conversion and a comparison.
    if (coins_) coins_->setString(std::to_string(PlayerScore::instance()->getCoinsCollected()));
}

}  // namespace zl
