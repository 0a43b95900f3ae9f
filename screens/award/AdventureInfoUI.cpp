/*
 * Shows the current mission's tasks and closes on "ok". initWithDelegate() picks one of two
 * layouts and fills it from the settings, the inventory and the adventures;
 * useRewardSequenceLook() restyles that same layout, so it has to come after a successful init.
 * onEnter() and onExit() add and remove the click observer, and onButton() decides how the screen
 * closes.
 */
#include "screens/award/AdventureInfoUI.h"

#include <cstdio>

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInventory.h"
#include "gui/ObjFromName.h"
#include "gui/SceneFlow.h"
#include "gui/QLBLocalizedString.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"
#include "progress/Adventures.h"
#include "screens/award/AdventureTaskWidget.h"
#include "screens/award/AwardDelegate.h"

namespace zl {

namespace {

// Index 1 gives "adventurebox01". The buffer holds the 12 letters, up to three digits and the
// closing zero.
std::string boxName(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "adventurebox%02d", index);
    return name;
}

}  // namespace

AdventureInfoUI* AdventureInfoUI::create(AwardDelegate* delegate) {
    return createAutoreleased<AdventureInfoUI>([delegate](AdventureInfoUI& ui) { return ui.initWithDelegate(delegate); });
}

void AdventureInfoUI::registerClass() {
    ObjFromName::Register("AdventureInfoUI", &ObjFromName::newAutoreleased<AdventureInfoUI>);
}

std::string AdventureInfoUI::multiplierText() {
    const int count = VGSInventory::numberOfItem(goods::kScoreMultiplier);
    // A count of 2 shows "x3" and 5 shows "x6", while 0 and 1 both show "x2".
    return "x" + std::to_string(count >= 2 ? count + 1 : 2);
}

bool AdventureInfoUI::initWithDelegate(AwardDelegate* delegate) {
    if (!QLBScene::init()) return false;
    delegate_ = delegate;
    setContentSize(SceneManager::shared().getWinSize());
    // The choice is made once and kept, so onEnter() and onExit() trace the same name even if the
    // setting changes in between.
    layoutFile_ = SettingsManager::sharedSettingsManager()->getBoolForKey("IsInGame") ? kPauseLayout : kLayout;
    QLBGUILayout* layout = loadScreenLayout(layoutFile_, this);
    if (!layout) return false;
    // Boxes count from 1 and tasks from 0, so "adventurebox03" shows task 2. A box the layout
    // lacks is passed over.
    for (int i = 1; i <= 3; ++i)
        if (auto* widget = dynamic_cast<AdventureTaskWidget*>(findNode(layout, boxName(i)))) widget->setTaskIndex(i - 1);
    setText(layout, "UI_SCORE_MULTIPLIER", multiplierText());
    const bool allDone = Adventures::sharedInstance()->currentMission() == nullptr;
    setShown(layout, "adventures-all-completed-award", allDone);
    if (allDone) {
        setShown(layout, "UI_SKIP_ADVENTURES_IN_STORE", false);
        setShown(layout, "nextreward", false);
        setText(layout, "UI_ADVENTURES_DESCRIPTION",
                QLBLocalizedString::localizedStringForKey("UI_ADVENTURES_COMPLETE_SUBTITLE", ""));
    }
    return true;
}

void AdventureInfoUI::useRewardSequenceLook(bool showTiles) {
    QLBGUILayout* layout = screenLayout();
    setShown(layout, "bg-screenshot", false);
    setShown(layout, "bg-hexagon-tile", showTiles);
    setText(layout, "UI_ADVENTURES_DESCRIPTION",
            QLBLocalizedString::localizedStringForKey("UI_ADVENTURE_SET_UNLOCKED", "NEW ADVENTRUES SET UNLOCKED!"));
    const float width = SceneManager::shared().getWinSize().width;
    for (int i = 1; i <= 3; ++i) {
        Node* widget = findNode(layout, boxName(i));
        if (!widget) continue;
        // The card's place must be read before it is moved one window width to the left, because
        // MoveTo needs it as the goal. A second call during the slide would take a halfway point
        // for the place. The cards set off at 0, 0.15 and 0.3 seconds, so the last one arrives
        // after 0.6.
        const Vec2 place = widget->getPosition();
        widget->setPosition({place.x - width, place.y});
        widget->runAction(Sequence::create({DelayTime::create((i - 1) * kSlideStagger),
                                            EaseExponentialOut::create(MoveTo::create(kSlideSeconds, place))}));
    }
}

void AdventureInfoUI::onEnter() {
    QLBScene::onEnter();
    traceScreen(layoutFile_, true);
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* o) { onButton(o); });
}

void AdventureInfoUI::onExit() {
    NotificationHub::shared().removeObserver(this, notification::QLBBounceButtonClicked);
    traceScreen(layoutFile_, false);
    QLBScene::onExit();
}

void AdventureInfoUI::onButton(Ref* object) {
    if (clickedButtonIn(object, screenLayout()) != "ok") return;
    // Unhooked before closing, so a second tap cannot close the screen twice.
    NotificationHub::shared().removeObserver(this, notification::QLBBounceButtonClicked);
    // Closing may drop the last reference to this object while the method is still running.
    keepForThisFrame(this);
    // A delegate takes precedence and does the closing itself. Without one, the overview is popped
    // if it is the running scene and otherwise merely hidden.
    if (delegate_) delegate_->onClosed(this);
    else if (SceneManager::shared().getRunningScene() == this) SceneFlow::popScreen();
    else setVisible(false);  // a panel inside another screen
}

}  // namespace zl
