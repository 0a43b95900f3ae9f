// The desktop platform side, headless: purchases answered a few frames later with the chosen
// outcome, prices, videos, popups and the rating prompt answered as configured, and what it
// keeps in its files.
#include <gtest/gtest.h>
#include <json/reader.h>

#include <memory>
#include <sstream>

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "app/Utils.h"
#include "bridge/AdManager.h"
#include "bridge/Analytics.h"
#include "bridge/GoogleManager.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/desktop/DesktopPlatformOptions.h"
#include "bridge/desktop/DesktopRecords.h"
#include "goods/GoodsIdentifiers.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "tests/bridge/desktop/BridgeTestSupport.h"

namespace zl {
namespace {

// Runs the boundary classes against the real desktop side and steps the frames by hand. A test
// writes the options as settings, starts a purchase, video, popup or rating prompt, and then
// drains the main thread queue, since the answers arrive there and not during the call. Effects
// are read from notifications, the inventory, the hooks and the events file in the test's
// temporary directory. An option has to be set before the call it should affect, and a
// notification recorder has to exist before the answer is delivered.
const std::vector<std::string> kRealMoneyResults = {
    notification::BuyLifeSucceed, notification::BankPurchaseSucceed, notification::BoostPurchaseSucceed,
    notification::BuyLifeFailed,  notification::BankPurchaseFailed,  notification::BoostPurchaseFailed};

// Options go in as text, numbers included, which lets a test store a value that cannot be parsed.
void setting(const std::string& key, const std::string& value) { SettingsManager::sharedSettingsManager()->setStringForKey(key, value); }

/// The event lines of the events file, parsed.
std::vector<Json::Value> events(const test::TempDir& dir) {
    std::vector<Json::Value> out;
    std::istringstream lines(dir.read(DesktopRecords::kEventsFile));
    std::string line;
    Json::CharReaderBuilder builder;
    // newCharReader() hands over ownership of the reader, and one reader serves all the lines.
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    while (std::getline(lines, line)) {
        Json::Value v;
        std::string errors;
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. A line
        // that fails to parse still adds an entry, so positions in the result keep matching lines
        // in the file.
        EXPECT_TRUE(reader->parse(line.data(), line.data() + line.size(), &v, &errors)) << line;
        out.push_back(v);
    }
    return out;
}

class DesktopPlatformSideTest : public test::BridgeTest {};

TEST_F(DesktopPlatformSideTest, PurchaseIsAnsweredAFewFramesLaterAndCredited) {
    // A delay of 2 lets two drains pass and answers in the third; a delay of 0, used further down,
    // answers in the first.
    setting("desktop.purchase-delay-frames", "2");
    test::NotificationRecorder results(kRealMoneyResults);
    PurchaseHelper::instance()->onPurchase("com.wexo1.zl2.gems2");
    frames(2);
    EXPECT_TRUE(results.posted.empty());
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 5);
    frames(1);
    // One result is posted under three names in this order, for the life, bank and boost listeners
    // alike.
    EXPECT_EQ(results.posted, (std::vector<std::string>{notification::BuyLifeSucceed, notification::BankPurchaseSucceed,
                                                        notification::BoostPurchaseSucceed}));
    // 5 gems at the start plus the 10 of gems2.
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 15);
    const auto lines = events(writable);
    // ASSERT stops here when a line is missing, since the checks below index into the vector.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"].asString(), "purchase");
    EXPECT_EQ(lines[0]["product"].asString(), "com.wexo1.zl2.gems2");
    // The revenue line follows the purchase line. gems2 is the second product in the table of
    // codes, hence code 1.
    EXPECT_EQ(lines[1]["event"].asString(), "revenue");
    EXPECT_EQ(lines[1]["code"].asInt(), 1);
}

