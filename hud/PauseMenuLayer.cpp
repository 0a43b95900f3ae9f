/*
 * Builds the pause menu from its layout and turns button notifications into going on with the run
 * or going home. Stored flags mark a navigation under way: showing the menu clears them, and play
 * or a confirmed home sets its own. Going home first asks through a popup, whose answer arrives in
 * onPopupCallBack before goHome changes the scene.
 */
#include "hud/PauseMenuLayer.h"

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "bridge/Popup.h"
#include "gui/QLBGUIItem.h"
#include "gui/QLBGUILayout.h"
#include "hud/GUIToasterManager.h"
#include "hud/UiTrace.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TransitionFade.h"
#include "gui/SceneFlow.h"
#include "world/Game.h"

namespace zl {

namespace {
// The setting keys that clearNavigationFlags resets together; a new navigation flag has to be
// added here to be cleared with them.
constexpr const char* kFlags[] = {"PlayButton", "HomeButton", "ExtrasButton"};
bool flag(const char* name) { return SettingsManager::sharedSettingsManager()->getBoolForKey(name); }
}  // namespace

PauseMenuLayer* PauseMenuLayer::create() {
    return createAutoreleased<PauseMenuLayer>([](PauseMenuLayer& l) { return l.init(); });
}

bool PauseMenuLayer::init() {
    if (!QLBModalLayer::init()) return false;
    GuiLayoutDelegate::addSharedAtlases();
    layout_ = QLBGUILayout::create();
    // This layer is passed as the layout's delegate. The nodes looked up below exist only after
    // this call, and a name the layout lacks leaves a null that the setters check for.
    layout_->initWithFile(kLayoutFile, this);
    addChild(layout_.get());
    homeButton_ = layout_->nodeNamed("homebutton");
    extrasButton_ = layout_->nodeNamed("extrasbutton");
    playButton_ = layout_->nodeNamed("play");
    if (Dictionary* items = layout_->getItems()) {
        for (const auto& [name, value] : *items) {
            auto* record = dynamic_cast<QLBGUIItem*>(value.get());
            // This item is found by its ID, not by its name in the layout, so all the records are
            // gone through.
            if (record && record->getID() == "UI_SKIP_ADVENTURES_IN_STORE") skipInStore_ = record->getNode();
        }
    }
    // The current adventure's panel, in its pause form, when the adventures' screens are there.
    if (auto* panel = dynamic_cast<Node*>(ObjFromName::Create("AdventureInfoUI")); panel && panel->init()) {
        // Reached only when the factory makes a node of that name and its init succeeds. Otherwise
        // missionPanel_ stays null and the menu works without the panel.
        missionPanel_ = panel;
        addChild(panel);
    }
    return true;
}

void PauseMenuLayer::setHomeButtonVisible(bool visible) {
    if (homeButton_) homeButton_->setVisible(visible);
    if (extrasButton_) extrasButton_->setVisible(visible);
}

void PauseMenuLayer::setPlayButtonVisible(bool visible) {
    if (playButton_) playButton_->setVisible(visible);
}

void PauseMenuLayer::pauseAdventureInfo() {
    // Stops the timers and actions of the panel node itself; the menu's own go on.
    if (missionPanel_) missionPanel_->pauseSchedulerAndActions();
}

void PauseMenuLayer::clearNavigationFlags() {
    for (const char* name : kFlags) SettingsManager::sharedSettingsManager()->setBoolForKey(name, false);
}

void PauseMenuLayer::onShowLayer() {
    // A new pause: no navigation from an earlier one is still under way.
    clearNavigationFlags();
    QLBModalLayer::onShowLayer();
    if (layout_) ui_trace::record(kLayoutFile, "show");
}

void PauseMenuLayer::onHideLayer() {
    QLBModalLayer::onHideLayer();
    if (layout_ && getParent()) ui_trace::record(kLayoutFile, "hide");
}

// The item's node is the button itself or holds it.
bool PauseMenuLayer::isItemButton(Ref* button, const char* item) const {
    Node* node = layout_ ? layout_->nodeNamed(item) : nullptr;
    auto* clicked = dynamic_cast<Node*>(button);
    return node && clicked && (clicked == node || clicked->getParent() == node);
}

void PauseMenuLayer::handleButtonWithNotification(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    const String* name = info ? info->valueForKey(notification_key::buttonName) : nullptr;
    if (!name) return;
    Ref* button = info->objectForKey(notification_key::button);
    // The name alone is not enough, since a button elsewhere could also be called "play"; the
    // sender must belong to this layout.
    if (name->text() == "play" && isItemButton(button, "play")) {
        // With another navigation marked, the press only clears the flags and does nothing else.
        // If "HomeButton" is set, the first press on play resets it and the second one resumes.
        if (flag("HomeButton") || flag("ExtrasButton")) return clearNavigationFlags();
        SettingsManager::sharedSettingsManager()->setBoolForKey("PlayButton", true);
        setVisible(false);
        // Over a run the game counts down and goes on; pushed over another screen, the menu
        // goes back to it.
        if (!dynamic_cast<Game*>(getParent())) SceneFlow::popScreen();
    } else if (name->text() == "home" && isItemButton(button, "homebutton")) {
        if (flag("PlayButton") || flag("ExtrasButton")) return clearNavigationFlags();
        // Nothing is left or flagged yet: the choice comes back through onPopupCallBack.
        Popup::showOkCancelPopupWithDelegate("Warning", kHomeWarning, "OK", "Cancel", this);
    }
}

void PauseMenuLayer::onPopupCallBack(int button) {
    // Only answer 1 gives up the run; with another one the menu stays as it was.
    if (button != 1) return;
    SettingsManager::sharedSettingsManager()->setBoolForKey("HomeButton", true);
    GUIToasterManager* toasts = GUIToasterManager::instance();
    // The toaster is shared with the other screens, so a pause or suppression set during the run
    // is lifted here, or it would carry over to the main menu.
    toasts->setSupressNotifications(false);
    toasts->setPaused(false);
    toasts->setVisible(true);
    goHome();
}

// The run is given up without a game over: its coins are not banked.
void PauseMenuLayer::goHome() {
    ui_trace::record("home", "start");
    // Three steps, each tried when the one before fails: fade to a main menu scene made here, let
    // the scene flow find its own way, and at last end the program's scene loop.
    if (Scene* menu = SceneFlow::makeScene(SceneFlow::kMainMenu))
        SceneManager::shared().replaceScene(TransitionFade::create(kHomeFade, menu, Color3B{6, 129, 213}));
    else if (!SceneFlow::goToMainMenu(kHomeFade))  // no menu: the flow steps around it
        SceneManager::shared().end();
}

}  // namespace zl
