/*
 * Decides when the rating prompt appears, from counters and refusal flags kept in the settings
 * store. Start-up and run starts raise the counters, the two show methods test them, and the
 * answer writes a refusal that is read back into the cached flags. Counting stops once the player
 * has refused for good.
 */
#include "bridge/Rate.h"

#include "app/SettingsManager.h"
#include "bridge/PlatformBridge.h"
#include "bridge/PlatformTrace.h"

namespace zl {

namespace {
constexpr char kFirstTimeIn[] = "IsFirstTimeIn";
constexpr char kLoginTimes[] = "LoginTimes";
constexpr char kEnterGameTimes[] = "EnterGameTimes";
constexpr char kNotRateAnyMore[] = "NotRateAnyMore";
constexpr char kRefusedMainMenu[] = "RefusedRateMainMenu";
constexpr char kRefusedResult[] = "RefusedRateResultScoreLayer";
constexpr int kLaunchesBetweenPrompts = 5;
constexpr int kRunsBetweenPrompts = 3;

SettingsManager& settings() { return *SettingsManager::sharedSettingsManager(); }
}  // namespace

Rate* Rate::getInstance() {
    static Rate* rate = new Rate();  // never destroyed
    return rate;
}

// Loads the stored refusals, so the cached flags are valid from the first call.
Rate::Rate() { macthCanRate(); }

void Rate::macthCanRate() {
    canRate_ = !settings().getBoolForKey(kNotRateAnyMore);
    refusedMainMenu_ = settings().getBoolForKey(kRefusedMainMenu);
    refusedResult_ = settings().getBoolForKey(kRefusedResult);
}

void Rate::initData() {
    if (!canRate_) return;
    settings().setBoolForKey(kFirstTimeIn, true);
    settings().setIntegerForKey(kLoginTimes, settings().getIntegerForKey(kLoginTimes) + 1);
}

void Rate::increaseEnterGameTimes() {
    if (!canRate_) return;
    settings().setIntegerForKey(kEnterGameTimes, settings().getIntegerForKey(kEnterGameTimes) + 1);
}

void Rate::showRateInMainMenu() {
    if (!canRate_ || refusedMainMenu_ || !settings().getBoolForKey(kFirstTimeIn)) return;
    const int launches = settings().getIntegerForKey(kLoginTimes);
    // Launches 5, 10 and 15 pass; 4 leaves remainder 4 and returns. Zero needs its own test, since
    // 0 % 5 is also 0.
    if (launches <= 0 || launches % kLaunchesBetweenPrompts != 0) return;
    // Set before the dialog opens, since setRateAnyMore uses it to choose which refusal to store.
    context_ = kMainMenu;
    showRateDialog();
    // Cleared so that coming back to the menu in the same launch does not ask again.
    settings().setBoolForKey(kFirstTimeIn, false);
}

void Rate::showRateInResultScoreLayer() {
    if (!canRate_ || refusedResult_) return;
    const int runs = settings().getIntegerForKey(kEnterGameTimes);
    if (runs <= 0 || runs % kRunsBetweenPrompts != 0) return;
    context_ = kResultScreen;
    showRateDialog();
}

void Rate::setRateAnyMore(bool never) {
    if (never) settings().setBoolForKey(kNotRateAnyMore, true);
    else settings().setBoolForKey(context_ == kMainMenu ? kRefusedMainMenu : kRefusedResult, true);
    macthCanRate();
}

void Rate::showRateDialog() {
    platform_trace::call("showRateDialog");
    PlatformBridge::current().showRateDialog();
}

}  // namespace zl
