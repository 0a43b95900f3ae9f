/*
 * Holds a table from layout file name to a function that names the next button to tap on that
 * layout. makeChoosers() fills it, choosers() keeps the one copy, and addChoosers() passes the
 * entries to ScreenAutopilot. Some choosers answer at once; others look at the owning screen's
 * state or at running actions first.
 */
#include "screens/award/AwardAutopilot.h"

#include "gui/QLBGUILayout.h"
#include "screens/award/AdventureInfoUI.h"
#include "screens/award/AwardScreen.h"
#include "screens/award/AwardSequence.h"
#include "screens/award/CollectableUnlockedWidget.h"
#include "screens/award/HighScorePopup.h"
#include "screens/award/LuckyBoxLayer.h"
#include "screens/award/LuckyPrizeList.h"
#include "screens/award/ResultScoreLayer.h"

namespace zl {

namespace {

// The named item has finished its entrance (a slide, a celebration).
bool settled(Node* layout, const char* name) {
    // An item that is not there counts as settled, so the autopilot does not wait forever for it.
    Node* node = AwardScreen::findNode(dynamic_cast<QLBGUILayout*>(layout), name);
    return !node || node->numberOfRunningActions() == 0;
}

// The screen a layout belongs to: its parent.
template <class Screen>
Screen* screenOf(Node* layout) {
    return layout ? dynamic_cast<Screen*>(layout->getParent()) : nullptr;
}

std::string chooseOnLuckyBox(Node* layout) {
    LuckyBoxLayer* box = screenOf<LuckyBoxLayer>(layout);
    if (!box) return {};
    if (box->getState() == LuckyBoxLayer::kClosed) return "luckyboxbutton";
    // A player looks at the prize before going on.
    return box->isPrizePictureShown() || box->couldNotOpen() ? "ok" : "";
}

std::string chooseOnEgg(Node* layout) {
    CollectableUnlockedWidget* egg = screenOf<CollectableUnlockedWidget>(layout);
    if (!egg) return {};
    // In every state but kCreature the answer is the egg itself, so it is tapped again and again
    // until the creature is out.
    return egg->getState() == CollectableUnlockedWidget::kCreature ? "ok" : "prize";
}

std::map<std::string, ScreenAutopilot::Chooser> makeChoosers() {
    std::map<std::string, ScreenAutopilot::Chooser> c;
    c[HighScorePopup::kLayout] = [](Node*) { return std::string("ok"); };
    c[LuckyBoxLayer::kLayout] = chooseOnLuckyBox;
    c[CollectableUnlockedWidget::kLayout] = chooseOnEgg;
    // This constant has no file extension, but the table's keys are file names, so it is added
    // here.
    c[std::string(AwardSequence::kMissionCompleteLayout) + ".json"] = [](Node* layout) {
        return std::string(settled(layout, "multipliertext") ? "ok" : "");
    };
    // The third card sets off last, so once it rests the other two are in place.
    c[AdventureInfoUI::kLayout] = [](Node* layout) { return std::string(settled(layout, "adventurebox03") ? "ok" : ""); };
    c[ResultScoreLayer::kLayout] = [](Node*) { return std::string("ok"); };
    c[LuckyPrizeList::kLayout] = [](Node*) { return std::string("close"); };
    return c;
}

}  // namespace

const std::map<std::string, ScreenAutopilot::Chooser>& AwardAutopilot::choosers() {
    static const std::map<std::string, ScreenAutopilot::Chooser> all = makeChoosers();
    return all;
}

void AwardAutopilot::addChoosers() {
    for (const auto& [layout, chooser] : choosers()) ScreenAutopilot::add(layout, chooser);
}

}  // namespace zl