TEST_F(DesktopPlatformSideTest, FailureAndCancellationCreditNothing) {
    for (const char* outcome : {"failure", "cancel"}) {
        SCOPED_TRACE(outcome);
        setting("desktop.purchase-outcome", outcome);
        setting("desktop.purchase-delay-frames", "0");
        // Created inside the loop, so the second outcome starts with an empty list.
        test::NotificationRecorder results(kRealMoneyResults);
        PurchaseHelper::instance()->onPurchase("com.wexo1.zl2.coins1");
        frames(1);
        EXPECT_EQ(results.posted, (std::vector<std::string>{notification::BuyLifeFailed, notification::BankPurchaseFailed,
                                                            notification::BoostPurchaseFailed}));
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
        // Failure and cancellation post the same notifications, so the file alone tells them
        // apart. It grows over both passes, which is why the last line is read; that this line is
        // the purchase also shows that no revenue was recorded after it.
        EXPECT_EQ(events(writable).back()["outcome"].asString(), outcome);
    }
}

TEST_F(DesktopPlatformSideTest, PricesComeFromTheSettingsWhenAnyAreConfigured) {
    PurchaseHelper& helper = *PurchaseHelper::instance();
    // Without configured prices the fixed one is shown.
    EXPECT_EQ(helper.getPriceByPurchaseId("com.wexo1.zl2.gems1"), "HK$8");
    // Pairs of product and price joined by "=", separated by semicolons. A price may contain
    // spaces.
    setting("desktop.store-prices", "com.wexo1.zl2.gems1=EUR 0.99;com.wexo1.zl2.gems2=EUR 1.99");
    EXPECT_EQ(helper.getPriceByPurchaseId("com.wexo1.zl2.gems1"), "EUR 0.99");
    // Once the list has an entry, a product absent from it has an empty price and does not fall
    // back to its fixed one.
    EXPECT_EQ(helper.getPriceByPurchaseId("com.wexo1.zl2.coins1"), "");
    LogCapture logs;
    // An entry without "=" is skipped with one log line, and the entries after it still count.
    setting("desktop.store-prices", "broken;com.wexo1.zl2.gems1=EUR 0.99");
    EXPECT_EQ(helper.getPriceByPurchaseId("com.wexo1.zl2.gems1"), "EUR 0.99");
    EXPECT_EQ(logs.count("\"broken\""), 1u);
}

TEST_F(DesktopPlatformSideTest, SaveMeVideoContinuesTheRunInTheGameScene) {
    int continued = 0;
    bool inGame = false;
    BridgeHooks::shared().isGameScene = [&] { return inGame; };
    // Adding up the kinds shows the number of calls as well: a total of 1 at the end means one
    // continuation, with kSaveMeVideo being 1.
    BridgeHooks::shared().playAfterAd = [&](int kind) { continued += kind; };
    EXPECT_TRUE(AdManager::getInstance()->isReadyFyberAd());
    AdManager::getInstance()->playFyberAd(AdManager::kSaveMeVideo);
    // Drains the first video's answer while inGame is false, so it cannot be mistaken later for
    // the answer to the second.
    frames(1);
    EXPECT_EQ(continued, 0);  // the main menu is running, not the game
    inGame = true;
    AdManager::getInstance()->playFyberAd(AdManager::kSaveMeVideo);
    EXPECT_EQ(continued, 0);  // answered between frames, not during the call
    frames(1);
    EXPECT_EQ(continued, 1);
}

