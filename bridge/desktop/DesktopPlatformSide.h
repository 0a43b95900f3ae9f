// DesktopPlatformSide: the platform side of the desktop game, used unless another bridge is
// installed. It stands in for every platform service locally:
//   - the store answers a purchase after a few frames with the configured outcome (success
//     unless a tester chose failure or cancellation), and gives prices only when some are
//     configured (otherwise the store reports itself unavailable and fixed prices are shown);
//   - rewarded and interstitial videos are a short placeholder window, or seen at once without
//     a window; "not ready" can be configured;
//   - the rating prompt and popups are message boxes in a window, or the configured answer;
//   - analytics, revenue, achievements and the leaderboard go to files (DesktopRecords);
//   - sign-in and sharing are recorded and do nothing else.
// Every answer comes back through NativeCallbacks on the main thread, between frames.
// Options: DesktopPlatformOptions (read from the settings store at each call).
#pragma once

#include "bridge/PlatformBridge.h"
#include "bridge/desktop/DesktopPlatformOptions.h"

namespace zl {

/// The desktop stand-in for the platform side.
class DesktopPlatformSide : public PlatformBridge {
public:
    /// Whether answers can be shown in windows now (a video driver with a screen, and not
    /// forced headless).
    static bool hasWindow(const DesktopPlatformOptions& options);

    void purchaseSku(const std::string& productId) override;
    std::optional<std::string> getPriceBySku(const std::string& productId) override;
    void showPopup(const std::string& title, const std::string& message) override;
    void showOkCancelPopup(const std::string& title, const std::string& message) override;
    void checkFyberCanPlayAd() override;
    bool isReadyFyberAd() override;
    void playFyberAd(int kind) override;
    void playCharboost() override;
    void showRateDialog() override;
    void loginInGoogle() override;
    void initGoogleInBilling() override;
    void showGoogleAchievements() override;
    void unlockGoogleAchievement(int index) override;
    void showGoogleLeaderboard() override;
    void submitScoreAndShowLeaderboard() override;
    bool isGooglePlayServicesAvailable() override;
    bool purchaseAvailable() override;
    void trackRevenueEventAll(int code) override;
    void trackCustomEvent(int number) override;
    void shareByFacebook() override;
    bool isNetworkAvailable() override;

protected:
    // The generic calls are answered for the helper class's methods that take no arguments;
    // anything else is "not found".
    bool invokeStaticVoid(const std::string& className, const std::string& method, const std::string& signature) override;
    bool invokeStaticBoolean(const std::string& className, const std::string& method, const std::string& signature,
                             bool& result) override;
    void showAlert(const std::string& title, const std::string& message) override;

private:
    void creditFreeCoinsVideo();
};

}  // namespace zl
