/*
 * Listens for button clicks while the layout is on screen and pushes the extras scene when its own
 * button was hit. The click handler filters by name and parent, then checks the shared navigation
 * flags, and only then builds the scene. The flag for this navigation is set after the scene has
 * initialised and before it is pushed.
 */
#include "gui/GUIExtrasButton.h"

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace zl {

// The observer's callback captures a bare this, so no registration may outlive the object, even if
// onExit did not run.
GUIExtrasButton::~GUIExtrasButton() { NotificationHub::shared().removeAllObservers(this); }

void GUIExtrasButton::onEnter() {
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked,
                                          [this](Ref* object) { handleButtonWithNotification(object); });
    QLBGUILayout::onEnter();
}

void GUIExtrasButton::onExit() {
    NotificationHub::shared().removeObserver(this, notification::QLBBounceButtonClicked);
    QLBGUILayout::onExit();
}

void GUIExtrasButton::handleButtonWithNotification(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    if (!info || info->valueForKey(notification_key::buttonName)->text() != "extras") return;
    auto* button = dynamic_cast<Node*>(info->objectForKey(notification_key::button));
    // Clicks are announced by name to all observers, so a button called "extras" in another layout
    // arrives here too; only a direct child counts.
    if (!button || button->getParent() != this) return;

    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    if (settings->getBoolForKey("HomeButton") || settings->getBoolForKey("PlayButton")) {
        // Another navigation from the pause menu is already under way.
        settings->setBoolForKey("HomeButton", false);
        settings->setBoolForKey("PlayButton", false);
        settings->setBoolForKey("ExtrasButton", false);
        return;
    }
    // The scene comes first: without one, no flag may be left set to block later navigations.
    auto* scene = dynamic_cast<Scene*>(ObjFromName::Create(kExtrasSceneClass));
    // An unknown class and a class that is not a Scene both end up as null here.
    if (!scene || !scene->init()) {
        log("GUIExtrasButton: there is no scene class %s to push", kExtrasSceneClass);
        return;
    }
    settings->setBoolForKey("ExtrasButton", true);
    SceneManager::shared().pushScene(scene);
}

}  // namespace zl
