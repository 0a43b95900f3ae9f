/*
 * Answers the game's platform requests locally, with SDL message boxes, a placeholder window or
 * configured values. A typical request reads the options, appends an event to the records, then
 * queues its answer with runAfterFrames or AdPlaceholder, so that the result reaches
 * NativeCallbacks after the request has returned. Whether a window can be used is decided at the
 * request and carried along with it. The generic invoke calls look a method up by name and lead to
 * the same member functions.
 */
#include "bridge/desktop/DesktopPlatformSide.h"

#include <cstring>

#include <SDL.h>  // message boxes and the video driver check

#include "bridge/AdManager.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/desktop/AdPlaceholder.h"
#include "bridge/desktop/DesktopRecords.h"
#include "bridge/desktop/FrameDelay.h"
#include "platform/base/Log.h"

namespace zl {

namespace {

// Read anew on each request, so a changed setting takes effect without a restart. Methods that
// answer later copy what they need, and their answer follows the settings as they were at the
// request.
DesktopPlatformOptions options() { return DesktopPlatformOptions::fromSettings(); }

/// A message box with `buttons` (text, answer); the answer of the one pressed, or `fallback`
/// when the box cannot be shown. Runs between frames, so blocking here stops no frame midway.
int askInWindow(const std::string& title, const std::string& message,
                const std::vector<std::pair<const char*, int>>& buttons, int fallback) {
    // SDL gets raw pointers into title, message and this vector; they stay valid because the box
    // call returns only once the box is closed.
    std::vector<SDL_MessageBoxButtonData> data;
    for (const auto& [text, answer] : buttons) data.push_back({0, answer, text});
    // Return picks the first button and Escape the last, so callers list the default choice first
    // and the declining one last; a single button gets both keys. The list must not be empty, or
    // front and back are undefined.
    data.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    data.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, SDL_GetKeyboardFocus(), title.c_str(), message.c_str(),
                                 static_cast<int>(data.size()), data.data(), nullptr};
    int pressed = fallback;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        log("Desktop platform: message box \"%s\" cannot be shown (%s)", title.c_str(), SDL_GetError());
        return fallback;
    }
    return pressed;
}

}  // namespace