TEST_F(DesktopPlatformSideTest, VideoThatDoesNotLoadOffersGemsInstead) {
    setting("desktop.video", "not-ready");
    EXPECT_FALSE(AdManager::getInstance()->isReadyFyberAd());
    test::NotificationRecorder offer({notification::stopSaveMeAction, notification::triggerSaveStarPrompt});
    AdManager::getInstance()->playFyberAd(AdManager::kSaveMeVideo);
    // The answer to the popup is queued while this frame runs, so the delegate is still pending
    // afterwards and is released in the next frame.
    frames(1);  // the video fails: the OK/Cancel popup is asked
    EXPECT_EQ(Popup::pendingDelegate(), AdManager::getInstance());
    frames(1);  // answered OK headless
    EXPECT_EQ(Popup::pendingDelegate(), nullptr);
    // ASSERT, because objects[1] below belongs to the second notification and would not exist if
    // the list were shorter.
    ASSERT_EQ(offer.posted, (std::vector<std::string>{notification::stopSaveMeAction, notification::triggerSaveStarPrompt}));
    auto* prompt = dynamic_cast<Dictionary*>(offer.objects[1].get());
    Dictionary* timing = prompt->dictionaryForKey(notification_key::userInfo);
    ASSERT_NE(timing, nullptr);
    // The timings travel as text with six decimals, so they are compared as strings and not as
    // numbers.
    EXPECT_EQ(timing->valueForKey(notification_key::inTime)->text(), "0.500000");
    EXPECT_EQ(timing->valueForKey(notification_key::outTime)->text(), "0.500000");
    EXPECT_EQ(timing->valueForKey(notification_key::duration)->text(), "2.000000");

    setting("desktop.popup-answer", "2");  // Cancel: nothing more happens
    AdManager::getInstance()->playFyberAd(AdManager::kSaveMeVideo);
    // One frame for the failed video and one for the Cancel answer. The count stays at the 2
    // notifications of the OK round.
    frames(2);
    EXPECT_EQ(offer.posted.size(), 2u);
}

TEST_F(DesktopPlatformSideTest, FreeCoinsVideoPaysWhereItWasAskedFor) {
    struct Case {
        const char* scene;
        int coins;
        int totalsRefreshed;
        int resultsRefreshed;
    };
    // "game" matches none of the three scene hooks below and so stands for everywhere else: 200
    // coins and refreshed totals. The results screen gets a refresh and no coins from this call.
    const Case cases[] = {{"menu", 100, 0, 0}, {"bank", 100, 0, 0}, {"results", 0, 0, 1}, {"game", 200, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A std::string, so that the hooks compare text and not pointers. They hold a copy, while
        // the counters are captured by reference and the hooks are set anew on each pass.
        const std::string scene = c.scene;
        int totals = 0, results = 0;
        BridgeHooks& hooks = BridgeHooks::shared();
        hooks.isMainMenuScene = [scene] { return scene == "menu"; };
        hooks.isBankScene = [scene] { return scene == "bank"; };
        hooks.isResultScene = [scene] { return scene == "results"; };
        hooks.refreshCurrencyTotals = [&] { ++totals; };
        hooks.refreshResultScreen = [&] { ++results; };
        // Coins pile up over the passes, 500, 600, 700, 700 and 900, so each case checks the
        // difference.
        const int before = VGSInventory::amountOfCurrency(goods::kCoins);
        AdManager::getInstance()->playFyberAd(AdManager::kFreeCoinsVideo);
        frames(1);
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins) - before, c.coins);
        EXPECT_EQ(totals, c.totalsRefreshed);
        EXPECT_EQ(results, c.resultsRefreshed);
    }
}

TEST_F(DesktopPlatformSideTest, RatingPromptIsAnsweredAsConfigured) {
    // Four earlier launches are stored before initData(), which makes this launch the fifth and
    // the prompt due.
    setting("LoginTimes", "4");
    Rate& rate = *Rate::getInstance();
    rate.initData();
    // Answer 1 means never again: it turns canRate() off and is also saved in the settings.
    setting("desktop.rate-answer", "1");
    rate.showRateInMainMenu();
    frames(1);
    EXPECT_FALSE(rate.canRate());
    EXPECT_TRUE(SettingsManager::sharedSettingsManager()->getBoolForKey("NotRateAnyMore"));
}

