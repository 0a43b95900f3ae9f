/*
 * Forwards each game-service request to the current bridge after recording it in the platform
 * trace. It keeps no state and caches no answer, so every query asks the bridge again. Since
 * PlatformBridge::current() installs the desktop side when nothing is installed, these calls need
 * no set-up beforehand.
 */
#include "bridge/GoogleManager.h"

#include "bridge/PlatformBridge.h"
#include "bridge/PlatformTrace.h"

namespace zl {

void GoogleManager::loginInGoogle() {
    platform_trace::call("loginInGoogle");
    PlatformBridge::current().loginInGoogle();
}

void GoogleManager::initGoogleInBilling() {
    platform_trace::call("initGoogleInBilling");
    PlatformBridge::current().initGoogleInBilling();
}

void GoogleManager::showGoogleAchievements() {
    platform_trace::call("showGoogleAchievements");
    PlatformBridge::current().showGoogleAchievements();
}

// The index is passed on as given; keeping it in range is up to the caller.
void GoogleManager::unlockGoogleAchievement(int index) {
    platform_trace::call("unlockGoogleAchievement", index);
    PlatformBridge::current().unlockGoogleAchievement(index);
}

void GoogleManager::showGoogleLeaderboard() {
    platform_trace::call("showGoogleLeaderboard");
    PlatformBridge::current().showGoogleLeaderboard();
}

void GoogleManager::submitScoreAndShowLeaderboard() {
    platform_trace::call("submitScoreAndShowLeaderboard");
    PlatformBridge::current().submitScoreAndShowLeaderboard();
}

bool GoogleManager::isGooglePlayServicesAvailable() {
    platform_trace::call("isGooglePlayServicesAvailable");
    return PlatformBridge::current().isGooglePlayServicesAvailable();
}

// Also reached from the store, whose platform adapter in PlatformBridge.cpp calls this rather than
// the bridge, so that its queries are traced too.
bool GoogleManager::purchaseAvailable() {
    platform_trace::call("purchaseAvailable");
    return PlatformBridge::current().purchaseAvailable();
}

}  // namespace zl
