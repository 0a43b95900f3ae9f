// VGSInAppPurchaseStatus: why a purchase failed, carried in notifications as "%d" text.
#pragma once

namespace zl {

/// The outcome of a purchase attempt.
enum VGSInAppPurchaseStatus : int {
    kVGSPurchaseSuccess = 0,
    kVGSPurchaseFailed = 1,
    kVGSPurchaseUnassigned = 2,  // no meaning; kept so the numbers stay as content knows them
    kVGSPurchaseCancelled = 3,
    kVGSPurchaseDisabled = 4,
    kVGSPurchaseNotEnoughCurrency = 5,
    kVGSPurchaseUnavailable = 6,
    kVGSPurchaseUniqueOwned = 7,
    kVGSPurchaseNeedsDownload = 8,
};

/// A status received as a number: values above 8 (unknown) count as cancelled.
inline VGSInAppPurchaseStatus purchaseStatusFromInt(int value) {
    if (value < 0 || value > kVGSPurchaseNeedsDownload) return kVGSPurchaseCancelled;
    return static_cast<VGSInAppPurchaseStatus>(value);
}

}  // namespace zl