TEST_F(DesktopPlatformSideTest, AchievementsLeaderboardAndEventsGoToFiles) {
    GoogleManager::unlockGoogleAchievement(2);
    GoogleManager::unlockGoogleAchievement(5);
    // Unlocking 2 again changes nothing: the list keeps it once, and the event names below hold
    // two achievements for three calls.
    GoogleManager::unlockGoogleAchievement(2);
    EXPECT_EQ(DesktopRecords::unlockedAchievements(), (std::vector<int>{2, 5}));

    double score = 12.5;
    BridgeHooks::shared().currentScore = [&] { return score; };
    GoogleManager::submitScoreAndShowLeaderboard();
    score = 40.2;
    GoogleManager::submitScoreAndShowLeaderboard();
    // Scores are rounded, 12.5 to 13 and 40.2 to 40, and listed highest first, not in the order
    // they were submitted.
    EXPECT_EQ(DesktopRecords::leaderboard(), (std::vector<long long>{40, 13}));

    Analytics::trackCustomEvent(63);
    GoogleManager::loginInGoogle();
    Utils::shareByFacebook();
    std::vector<std::string> names;
    for (const Json::Value& e : events(writable)) names.push_back(e["event"].asString());
    EXPECT_EQ(names, (std::vector<std::string>{"achievement", "achievement", "score", "score", "custom", "sign-in", "share"}));
    // Index 4 is the "custom" event in the list just checked.
    EXPECT_EQ(events(writable)[4]["number"].asInt(), 63);
}

TEST_F(DesktopPlatformSideTest, GenericCallsReachTheHelperMethodsByName) {
    PlatformSide* side = PlatformSide::installed();
    ASSERT_EQ(side, &PlatformBridge::current());
    bool answer = false;
    // Class, method name and signature must all match. The three refusals below each get one of
    // them wrong: the return type, the name and the class.
    EXPECT_TRUE(side->callStaticBooleanMethod(Utils::kHelperClass, "isNetworkAvailable", "()Z", answer));
    EXPECT_TRUE(answer);
    EXPECT_FALSE(side->callStaticBooleanMethod(Utils::kHelperClass, "isNetworkAvailable", "()V", answer));
    EXPECT_FALSE(side->callStaticVoidMethod(Utils::kHelperClass, "noSuchMethod", "()V"));
    EXPECT_FALSE(side->callStaticVoidMethod("com/other/Helper", "shareByFacebook", "()V"));
    EXPECT_TRUE(Utils::isNetworkAvailable());
}

TEST_F(DesktopPlatformSideTest, CallsAndCallbacksAreTraced) {
    setting("desktop.purchase-delay-frames", "0");
    const std::string path = writable.path() + "trace.jsonl";
    // The trace is shared by the whole program. It is closed before the file is read, so that the
    // records are complete and later tests don't write into it.
    ASSERT_TRUE(Trace::shared().open(path));
    PurchaseHelper::instance()->onPurchase("com.wexo1.zl2.gems1");
    frames(1);
    Trace::shared().close();
    const std::string trace = writable.read("trace.jsonl");
    // Each text is a fragment of a record, so other fields and the order of the records are left
    // open. The product id is quoted, while the revenue code of gems1 is the bare number 0.
    for (const char* record :
         {R"("kind":"platform","direction":"call","method":"purchaseSku","argument":"com.wexo1.zl2.gems1")",
          R"("kind":"platform","direction":"callback","method":"purchaseSuccess","argument":"com.wexo1.zl2.gems1")",
          R"("kind":"platform","direction":"call","method":"trackRevenueEventAll","argument":0)"})
        EXPECT_NE(trace.find(record), std::string::npos) << record << "\n" << trace;
}

TEST_F(DesktopPlatformSideTest, UnreadableOptionFallsBackWithOneLogLine) {
    setting("desktop.purchase-outcome", "maybe");
    setting("desktop.purchase-delay-frames", "soon");
    // The capture starts before the options are read, because reading them is what logs. Each bad
    // value falls back on its own, to success and to 30 frames.
    LogCapture logs;
    const DesktopPlatformOptions options = DesktopPlatformOptions::fromSettings();
    EXPECT_EQ(options.purchaseOutcome, DesktopPlatformOptions::PurchaseOutcome::Success);
    EXPECT_EQ(options.purchaseDelayFrames, 30);
    EXPECT_EQ(logs.count("desktop.purchase-outcome"), 1u);
    EXPECT_EQ(logs.count("desktop.purchase-delay-frames"), 1u);
}

}  // namespace
}  // namespace zl
