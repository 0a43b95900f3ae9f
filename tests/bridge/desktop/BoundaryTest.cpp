// The boundary classes over a recording platform side: the rating counters, revenue codes,
// popups and the native callbacks' effects.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "app/SettingsManager.h"
#include "bridge/AdManager.h"
#include "bridge/Analytics.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/PopupDelegate.h"
#include "goods/GoodsIdentifiers.h"
#include "tests/bridge/desktop/BridgeTestSupport.h"

namespace zl {
namespace {

// Calls the boundary classes and the native callbacks directly and checks what reached the
// platform, the inventory, the settings and the hooks. The recorder gives no answers of its own to
// popups, purchases or rating prompts, so each test plays the platform's part by calling
// NativeCallbacks itself. Those callbacks act at once here, with no frame to drain. The recorder
// goes in after the base SetUp, which installs null, and the base TearDown takes it out again
// before this fixture and its recorder are destroyed.
class BoundaryTest : public test::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        PlatformBridge::install(&recorder);
    }
    /// How many rating prompts the platform was asked for.
    int prompts() const { return static_cast<int>(std::count(recorder.calls.begin(), recorder.calls.end(), "showRateDialog")); }
    /// One launch that reaches the main menu.
    void launch() {
        // Both steps are needed for one launch; after five of them LoginTimes holds 5 and one
        // prompt has been asked for.
        Rate::getInstance()->initData();
        Rate::getInstance()->showRateInMainMenu();
    }
    test::RecordingBridge recorder;
};

TEST_F(BoundaryTest, MainMenuPromptOnEveryFifthLaunchUntilDeclined) {
    for (int i = 1; i <= 4; ++i) launch();
    EXPECT_EQ(prompts(), 0);
    launch();
    EXPECT_EQ(prompts(), 1);
    Rate::getInstance()->showRateInMainMenu();  // the menu again in the same launch
    EXPECT_EQ(prompts(), 1);
    for (int i = 6; i <= 10; ++i) launch();
    EXPECT_EQ(prompts(), 2);
    // Zero refuses for the screen that asked last. Launch 15 would be the next multiple of five,
    // so a count still at 2 shows that the refusal holds.
    NativeCallbacks::setNotRateAnymore(0);  // "not now" in the main menu
    for (int i = 11; i <= 15; ++i) launch();
    EXPECT_EQ(prompts(), 2);
    // The results screen still asks on every third run.
    Rate& rate = *Rate::getInstance();
    // Three counted runs make the results screen due, which lifts the total from 2 to 3 although
    // the main menu has been refused.
    for (int run = 1; run <= 3; ++run) rate.increaseEnterGameTimes();
    rate.showRateInResultScoreLayer();
    EXPECT_EQ(prompts(), 3);
    EXPECT_EQ(rate.context(), Rate::kResultScreen);
    // The same code 0 now lands on the results screen, because the prompt just shown changed the
    // context. It leaves canRate() true, unlike code 1 in the next test.
    NativeCallbacks::setNotRateAnymore(0);
    EXPECT_TRUE(rate.refusedInResultScreen());
    EXPECT_TRUE(rate.canRate());
}

TEST_F(BoundaryTest, NeverMeansNeverAnywhere) {
    for (int i = 1; i <= 5; ++i) launch();
    NativeCallbacks::setNotRateAnymore(1);
    Rate& rate = *Rate::getInstance();
    // Launch 10 and the third run would each have been due for a prompt, so the single prompt from
    // launch 5 proves that code 1 silences both screens.
    for (int i = 6; i <= 10; ++i) launch();
    for (int run = 1; run <= 3; ++run) rate.increaseEnterGameTimes();
    rate.showRateInResultScoreLayer();
    EXPECT_EQ(prompts(), 1);
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getIntegerForKey("LoginTimes"), 5);  // no longer counted
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getIntegerForKey("EnterGameTimes"), 0);
}

