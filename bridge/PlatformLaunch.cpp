/*
 * Brings up the platform services in a fixed order at launch, once registered as the application's
 * launch step.
 */
#include "bridge/PlatformLaunch.h"

#include "app/GameApplication.h"
#include "bridge/AdManager.h"
#include "bridge/GoogleManager.h"
#include "bridge/PlatformBridge.h"
#include "bridge/Rate.h"

namespace zl {

void startPlatformSide() {
    // Called for its side effect: it installs the desktop side if no bridge is set.
    PlatformBridge::current();
    Rate::getInstance()->initData();
    GoogleManager::loginInGoogle();
    AdManager::getInstance()->checkFyberCanPlayAd();
}

void installPlatformLaunchStep() { GameApplication::setPlatformServicesStep(&startPlatformSide); }

}  // namespace zl
