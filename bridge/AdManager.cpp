/*
 * Passes ad requests on to the current platform bridge, tracing each one first, and acts on how a
 * save-me video ended. That outcome comes back through NativeCallbacks::saveMeByAdTimeShutDown. A
 * watched video continues the run through the hooks, while one that did not load opens a popup,
 * whose answer returns to onPopupCallBack and is turned into two notifications.
 */
#include "bridge/AdManager.h"

#include "app/NotificationNames.h"
#include "bridge/BridgeHooks.h"
#include "bridge/PlatformBridge.h"
#include "bridge/PlatformTrace.h"
#include "bridge/Popup.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"

namespace zl {

AdManager* AdManager::getInstance() {
    static AdManager* manager = new AdManager();  // never destroyed
    return manager;
}

void AdManager::checkFyberCanPlayAd() {
    platform_trace::call("checkFyberCanPlayAd");
    PlatformBridge::current().checkFyberCanPlayAd();
}

bool AdManager::isReadyFyberAd() {
    platform_trace::call("isReadyFyberAd");
    return PlatformBridge::current().isReadyFyberAd();
}

void AdManager::playFyberAd(int kind) {
    platform_trace::call("playFyberAd", kind);
    PlatformBridge::current().playFyberAd(kind);
}

void AdManager::playCharboostAd() {
    // Traced under the bridge's method name, which is shorter than this method's own.
    platform_trace::call("playCharboost");
    PlatformBridge::current().playCharboost();
}

void AdManager::playFyberAdCallBack(int kind) {
    // Any kind other than the two tested here is ignored.
    if (kind == kVideoWatched) {
        const BridgeHooks& hooks = BridgeHooks::shared();
        // Calling an empty std::function throws, so both hooks are tested before use. The scene
        // check drops an outcome that arrives when the game scene is no longer running.
        if (hooks.isGameScene && hooks.isGameScene() && hooks.playAfterAd) hooks.playAfterAd(1);
    } else if (kind == kVideoNotLoaded) {
        // The singleton is never destroyed, so the delegate pointer stays valid however long the
        // popup waits.
        Popup::showOkCancelPopupWithDelegate("Warning", "Oops! The video isn't loading... do you want to use gems instead?",
                                             "OK", "Cancel", this);
    }
}

void AdManager::onPopupCallBack(int button) {
    if (button != 1) return;
    NotificationHub& hub = NotificationHub::shared();
    RefPtr<Dictionary> stop = RefPtr<Dictionary>::adopt(new Dictionary());
    stop->setString(notification::stopSaveMeAction, notification_key::notificationName);
    // Posted before the prompt below, so the old offer is told to stop before the new one is
    // triggered.
    hub.postNotification(notification::stopSaveMeAction, stop.get());

    RefPtr<Dictionary> timing = RefPtr<Dictionary>::adopt(new Dictionary());
    // The times travel as text with six decimals: 0.5 becomes "0.500000" and 2.0 becomes
    // "2.000000".
    timing->setString(formatString("%f", 0.5), notification_key::inTime);
    timing->setString(formatString("%f", 0.5), notification_key::outTime);
    timing->setString(formatString("%f", 2.0), notification_key::duration);
    RefPtr<Dictionary> prompt = RefPtr<Dictionary>::adopt(new Dictionary());
    prompt->setString(notification::triggerSaveStarPrompt, notification_key::notificationName);
    prompt->setObject(timing.get(), notification_key::userInfo);
    hub.postNotification(notification::triggerSaveStarPrompt, prompt.get());
}

}  // namespace zl
