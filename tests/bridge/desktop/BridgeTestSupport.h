// The fixture of the bridge tests: the goods fixture with the desktop side installed, no hooks,
// and a bridge that only records what it is asked, for tests of the boundary classes.
#pragma once

#include <string>
#include <vector>

#include "bridge/BridgeHooks.h"
#include "bridge/PlatformBridge.h"
#include "bridge/Popup.h"
#include "bridge/Rate.h"
#include "tests/goods/GoodsTestSupport.h"

namespace zl::test {

/// A platform side that records every call as "method" or "method:argument".
class RecordingBridge : public PlatformBridge {
public:
    // Entries stand in call order and hold at most one argument, so tests compare whole strings or
    // look at calls.back(). For popups that argument is the title; the message is not kept.
    void purchaseSku(const std::string& id) override { calls.push_back("purchaseSku:" + id); }
    // The request is recorded first, then answered with no price, as a store that knows nothing of
    // the product would.
    std::optional<std::string> getPriceBySku(const std::string& id) override {
        calls.push_back("getPriceBySku:" + id);
        return std::nullopt;
    }
    void showPopup(const std::string& title, const std::string&) override { calls.push_back("showPopup:" + title); }
    void showOkCancelPopup(const std::string& title, const std::string&) override { calls.push_back("showOkCancelPopup:" + title); }
    void checkFyberCanPlayAd() override { calls.push_back("checkFyberCanPlayAd"); }
    bool isReadyFyberAd() override { calls.push_back("isReadyFyberAd"); return true; }
    void playFyberAd(int kind) override { calls.push_back("playFyberAd:" + std::to_string(kind)); }
    void playCharboost() override { calls.push_back("playCharboost"); }
    void showRateDialog() override { calls.push_back("showRateDialog"); }
    void loginInGoogle() override { calls.push_back("loginInGoogle"); }
    void initGoogleInBilling() override { calls.push_back("initGoogleInBilling"); }
    void showGoogleAchievements() override { calls.push_back("showGoogleAchievements"); }
    void unlockGoogleAchievement(int index) override { calls.push_back("unlockGoogleAchievement:" + std::to_string(index)); }
    void showGoogleLeaderboard() override { calls.push_back("showGoogleLeaderboard"); }
    void submitScoreAndShowLeaderboard() override { calls.push_back("submitScoreAndShowLeaderboard"); }
    // This query, purchaseAvailable and isNetworkAvailable answer without leaving an entry, so
    // they don't disturb tests that compare the last call or the number of calls.
    bool isGooglePlayServicesAvailable() override { return false; }
    bool purchaseAvailable() override { return false; }
    void trackRevenueEventAll(int code) override { calls.push_back("trackRevenueEventAll:" + std::to_string(code)); }
    void trackCustomEvent(int number) override { calls.push_back("trackCustomEvent:" + std::to_string(number)); }
    void shareByFacebook() override { calls.push_back("shareByFacebook"); }
    bool isNetworkAvailable() override { return true; }

    std::vector<std::string> calls;

protected:
    // Calls by class and method name report that nothing was found and are not recorded.
    bool invokeStaticVoid(const std::string&, const std::string&, const std::string&) override { return false; }
    bool invokeStaticBoolean(const std::string&, const std::string&, const std::string&, bool&) override { return false; }
    void showAlert(const std::string& title, const std::string&) override { calls.push_back("showAlert:" + title); }
};

class BridgeTest : public GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        // Null puts the desktop side back. A test that wants another side installs it after this
        // SetUp.
        PlatformBridge::install(nullptr);
        BridgeHooks::shared() = BridgeHooks{};
        // The pending delegate is shared by the whole program; one left by an earlier test could
        // point to an object that is gone.
        Popup::cancelPendingDelegate(Popup::pendingDelegate());
        // Rate is a single shared object too, so a refusal from one test would otherwise silence
        // the prompts in the next.
        Rate::getInstance()->macthCanRate();
        // Tests count from the opening balance this gives them, 5 gems and 500 coins.
        VGSInventory::initializeInventory();
    }
    void TearDown() override {
        // The installed side may be a member of the derived fixture and the hooks may refer to
        // locals of the test body, so neither may outlive the test.
        PlatformBridge::install(nullptr);
        BridgeHooks::shared() = BridgeHooks{};
        GoodsTest::TearDown();
    }
    /// Runs `frames` frames' worth of queued work.
    static void frames(int count) {
        // One drain is one frame. Work that queues more work needs a further frame for it: a
        // failed video followed by its popup's answer takes two.
        for (int i = 0; i < count; ++i) MainThreadQueue::shared().drain();
    }
};

}  // namespace zl::test
