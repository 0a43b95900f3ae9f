/*
 * Builds a fresh set of desktop answers from the settings store on each call. Defaults come from
 * the struct's own initialisers, and a setting replaces one only when it is present and readable.
 * Unusable text is logged through a shared set of reported lines, so that repeated reads do not
 * flood the log.
 */
#include "bridge/desktop/DesktopPlatformOptions.h"

#include <cstdlib>
#include <set>

#include "app/SettingsManager.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"

namespace zl {

namespace {

/// The options are read at every call: a bad value is reported the first time it is seen.
void reportOnce(const std::string& line) {
    static std::set<std::string> reported;
    // The whole line is the key, so a different bad value for the same setting is still logged.
    if (reported.insert(line).second) logLine(line);
}

/// Reads an integer setting; `fallback` when absent or not a number (with a log line).
int integerSetting(const char* key, int fallback) {
    const std::string text = SettingsManager::sharedSettingsManager()->getStringForKey(key);
    if (text.empty()) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The number must use up the whole text: "30" is accepted, while "30f" stops at the f and
    // "abc" yields no digit, so both give the fallback.
    if (end == text.c_str() || *end != '\0') {
        reportOnce(formatString("Desktop platform: setting %s = \"%s\" is not a number; using %d", key, text.c_str(), fallback));
        return fallback;
    }
    return static_cast<int>(value);
}

}  // namespace

DesktopPlatformOptions DesktopPlatformOptions::fromSettings() {
    SettingsManager& settings = *SettingsManager::sharedSettingsManager();
    DesktopPlatformOptions options;

    const std::string outcome = settings.getStringForKey("desktop.purchase-outcome");
    if (outcome == "failure") options.purchaseOutcome = PurchaseOutcome::Failure;
    else if (outcome == "cancel") options.purchaseOutcome = PurchaseOutcome::Cancel;
    else if (!outcome.empty() && outcome != "success")
        reportOnce(formatString("Desktop platform: setting desktop.purchase-outcome = \"%s\" is not success, failure or "
                                "cancel; using success", outcome.c_str()));

    options.purchaseDelayFrames = integerSetting("desktop.purchase-delay-frames", options.purchaseDelayFrames);
    if (options.purchaseDelayFrames < 0) options.purchaseDelayFrames = 0;

    const std::string prices = settings.getStringForKey("desktop.store-prices");
    size_t start = 0;
    // For "a=1;b=2" the first pair is cut at 3, the search resumes at 4, finds no separator and
    // takes the end, 7; start becomes 8 and the loop ends.
    while (start < prices.size()) {
        size_t end = prices.find(';', start);
        if (end == std::string::npos) end = prices.size();
        const std::string pair = prices.substr(start, end - start);
        const size_t eq = pair.find('=');
        // Only the first = splits, so "a=b=c" gives product a the price "b=c". A repeated product
        // keeps its last price, "a=" stores an empty price, and "=5" is reported.
        if (eq != std::string::npos && eq > 0) options.prices[pair.substr(0, eq)] = pair.substr(eq + 1);
        else if (!pair.empty())
            reportOnce(formatString("Desktop platform: store price \"%s\" is not <product>=<price>; ignored", pair.c_str()));
        start = end + 1;
    }

    const std::string video = settings.getStringForKey("desktop.video");
    if (video == "not-ready") options.videoReady = false;
    else if (!video.empty() && video != "ready")
        reportOnce(formatString("Desktop platform: setting desktop.video = \"%s\" is not ready or not-ready; using ready",
                                video.c_str()));

    options.popupAnswer = integerSetting("desktop.popup-answer", options.popupAnswer);
    options.rateAnswer = integerSetting("desktop.rate-answer", options.rateAnswer);
    options.forceHeadless = settings.getBoolForKey("desktop.headless");
    return options;
}

}  // namespace zl