bool DesktopPlatformSide::hasWindow(const DesktopPlatformOptions& options) {
    // Without the video subsystem there is no driver to ask about, so that is tested first.
    if (options.forceHeadless || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL's dummy and offscreen drivers run without a screen, where a box or placeholder could not
    // be seen.
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

// --- Store -------------------------------------------------------------------------------------

void DesktopPlatformSide::purchaseSku(const std::string& productId) {
    const DesktopPlatformOptions o = options();
    using Outcome = DesktopPlatformOptions::PurchaseOutcome;
    const Outcome outcome = o.purchaseOutcome;
    DesktopRecords::appendEvent("purchase", {{"product", productId},
                                             {"outcome", std::string(outcome == Outcome::Success   ? "success"
                                                                     : outcome == Outcome::Failure ? "failure"
                                                                                                   : "cancel")}});
    // The event is recorded at the request and the answer follows after the delay. Product and
    // outcome are captured by value because this method has returned by then.
    runAfterFrames(o.purchaseDelayFrames, [productId, outcome] {
        // A cancelled purchase reaches the game as a failure: the platform gives no reason.
        if (outcome == Outcome::Success) NativeCallbacks::purchaseSuccess(productId);
        else NativeCallbacks::purchaseFailed();
    });
}

std::optional<std::string> DesktopPlatformSide::getPriceBySku(const std::string& productId) {
    const DesktopPlatformOptions o = options();
    const auto it = o.prices.find(productId);
    if (it == o.prices.end()) return std::nullopt;
    return it->second;
}

// A store with no configured prices counts as absent: an empty desktop.store-prices gives false
// here and below, while "a=1" makes both true.
bool DesktopPlatformSide::isGooglePlayServicesAvailable() { return !options().prices.empty(); }
bool DesktopPlatformSide::purchaseAvailable() { return !options().prices.empty(); }

// --- Message boxes -----------------------------------------------------------------------------

void DesktopPlatformSide::showPopup(const std::string& title, const std::string& message) { showAlert(title, message); }

void DesktopPlatformSide::showAlert(const std::string& title, const std::string& message) {
    const DesktopPlatformOptions o = options();
    DesktopRecords::appendEvent("popup", {{"title", title}, {"message", message}});
    // Without a window the alert ends up in the log; no caller waits for an answer, so nothing is
    // called back.
    if (!hasWindow(o)) {
        log("Popup: %s: %s", title.c_str(), message.c_str());
        return;
    }
    // The pressed button is discarded, as an alert has only one.
    runAfterFrames(0, [title, message] { askInWindow(title, message, {{"OK", 1}}, 1); });
}

void DesktopPlatformSide::showOkCancelPopup(const std::string& title, const std::string& message) {
    const DesktopPlatformOptions o = options();
    DesktopRecords::appendEvent("popup", {{"title", title}, {"message", message}, {"buttons", std::string("ok-cancel")}});
    const bool window = hasWindow(o);
    const int configured = o.popupAnswer;
    // Queued even without a window, so the caller gets control back before the answer is
    // delivered. In a window, OK gives 1 and Cancel gives 2, as does a box that cannot be shown.
    runAfterFrames(0, [title, message, window, configured] {
        const int answer = window ? askInWindow(title, message, {{"OK", 1}, {"Cancel", 2}}, 2) : configured;
        NativeCallbacks::nativeShowPopupDialog(answer);
    });
}

// --- Ads ---------------------------------------------------------------------------------------

void DesktopPlatformSide::checkFyberCanPlayAd() { DesktopRecords::appendEvent("ad-check"); }

bool DesktopPlatformSide::isReadyFyberAd() { return options().videoReady; }

void DesktopPlatformSide::playFyberAd(int kind) {
    const DesktopPlatformOptions o = options();
    DesktopRecords::appendEvent("video", {{"kind", static_cast<long long>(kind)}, {"ready", o.videoReady}});
    // Only the save-me video reports that it was not loaded; for other kinds the request ends here
    // with no callback.
    if (!o.videoReady) {
        if (kind == AdManager::kSaveMeVideo)
            runAfterFrames(0, [] { NativeCallbacks::saveMeByAdTimeShutDown(AdManager::kVideoNotLoaded); });
        return;
    }
    // Captures this, so the platform side must outlive the frames until the video ends.
    auto finished = [this, kind] {
        if (kind == AdManager::kSaveMeVideo) NativeCallbacks::saveMeByAdTimeShutDown(AdManager::kVideoWatched);
        else creditFreeCoinsVideo();
    };
    if (hasWindow(o)) AdPlaceholder::show(o.placeholderFrames, finished);
    else runAfterFrames(0, finished);
}

// Tested in order, first match wins, at the moment the video ends rather than when it was
// requested. When none of the three screens is up, the general reward call is made.
void DesktopPlatformSide::creditFreeCoinsVideo() {
    // The coins go where the video was asked for: the screen on display decides.
    if (NativeCallbacks::isMainMenuSceneOrNot()) NativeCallbacks::addEarnedFreecoinsInMainMenu();
    else if (NativeCallbacks::isBankLayerOrNot()) NativeCallbacks::addEarnedFreecoinsInBank();
    else if (NativeCallbacks::isResultScoreLayer()) NativeCallbacks::getFreeCoinsByPlayingAd();
    else NativeCallbacks::rewardForAd();
}

// No callback follows an interstitial, hence the empty function; without a window only the event
// is recorded.
void DesktopPlatformSide::playCharboost() {
    const DesktopPlatformOptions o = options();
    DesktopRecords::appendEvent("interstitial");
    if (hasWindow(o)) AdPlaceholder::show(o.placeholderFrames, [] {});
}

// --- Rating, game services ---------------------------------------------------------------------

void DesktopPlatformSide::showRateDialog() {
    const DesktopPlatformOptions o = options();
    DesktopRecords::appendEvent("rate-prompt");
    const bool window = hasWindow(o);
    const int configured = o.rateAnswer;
    // Rate now and Never both answer 1, so in the terms of desktop.rate-answer both count as
    // never. Later answers 0, and so does a box that cannot be shown.
    runAfterFrames(0, [window, configured] {
        const int answer = window ? askInWindow("Enjoying Zorblift 2?", "Would you rate the game?",
                                                {{"Rate now", 1}, {"Never", 1}, {"Later", 0}}, 0)
                                  : configured;
        NativeCallbacks::setNotRateAnymore(answer);
    });
}

void DesktopPlatformSide::loginInGoogle() {
    DesktopRecords::appendEvent("sign-in");
    DesktopRecords::load();  // signed in at launch: the records are read now, not during a run
}
void DesktopPlatformSide::initGoogleInBilling() { DesktopRecords::appendEvent("billing"); }
void DesktopPlatformSide::showGoogleAchievements() { DesktopRecords::appendEvent("show-achievements"); }

void DesktopPlatformSide::unlockGoogleAchievement(int index) {
    // unlockAchievement returns false for an index already stored, so unlocking 4 twice records
    // one event.
    if (DesktopRecords::unlockAchievement(index))
        DesktopRecords::appendEvent("achievement", {{"index", static_cast<long long>(index)}});
}

void DesktopPlatformSide::showGoogleLeaderboard() { DesktopRecords::appendEvent("show-leaderboard"); }

void DesktopPlatformSide::submitScoreAndShowLeaderboard() {
    const long long score = NativeCallbacks::getCurrentScore();
    // The leaderboard is kept sorted from high to low and cut to kLeaderboardSize; the event below
    // is recorded even when the score drops off the end.
    DesktopRecords::submitScore(score);
    DesktopRecords::appendEvent("score", {{"score", score}});
}

// --- Analytics, sharing ------------------------------------------------------------------------

void DesktopPlatformSide::trackRevenueEventAll(int code) {
    DesktopRecords::appendEvent("revenue", {{"code", static_cast<long long>(code)}});
}

void DesktopPlatformSide::trackCustomEvent(int number) {
    DesktopRecords::appendEvent("custom", {{"number", static_cast<long long>(number)}});
}

void DesktopPlatformSide::shareByFacebook() { DesktopRecords::appendEvent("share"); }
bool DesktopPlatformSide::isNetworkAvailable() { return true; }

// --- Generic calls -----------------------------------------------------------------------------

bool DesktopPlatformSide::invokeStaticVoid(const std::string& className, const std::string& method,
                                           const std::string& signature) {
    // "()V" is the JNI form for no arguments and no result, the one shape these member pointers
    // can serve.
    if (className != kHelperClass || signature != "()V") return false;
    static const std::pair<const char*, void (DesktopPlatformSide::*)()> methods[] = {
        {"shareByFacebook", &DesktopPlatformSide::shareByFacebook},
        {"checkFyberCanPlayAd", &DesktopPlatformSide::checkFyberCanPlayAd},
        {"playCharboost", &DesktopPlatformSide::playCharboost},
        {"showRateDialog", &DesktopPlatformSide::showRateDialog},
        {"loginInGoogle", &DesktopPlatformSide::loginInGoogle},
        {"initGoogleInBilling", &DesktopPlatformSide::initGoogleInBilling},
        {"showGoogleAchievements", &DesktopPlatformSide::showGoogleAchievements},
        {"showGoogleLeaderboard", &DesktopPlatformSide::showGoogleLeaderboard},
        {"submitScoreAndShowLeaderboard", &DesktopPlatformSide::submitScoreAndShowLeaderboard},
    };
    // Names compare by content and must match exactly; calls through the pointers are virtual, so
    // a subclass override is used. A method missing from the table returns false, which means not
    // found rather than failed.
    for (const auto& [name, call] : methods)
        if (method == name) {
            (this->*call)();
            return true;
        }
    return false;
}

bool DesktopPlatformSide::invokeStaticBoolean(const std::string& className, const std::string& method,
                                                  const std::string& signature, bool& result) {
    // "()Z" is the JNI form for no arguments and a boolean result.
    if (className != kHelperClass || signature != "()Z") return false;
    static const std::pair<const char*, bool (DesktopPlatformSide::*)()> methods[] = {
        {"isNetworkAvailable", &DesktopPlatformSide::isNetworkAvailable},
        {"isReadyFyberAd", &DesktopPlatformSide::isReadyFyberAd},
        {"isGooglePlayServicesAvailable", &DesktopPlatformSide::isGooglePlayServicesAvailable},
        {"purchaseAvailable", &DesktopPlatformSide::purchaseAvailable},
    };
    for (const auto& [name, call] : methods)
        if (method == name) {
            // The value goes out through result because the return value tells only whether the
            // method was found; when that is false, result is left untouched.
            result = (this->*call)();
            return true;
        }
    return false;
}

}  // namespace zl
