// AnalyticsRecorder: a platform side that answers nothing and writes down the usage events
// the actions report, for the scripting tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bridge/PlatformBridge.h"

namespace zl::test {

/// Records the usage events; every other call does nothing.
class AnalyticsRecorder : public PlatformBridge {
public:
    void purchaseSku(const std::string&) override {}
    // An empty optional means that no price is known, which is different from an empty price text.
    std::optional<std::string> getPriceBySku(const std::string&) override { return std::nullopt; }
    void showPopup(const std::string&, const std::string&) override {}
    void showOkCancelPopup(const std::string&, const std::string&) override {}
    void checkFyberCanPlayAd() override {}
    // This and the other yes-or-no questions are answered with false, so code under test sees no
    // ad ready, no network and no purchases.
    bool isReadyFyberAd() override { return false; }
    void playFyberAd(int) override {}
    void playCharboost() override {}
    void showRateDialog() override {}
    void loginInGoogle() override {}
    void initGoogleInBilling() override {}
    void showGoogleAchievements() override {}
    void unlockGoogleAchievement(int) override {}
    void showGoogleLeaderboard() override {}
    void submitScoreAndShowLeaderboard() override {}
    bool isGooglePlayServicesAvailable() override { return false; }
    bool purchaseAvailable() override { return false; }
    void trackRevenueEventAll(int) override {}
    // The one call that leaves a mark. Numbers are kept in the order they were reported, and one
    // reported twice is there twice.
    void trackCustomEvent(int number) override { events.push_back(number); }
    void shareByFacebook() override {}
    bool isNetworkAvailable() override { return false; }
    // Open for tests to read and compare directly. Nothing here empties it, so it holds everything
    // since the recorder was made.
    std::vector<int> events;

protected:
    bool invokeStaticVoid(const std::string&, const std::string&, const std::string&) override { return false; }
    // The last argument is where a result would go; it is left untouched, so only the returned
    // false tells the caller that there is no answer.
    bool invokeStaticBoolean(const std::string&, const std::string&, const std::string&, bool&) override { return false; }
    void showAlert(const std::string&, const std::string&) override {}
};

}  // namespace zl::test