TEST_F(BoundaryTest, RevenueCodesOfThePlatformProducts) {
    // The table checks both ends of each numbered run: gems1 to gems7 span 0 to 6, and coins1 to
    // coins4 go on from 7 to 10.
    const std::pair<const char*, int> codes[] = {
        {"com.wexo1.zl2.gems1", 0}, {"com.wexo1.zl2.gems7", 6}, {"com.wexo1.zl2.coins1", 7}, {"com.wexo1.zl2.coins4", 10},
        {"com.wexo1.zorblift2.adventurekit", 103}, {"com.wexo1.zorblift2.coindoubler", 104}};
    for (const auto& [product, code] : codes) {
        Analytics::trackRevenueEventAll(product);
        EXPECT_EQ(recorder.calls.back(), "trackRevenueEventAll:" + std::to_string(code)) << product;
    }
    // One past the last gems product. Continuing the run would give it 7, which is the code of
    // coins1, so an unknown product must send nothing at all.
    const size_t before = recorder.calls.size();
    Analytics::trackRevenueEventAll("com.wexo1.zl2.gems8");
    EXPECT_EQ(recorder.calls.size(), before);
}

TEST_F(BoundaryTest, PopupAnswerReachesThePendingDelegateOnce) {
    // The delegate is a local passed by address, so the first answer has to clear it from the
    // pending slot before the test returns.
    struct Counting : PopupDelegate {
        void onPopupCallBack(int button) override { buttons.push_back(button); }
        std::vector<int> buttons;
    } delegate;
    NativeCallbacks::nativeShowPopupDialog(1);  // none pending: nothing
    Popup::showOkCancelPopupWithDelegate("Title", "Message", "OK", "Cancel", &delegate);
    EXPECT_EQ(recorder.calls.back(), "showOkCancelPopup:Title");
    // The first answer, 2, takes the delegate out of the pending slot; the 1 after it finds nobody
    // waiting and is dropped.
    NativeCallbacks::nativeShowPopupDialog(2);
    NativeCallbacks::nativeShowPopupDialog(1);
    EXPECT_EQ(delegate.buttons, (std::vector<int>{2}));
}

TEST_F(BoundaryTest, NativeCallbacksHaveTheirEffects) {
    NativeCallbacks::addEarnedFreecoinsInMainMenu();
    NativeCallbacks::addEarnedFreecoinsInBank();
    // 500 coins at the start plus 100 from each of the two callbacks.
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 700);

    // Captured by reference, so changing the variable changes what the hook reports. The score is
    // rounded to the nearest whole number: 12.5 gives 13 and 12.4 gives 12.
    double score = 12.5;
    BridgeHooks::shared().currentScore = [&] { return score; };
    EXPECT_EQ(NativeCallbacks::getCurrentScore(), 13);
    score = 12.4;
    EXPECT_EQ(NativeCallbacks::getCurrentScore(), 12);

    EXPECT_FALSE(NativeCallbacks::isMainMenuSceneOrNot());  // no scene has said what it is
    BridgeHooks::shared().isMainMenuScene = [] { return true; };
    EXPECT_TRUE(NativeCallbacks::status());

    int ended = 0;
    BridgeHooks::shared().endMainLoop = [&] { ++ended; };
    NativeCallbacks::killThread();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(NativeCallbacks::nativeLoadFromCloud(), 0);
}

TEST_F(BoundaryTest, ForgedPurchaseCallbacksCreditNothing) {
    PurchaseHelper& helper = *PurchaseHelper::instance();
    // A real purchase comes first, so that the repeated success and the late failure below refer
    // to something already settled. The amounts are read after it and must not move again.
    helper.onPurchase("com.wexo1.zl2.gems1");
    NativeCallbacks::purchaseSuccess(std::string("com.wexo1.zl2.gems1"));  // the one real purchase
    const int gems = VGSInventory::amountOfCurrency(goods::kGems);
    const int coins = VGSInventory::amountOfCurrency(goods::kCoins);
    struct Case { const char* what; std::function<void()> callback; };
    const Case cases[] = {
        {"an unknown product", [] { NativeCallbacks::purchaseSuccess(std::string("com.wexo1.zl2.gems999")); }},
        {"a second success for one purchase", [] { NativeCallbacks::purchaseSuccess(std::string("com.wexo1.zl2.gems1")); }},
        {"a success with no request", [] { NativeCallbacks::purchaseSuccess(std::string("com.wexo1.zl2.coins4")); }},
        {"a success without a product", [] { NativeCallbacks::purchaseSuccess(std::nullopt); }},
        {"a failure for a purchase that already succeeded", [] { NativeCallbacks::purchaseFailed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the count of one covers the log line of this callback
        // alone.
        LogCapture logs;
        c.callback();
        EXPECT_EQ(logs.count("PurchaseHelper:"), 1u);
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), gems);
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), coins);
    }
}

}  // namespace
}  // namespace zl
