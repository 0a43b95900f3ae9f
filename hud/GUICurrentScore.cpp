/*
 * Replaces two layout labels with digit labels at init and, between onEnter and onExit, copies the
 * score keeper's values into them each frame. A null label is skipped without holding up the other
 * one.
 */
#include "hud/GUICurrentScore.h"

#include <cmath>

#include "hud/CharMapLabel.h"
#include "hud/HudLabels.h"
#include "progress/PlayerScore.h"

namespace zl {

bool GUICurrentScore::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                QLBGUILoadLayoutDelegate* delegate) {
    const bool done = LayoutItemNode::initWithQLBGUIDescription(item, layout, delegate, true);
    score_ = hud_labels::replaceLabel(layout, "text-current-score", this, -33, "0", kScoreDigits);
    multiplier_ = hud_labels::replaceLabel(layout, "text-multiplier", this, -10, "8", kMultiplierDigits);
    return done;
}

void GUICurrentScore::setCurrentScore(CharMapLabel* label) { score_ = label; }
void GUICurrentScore::setCurrentMultiplier(CharMapLabel* label) { multiplier_ = label; }

void GUICurrentScore::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void GUICurrentScore::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void GUICurrentScore::update(float) {
    PlayerScore* score = PlayerScore::instance();
    // llround goes to the nearest whole number, with halves away from zero: 1234.5 shows as 1235.
    if (score_) score_->setString(std::to_string(std::llround(score->getCurrentScore())));
    if (multiplier_) {
        const long long shown = std::llround(score->getCurrentMultiplier());
        multiplier_->setString(std::to_string(shown));
        // The test uses the rounded value, so 99.6 shows as a squeezed 100 and 99.4 as 99 at full
        // width. Setting 1 in the other case restores the width after the multiplier drops.
        multiplier_->setTextScaleX(shown >= 100 ? kWideMultiplierScale : 1.0f);
    }
}

}  // namespace zl
