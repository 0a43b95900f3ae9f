/*
 * Finds its bar in the layout at init, then each frame reads two global variables and turns their
 * ratio into the bar's progress.
 */
#include "hud/GUIMegaMeter.h"

#include <algorithm>

#include "app/Globals.h"
#include "gui/ProgressBar.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/String.h"

namespace zl {

namespace {
float globalNumber(const char* name) {
    const String* value = Globals::sharedInstance()->getValueOfVariable(name);
    // An unset variable reads as 0; for the maximum, that leads fillFor to the floor.
    return value ? value->floatValue() : 0.0f;
}
}  // namespace

bool GUIMegaMeter::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                             QLBGUILoadLayoutDelegate* delegate) {
    const bool done = LayoutItemNode::initWithQLBGUIDescription(item, layout, delegate, true);
    if (layout) {
        fill_ = dynamic_cast<ProgressBar*>(layout->nodeNamed("megafill"));
        burst_ = layout->nodeNamed("megamodeburst");
    }
    if (fill_) fill_->setProgress(kFloor);
    return done;
}

float GUIMegaMeter::fillFor(float count, float max) {
    // Guards the division below; in this negated form a NaN maximum also returns the floor.
    if (!(max > 0)) return kFloor;
    // 5 tokens of 10 give 0.16 + 0.5 * 0.84 = 0.58. The clamp holds 12 of 10 at a full bar and a
    // negative count at the floor.
    return kFloor + std::clamp(count, 0.0f, max) / max * (1 - kFloor);
}

void GUIMegaMeter::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void GUIMegaMeter::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void GUIMegaMeter::update(float) {
    if (fill_) fill_->setProgress(fillFor(globalNumber("fever-mode-token-count"), globalNumber("fever-mode-token-max")));
}

}  // namespace zl
