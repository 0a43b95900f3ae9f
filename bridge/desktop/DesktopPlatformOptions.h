// DesktopPlatformOptions: how the desktop platform side answers, read from the settings store
// so that a tester can choose the outcomes without rebuilding:
//   "desktop.purchase-outcome"      "success" (default), "failure" or "cancel"
//   "desktop.purchase-delay-frames" frames until a purchase is answered (default 30)
//   "desktop.store-prices"          "<product>=<price>;..." platform prices; with none set, the
//                                   platform store reports itself unavailable
//   "desktop.video"                 "ready" (default) or "not-ready"
//   "desktop.popup-answer"          button pressed in OK/Cancel popups without a window (1 = OK)
//   "desktop.rate-answer"           rating prompt answer without a window (1 = never, 0 = later)
//   "desktop.headless"              "true" answers without windows even when one could be shown
// A value that does not read writes one log line and the default is used.
#pragma once

#include <map>
#include <string>

namespace zl {

/// The desktop side's configured answers.
struct DesktopPlatformOptions {
    enum class PurchaseOutcome { Success, Failure, Cancel };

    PurchaseOutcome purchaseOutcome = PurchaseOutcome::Success;
    int purchaseDelayFrames = 30;
    std::map<std::string, std::string> prices;
    bool videoReady = true;
    int popupAnswer = 1;
    int rateAnswer = 0;
    bool forceHeadless = false;
    /// How long a video placeholder stays on screen in a window.
    int placeholderFrames = 90;

    /// The options as the settings store holds them now.
    static DesktopPlatformOptions fromSettings();
};

}  // namespace zl
