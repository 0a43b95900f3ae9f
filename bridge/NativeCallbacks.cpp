/*
 * Carries the platform side's callbacks into the game, recording each in the trace before acting
 * on it. Purchase results go to PurchaseHelper, coin rewards and cloud data to VGSInventory, and
 * video and popup outcomes to AdManager and Popup. Questions about the running scene and the score
 * are answered through BridgeHooks, so this code needs no knowledge of the scenes themselves.
 */
#include "bridge/NativeCallbacks.h"

#include <cmath>

#include "bridge/AdManager.h"
#include "bridge/BridgeHooks.h"
#include "bridge/PlatformTrace.h"
#include "bridge/Popup.h"
#include "bridge/Rate.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/PurchaseHelper.h"
#include "goods/VGSInventory.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {
// Calling an empty std::function throws, so a hook not yet installed counts as false.
bool ask(const std::function<bool()>& hook) { return hook ? hook() : false; }
}  // namespace

void NativeCallbacks::purchaseSuccess(const std::optional<std::string>& productId) {
    platform_trace::callback("purchaseSuccess", productId.value_or(""));
    // A missing id becomes an empty string here and in the trace; the purchase is still reported
    // as a success.
    PurchaseHelper::instance()->onPurchaseCallback(true, productId.value_or(""));
}

void NativeCallbacks::purchaseFailed() {
    platform_trace::callback("purchaseFailed");
    PurchaseHelper::instance()->onPurchaseCallback(false, "");
}

void NativeCallbacks::setNotRateAnymore(int answer) {
    platform_trace::callback("setNotRateAnymore", answer);
    // Only 1 gives true; 0, 2 or a negative answer all give false.
    Rate::getInstance()->setRateAnyMore(answer == 1);
}

void NativeCallbacks::addEarnedFreecoinsInMainMenu() {
    platform_trace::callback("addEarnedFreecoinsInMainMenu");
    VGSInventory::modifyCurrency(goods::kCoins, kFreeCoinsReward);
}

void NativeCallbacks::addEarnedFreecoinsInBank() {
    platform_trace::callback("addEarnedFreecoinsInBank");
    VGSInventory::modifyCurrency(goods::kCoins, kFreeCoinsReward);
}

void NativeCallbacks::rewardForAd() {
    platform_trace::callback("rewardForAd");
    VGSInventory::modifyCurrency(goods::kCoins, kAdCoinsReward);
    // Runs after the coins are credited, so totals read by the refresh already include them.
    // Without the hook the coins are still added.
    if (auto& refresh = BridgeHooks::shared().refreshCurrencyTotals) refresh();
}

void NativeCallbacks::getFreeCoinsByPlayingAd() {
    platform_trace::callback("getFreeCoinsByPlayingAd");
    // Nothing is credited here: the hook's owner adds the coins, so without a hook only the log
    // line remains.
    if (auto& refresh = BridgeHooks::shared().refreshResultScreen) refresh();
    else log("Platform: free coins from a video, but no results screen is there to add them");
}

void NativeCallbacks::saveMeByAdTimeShutDown(int kind) {
    platform_trace::callback("saveMeByAdTimeShutDown", kind);
    AdManager::getInstance()->playFyberAdCallBack(kind);
}

void NativeCallbacks::nativeShowPopupDialog(int button) {
    platform_trace::callback("nativeShowPopupDialog", button);
    Popup::answerPendingPopup(button);
}

bool NativeCallbacks::isMainMenuSceneOrNot() {
    platform_trace::callback("isMainMenuSceneOrNot");
    return ask(BridgeHooks::shared().isMainMenuScene);
}

bool NativeCallbacks::status() {
    platform_trace::callback("status");
    return ask(BridgeHooks::shared().isMainMenuScene);
}

bool NativeCallbacks::isResultScoreLayer() {
    platform_trace::callback("isResultScoreLayer");
    return ask(BridgeHooks::shared().isResultScene);
}

bool NativeCallbacks::isBankLayerOrNot() {
    platform_trace::callback("isBankLayerOrNot");
    return ask(BridgeHooks::shared().isBankScene);
}

long long NativeCallbacks::getCurrentScore() {
    platform_trace::callback("getCurrentScore");
    const auto& score = BridgeHooks::shared().currentScore;
    // Without a hook the score is 0. Otherwise 12.4 gives 12 and 12.5 gives 13.
    return score ? std::llround(score()) : 0;
}

void NativeCallbacks::killThread() {
    platform_trace::callback("killThread");
    // An installed hook replaces the default ending; the two never both run.
    if (auto& end = BridgeHooks::shared().endMainLoop) end();
    else SceneManager::shared().end();
}

int NativeCallbacks::nativeLoadFromCloud() {
    platform_trace::callback("nativeLoadFromCloud");
    return 0;
}

void NativeCallbacks::nativeLoadFromCloudCallback(const std::optional<std::string>& first, const std::optional<std::string>& second) {
    platform_trace::callback("nativeLoadFromCloudCallback");
    // A missing string is passed as null, which keeps it distinct from an empty one. The pointers
    // refer to the caller's strings and hold only as long as those do.
    VGSInventory::deserializeFromCloud(true, first ? first->c_str() : nullptr, second ? second->c_str() : nullptr);
}

void NativeCallbacks::googleConnectFinish() {
    platform_trace::callback("googleConnectFinish");
    // Reaches the same inventory call as the cloud callback above, but with false and no data.
    VGSInventory::deserializeFromCloud(false, nullptr, nullptr);
}

}  // namespace zl
