// PlatformBridge: the boundary between the game and the platform side that performs what needs
// the platform: store purchases, video ads, the rating prompt, message boxes, game services
// (sign-in, achievements, leaderboard), analytics, sharing and the network check. Each call
// is one static method of the platform's SDK helper class, named here as the helper names it;
// answers come back through NativeCallbacks, always on the main thread between frames.
//
// Two implementations exist: the desktop side (DesktopPlatformSide, the default) and the JNI
// binding to a Java helper (built as a shared library when a JDK is present). Installing one
// also makes it the application frame's PlatformSide and the store's StorePlatform.
#pragma once

#include <optional>
#include <string>

#include "app/PlatformSide.h"

namespace zl {

/// The platform side, as the game calls it.
class PlatformBridge : public PlatformSide {
public:
    /// The SDK helper class every call goes to, and the analytics class.
    static constexpr char kHelperClass[] = "com/wexo1/sdk/helper/Wexo1SdkHelper";
    static constexpr char kAnalyticsClass[] = "com/wexo1/analytics/Analytics";

    /// Installs `bridge` (not owned; it must outlive its use). Null goes back to the desktop side.
    static void install(PlatformBridge* bridge);
    /// The installed bridge; the desktop side, installed on first use, when none was.
    static PlatformBridge& current();

    // --- Store ---------------------------------------------------------------------------------
    /// Buys a platform product; answered by purchaseSuccess or purchaseFailed.
    virtual void purchaseSku(const std::string& productId) = 0;
    /// The platform's display price of a product, or nothing.
    virtual std::optional<std::string> getPriceBySku(const std::string& productId) = 0;

    // --- Message boxes -------------------------------------------------------------------------
    /// An alert with one button; no answer.
    virtual void showPopup(const std::string& title, const std::string& message) = 0;
    /// An OK/Cancel alert; answered by nativeShowPopupDialog with the button (1 = OK).
    virtual void showOkCancelPopup(const std::string& title, const std::string& message) = 0;

    // --- Ads -----------------------------------------------------------------------------------
    /// Checks whether a rewarded video can be played (at start-up).
    virtual void checkFyberCanPlayAd() = 0;
    /// Whether a rewarded video is ready.
    virtual bool isReadyFyberAd() = 0;
    /// Plays a rewarded video: 1 to save the run, 2 for free coins.
    virtual void playFyberAd(int kind) = 0;
    /// Shows an interstitial ad.
    virtual void playCharboost() = 0;

    // --- Rating, game services -----------------------------------------------------------------
    /// The rating prompt; answered by setNotRateAnymore.
    virtual void showRateDialog() = 0;
    virtual void loginInGoogle() = 0;
    virtual void initGoogleInBilling() = 0;
    virtual void showGoogleAchievements() = 0;
    virtual void unlockGoogleAchievement(int index) = 0;
    virtual void showGoogleLeaderboard() = 0;
    /// Submits the current score (read back through getCurrentScore) and shows the board.
    virtual void submitScoreAndShowLeaderboard() = 0;
    virtual bool isGooglePlayServicesAvailable() = 0;
    virtual bool purchaseAvailable() = 0;

    // --- Analytics (on the analytics class) ----------------------------------------------------
    virtual void trackRevenueEventAll(int code) = 0;
    virtual void trackCustomEvent(int number) = 0;

    // --- Sharing, network ----------------------------------------------------------------------
    virtual void shareByFacebook() = 0;
    virtual bool isNetworkAvailable() = 0;

    // --- The application frame's generic calls (traced here, answered by the implementation) --
    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature) final;
    bool callStaticBooleanMethod(const std::string& className, const std::string& method,
                                 const std::string& signature, bool& result) final;
    void showMessageBox(const std::string& title, const std::string& message) final;

protected:
    /// Calls a static void / boolean method by name and JNI signature; false when not found.
    virtual bool invokeStaticVoid(const std::string& className, const std::string& method, const std::string& signature) = 0;
    virtual bool invokeStaticBoolean(const std::string& className, const std::string& method,
                                     const std::string& signature, bool& result) = 0;
    /// The platform's message box with one button.
    virtual void showAlert(const std::string& title, const std::string& message) = 0;
};

}  // namespace zl
