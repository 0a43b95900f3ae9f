/*
 * Each screen class registers itself through its own static method, and installing adds the
 * autopilot's choosers after that, so a caller of installAwardScreens() needs no separate
 * registration call.
 */
#include "screens/award/AwardScreens.h"

#include "screens/award/AdventureInfoUI.h"
#include "screens/award/AdventureTaskWidget.h"
#include "screens/award/AwardAutopilot.h"
#include "screens/award/AwardSequence.h"
#include "screens/award/LuckyPrizeList.h"
#include "screens/award/ResultScoreLayer.h"

namespace zl {

void registerAwardScreens() {
    AwardSequence::registerClasses();
    ResultScoreLayer::registerClass();
    AdventureInfoUI::registerClass();
    AdventureTaskWidget::registerClass();
    LuckyPrizeList::registerClass();
}

void installAwardScreens() {
    registerAwardScreens();
    AwardAutopilot::addChoosers();
}

}  // namespace zl
