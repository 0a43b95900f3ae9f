// NativeCallbacks: what each callback of the platform side does in the game. Both bindings
// (the JNI entry points and the desktop side) call these on the main thread, between frames:
// the void callbacks are queued through the MainThreadQueue whatever thread they arrive on,
// and the queries only read. Every callback is traced (kind "platform", "callback").
#pragma once

#include <optional>
#include <string>

namespace zl {

/// The effects of the platform side's callbacks (static operations).
class NativeCallbacks {
public:
    /// Coins credited by the free-coins videos.
    static constexpr int kFreeCoinsReward = 100;
    static constexpr int kAdCoinsReward = 200;

    /// A purchase succeeded (PurchaseHelper::onPurchaseCallback(true, id)).
    static void purchaseSuccess(const std::optional<std::string>& productId);
    /// A purchase failed or was cancelled.
    static void purchaseFailed();
    /// The rating prompt's answer: 1 = never ask again, anything else = not now.
    static void setNotRateAnymore(int answer);
    /// A free-coins video watched from the main menu / the bank: 100 coins.
    static void addEarnedFreecoinsInMainMenu();
    static void addEarnedFreecoinsInBank();
    /// A rewarded video watched elsewhere: 200 coins, and the currency totals refresh.
    static void rewardForAd();
    /// A free-coins video watched from the results screen: that screen adds its coins.
    static void getFreeCoinsByPlayingAd();
    /// The save-me video ended: 1 watched, 2 did not load (AdManager::playFyberAdCallBack).
    static void saveMeByAdTimeShutDown(int kind);
    /// The button pressed in the pending OK/Cancel popup.
    static void nativeShowPopupDialog(int button);
    /// Whether the running scene is the main menu (`status` asks the same).
    static bool isMainMenuSceneOrNot();
    static bool status();
    static bool isResultScoreLayer();
    static bool isBankLayerOrNot();
    /// The current score rounded to the nearest whole number (halves away from zero).
    static long long getCurrentScore();
    /// Ends the engine's main loop.
    static void killThread();
    /// Cloud loading: nothing to load.
    static int nativeLoadFromCloud();
    static void nativeLoadFromCloudCallback(const std::optional<std::string>& first, const std::optional<std::string>& second);
    static void googleConnectFinish();
};

}  // namespace zl
