// The JNI binding against a real JVM: the JVM runs our stand-in helper classes, which load the
// binding's library; each call of the boundary must reach Java with the right arguments, and
// each native callback, called from Java by its JNI name, must have its effect.
#include <jni.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "app/Utils.h"
#include "bridge/AdManager.h"
#include "bridge/Analytics.h"
#include "bridge/BridgeHooks.h"
#include "bridge/GoogleManager.h"
#include "bridge/Popup.h"
#include "bridge/Purchase.h"
#include "bridge/Rate.h"
#include "bridge/jni/JniPlatformSide.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/PurchaseHelper.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"

namespace zl {
namespace {

// Tests the binding in both directions inside one JVM that lasts for the whole program. Going out,
// a test calls the boundary classes and then reads back the list of calls the Java helper
// recorded. Coming in, it calls the helper's native methods through Java and checks the inventory,
// the hooks and the notifications. Callbacks with an effect are queued, so the test has to drain
// the main thread queue before checking them, while queries answer at once. The JVM pointers are
// static and shared by all the helpers here.
constexpr char kHelper[] = "com/wexo1/sdk/helper/Wexo1SdkHelper";

/// The one JVM of the test program, started before the first test.
class Jvm : public ::testing::Environment {
public:
    void SetUp() override {
        // The options below point into these strings, so the vector must stay alive and unchanged
        // until the JVM has been created. -Xcheck:jni makes the JVM check the JNI calls, and -Xrs
        // keeps it from taking over some of the process's signals.
        std::vector<std::string> texts = {std::string("-Djava.class.path=") + ZL_JNI_CLASS_PATH,
                                          std::string("-Dzl.bridge.library=") + ZL_JNI_LIBRARY, "-Xcheck:jni", "-Xrs"};
        std::vector<JavaVMOption> options;
        for (std::string& t : texts) options.push_back({t.data(), nullptr});
        // JNI_FALSE makes an option the JVM does not know an error instead of something it skips.
        JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data(), JNI_FALSE};
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        // Loading the helper runs its static initialiser, which loads the library (JNI_OnLoad).
        helper = static_cast<jclass>(env->NewGlobalRef(env->FindClass(kHelper)));
        ASSERT_NE(helper, nullptr);
    }
    // The JVM is left to the end of the process: it cannot be started twice anyway.

    static JavaVM* vm;
    // A JNIEnv belongs to the thread that created the JVM, so the helpers below must run on the
    // thread that runs the tests.
    static JNIEnv* env;
    // A global reference, so that it stays valid from test to test.
    static jclass helper;
};
JavaVM* Jvm::vm = nullptr;
JNIEnv* Jvm::env = nullptr;
jclass Jvm::helper = nullptr;
// Registered while statics are initialised, before the tests start. GoogleTest takes ownership of
// the object, so nothing here may delete it.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new Jvm);

/// The real UTF-8 bytes of a Java string (JNI's own conversion gives modified UTF-8).
std::string utf8(jstring s) {
    JNIEnv* env = Jvm::env;
    // A null Java string becomes an empty one.
    if (!s) return {};
    jclass stringClass = env->FindClass("java/lang/String");
    // Java does the encoding itself. Modified UTF-8 would write an emoji as two three-byte halves
    // in place of the four bytes the tests expect.
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    jstring charset = env->NewStringUTF("UTF-8");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(s, getBytes, charset));
    EXPECT_FALSE(env->ExceptionCheck());
    std::string out(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    // This code was not called from Java, so no return to Java frees the local references; without
    // these lines they would pile up over the tests.
    env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return out;
}

/// The calls Java recorded since the last time, one per entry.
std::vector<std::string> javaCalls() {
    JNIEnv* env = Jvm::env;
    jmethodID take = env->GetStaticMethodID(Jvm::helper, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(Jvm::helper, take));
    EXPECT_FALSE(env->ExceptionCheck());
    std::vector<std::string> calls;
    std::string all = utf8(text), line;
    env->DeleteLocalRef(text);
    for (char c : all) {
        // std::exchange moves the finished line out and leaves an empty one for the next call. An
        // argument containing a line break would show up as two entries.
        if (c == '\n') calls.push_back(std::exchange(line, {}));
        else line += c;
    }
    // Keeps a last line that has no line break, while empty text gives an empty list and not one
    // blank entry.
    if (!line.empty()) calls.push_back(line);
    return calls;
}

// The signature is the JVM descriptor and must match exactly, return type included: "(I)V" takes
// an int and returns nothing.
jmethodID javaMethod(const char* name, const char* signature) {
    jmethodID id = Jvm::env->GetStaticMethodID(Jvm::helper, name, signature);
    EXPECT_NE(id, nullptr) << name;
    return id;
}

/// Calls a native of the helper class through Java, as the platform does.
template <class... Args>
void callNative(const char* name, const char* signature, Args... args) {
    // The arguments pass through a C variable argument list, which converts nothing to the Java
    // type. Callers therefore pass exact JNI types, such as static_cast<jint>(1) or a null cast to
    // jstring.
    Jvm::env->CallStaticVoidMethod(Jvm::helper, javaMethod(name, signature), args...);
    // ASSERT leaves this helper and not the test that called it; the test goes on with a failure
    // noted.
    ASSERT_FALSE(Jvm::env->ExceptionCheck()) << name;
}

bool askNative(const char* name) {
    const jboolean answer = Jvm::env->CallStaticBooleanMethod(Jvm::helper, javaMethod(name, "()Z"));
    EXPECT_FALSE(Jvm::env->ExceptionCheck()) << name;
    return answer == JNI_TRUE;
}

// The argument is evaluated before the body runs, so the check sees an exception thrown by the
// Java call that produced the value.
template <class T>
T checked(T value) {
    EXPECT_FALSE(Jvm::env->ExceptionCheck());
    return value;
}

// The field is static in Java and keeps its value after the test, so whoever changes it has to set
// it back.
void setJavaBoolean(const char* field, bool value) {
    Jvm::env->SetStaticBooleanField(Jvm::helper, Jvm::env->GetStaticFieldID(Jvm::helper, field, "Z"), value);
}

/// Records the bank's purchase results.
struct NotificationRecorderLite {
    NotificationRecorderLite() {
        // The observers are registered under this object's address and capture it, so the
        // destructor must remove them before the list of names goes away.
        for (const char* name : {notification::BankPurchaseSucceed, notification::BankPurchaseFailed})
            NotificationHub::shared().addObserver(this, name, [this, name](Ref*) { names.emplace_back(name); });
    }
    ~NotificationRecorderLite() { NotificationHub::shared().removeAllObservers(this); }
    std::vector<std::string> names;
};

// Stands apart from BridgeTest, whose SetUp installs null and would displace the JNI side that
// loading the library put in place.
class JniBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(false);
        // An array and not a pointer to a literal, because mkdtemp writes the name it chose over
        // the X characters.
        char pattern[] = "/tmp/zl-jni-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        writable_ = pattern;
        FileSystem& fs = FileSystem::shared();
        fs.setResourceRoot(ZL_FIXTURES_DIR);
        fs.setSearchPaths({"goods", "goods/vgs-config"});
        fs.setWritablePath(writable_);
        // The catalogue and the inventory are shared objects, dropped here after the paths are set
        // so that they are built anew from the fixtures and an empty writable directory. That
        // gives each test its 5 gems and 500 coins.
        VGSInAppPurchaseCatalog::purgeSharedCatalog();
        VGSInventory::releaseInventory();
        VGSInventory::initializeInventory();
        PurchaseHelper::instance()->clearPendingPurchases();
        BridgeHooks::shared() = BridgeHooks{};
        Rate::getInstance()->macthCanRate();
        // Reads and throws away what Java has recorded so far, so that a test sees its own calls
        // alone.
        javaCalls();
    }
    void TearDown() override {
        // Work still queued would otherwise run in the middle of the next test.
        MainThreadQueue::shared().drain();
        BridgeHooks::shared() = BridgeHooks{};
        VGSInventory::releaseInventory();
        std::filesystem::remove_all(writable_);
    }
    std::string writable_;
};

TEST_F(JniBindingTest, LoadingTheLibraryInstallsTheJniSide) {
    // Nothing in the test loads the library; the environment did that when it looked up the helper
    // class.
    ASSERT_NE(JniPlatformSide::attached(), nullptr);
    EXPECT_EQ(&PlatformBridge::current(), JniPlatformSide::attached());
    EXPECT_EQ(PlatformSide::installed(), JniPlatformSide::attached());
}

TEST_F(JniBindingTest, EveryCallReachesJavaWithItsArguments) {
    double score = 12.5;
    BridgeHooks::shared().currentScore = [&] { return score; };
    Purchase::onPurchase("com.wexo1.zl2.gems1");
    EXPECT_EQ(Purchase::getPriceByPurchaseId("com.wexo1.zl2.gems2"), "EUR 0.99");
    // The accent and the emoji take two and four bytes in UTF-8, so this text shows whether the
    // binding converts more than plain ASCII on its way to Java.
    Popup::showPopupWithDelegate("Zé \xF0\x9F\x98\x80", "one button");
    Popup::showOkCancelPopupWithDelegate("Title", "two buttons", "OK", "Cancel", nullptr);
    AdManager& ads = *AdManager::getInstance();
    ads.checkFyberCanPlayAd();
    EXPECT_TRUE(ads.isReadyFyberAd());
    ads.playFyberAd(2);
    ads.playCharboostAd();  // not defined on the Java side: nothing happens
    Rate::getInstance()->showRateDialog();
    GoogleManager::loginInGoogle();
    GoogleManager::initGoogleInBilling();
    GoogleManager::showGoogleAchievements();
    GoogleManager::unlockGoogleAchievement(4);
    GoogleManager::showGoogleLeaderboard();
    GoogleManager::submitScoreAndShowLeaderboard();
    EXPECT_TRUE(GoogleManager::isGooglePlayServicesAvailable());
    EXPECT_FALSE(GoogleManager::purchaseAvailable());  // not defined on the Java side
    Analytics::trackRevenueEventAll("com.wexo1.zorblift2.coindoubler");
    Analytics::trackCustomEvent(63);
    Utils::shareByFacebook();
    EXPECT_FALSE(Utils::isNetworkAvailable());

    // Entries come in call order with the arguments after a colon. The two methods the Java side
    // does not define leave no entry, and the score of 12.5 arrives as 13.
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{
                               "purchaseSku:com.wexo1.zl2.gems1",
                               "getPriceBySku:com.wexo1.zl2.gems2",
                               "showPopup:Zé \xF0\x9F\x98\x80|one button",
                               "showOkCancelPopup:Title|two buttons",
                               "checkFyberCanPlayAd",
                               "isReadyFyberAd",
                               "playFyberAd:2",
                               "showRateDialog",
                               "loginInGoogle",
                               "initGoogleInBilling",
                               "showGoogleAchievements",
                               "unlockGoogleAchievement:4",
                               "showGoogleLeaderboard",
                               "submitScoreAndShowLeaderboard:13",
                               "isGooglePlayServicesAvailable",
                               "Analytics.trackRevenueEventAll:104",
                               "Analytics.trackCustomEvent:63",
                               "shareByFacebook",
                               "isNetworkAvailable",
                           }));
    // With purchasing unavailable the store shows its fixed prices.
    EXPECT_EQ(PurchaseHelper::instance()->getPriceByPurchaseId("com.wexo1.zl2.gems1"), "HK$8");
}

TEST_F(JniBindingTest, MissingAndThrowingMethodsAreHarmless) {
    // Starts as true so that the check below can tell that a failed lookup leaves the caller's
    // variable alone.
    bool answer = true;
    PlatformSide& side = *PlatformSide::installed();
    EXPECT_FALSE(side.callStaticBooleanMethod(kHelper, "noSuchQuery", "()Z", answer));
    EXPECT_TRUE(answer);
    EXPECT_FALSE(side.callStaticVoidMethod("com/wexo1/NoSuchClass", "shareByFacebook", "()V"));
    LogCapture logs;
    // The method exists and was called, so the result is true even though it threw. The exception
    // is logged and must be cleared, because most JNI calls are not allowed while one is pending.
    EXPECT_TRUE(side.callStaticVoidMethod(kHelper, "throwing", "()V"));
    EXPECT_EQ(logs.count("threw a Java exception"), 1u);
    EXPECT_FALSE(Jvm::env->ExceptionCheck());
    setJavaBoolean("adReady", false);
    EXPECT_FALSE(AdManager::getInstance()->isReadyFyberAd());
    setJavaBoolean("adReady", true);
}

TEST_F(JniBindingTest, PurchaseCallbacksArriveBetweenFrames) {
    NotificationRecorderLite results;
    PurchaseHelper::instance()->onPurchase("com.wexo1.zl2.gems3");
    jstring id = Jvm::env->NewStringUTF("com.wexo1.zl2.gems3");
    callNative("purchaseSuccess", "(Ljava/lang/String;)V", id);
    // The reference is released before the queue is drained, so the queued work cannot rely on the
    // Java string and needs its own copy of the text.
    Jvm::env->DeleteLocalRef(id);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 5);  // not during the Java call
    MainThreadQueue::shared().drain();
    // 5 gems at the start plus the 15 of gems3.
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 20);

    PurchaseHelper::instance()->onPurchase("com.wexo1.zl2.coins1");
    // The failure names no product; it settles the coins1 purchase requested just before and
    // leaves the 500 coins as they were.
    callNative("purchaseFailed", "()V");
    MainThreadQueue::shared().drain();
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
    EXPECT_EQ(results.names, (std::vector<std::string>{notification::BankPurchaseSucceed, notification::BankPurchaseFailed}));
}

TEST_F(JniBindingTest, OtherCallbacksHaveTheirEffects) {
    int totals = 0, results = 0, continued = 0, ended = 0;
    BridgeHooks& hooks = BridgeHooks::shared();
    hooks.refreshCurrencyTotals = [&] { ++totals; };
    hooks.refreshResultScreen = [&] { ++results; };
    // Being in the game scene is what lets the video callback below reach playAfterAd, which
    // receives the 1 passed from Java.
    hooks.isGameScene = [] { return true; };
    hooks.playAfterAd = [&](int kind) { continued = kind; };
    hooks.endMainLoop = [&] { ++ended; };
    hooks.isMainMenuScene = [] { return false; };
    hooks.isResultScene = [] { return true; };
    hooks.isBankScene = [] { return false; };
    hooks.currentScore = [] { return 12.4; };

    callNative("addEarnedFreecoinsInMainMenu", "()V");
    callNative("addEarnedFreecoinsInBank", "()V");
    callNative("rewardForAd", "()V");
    callNative("getFreeCoinsByPlayingAd", "()V");
    callNative("saveMeByAdTimeShutDown", "(I)V", static_cast<jint>(1));
    callNative("killThread", "()V");
    MainThreadQueue::shared().drain();
    // The main menu and the bank pay 100 each, and the two ad callbacks add 200 between them. With
    // the results scene reported as running, they also refresh the totals once and the result
    // screen once.
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500 + 100 + 100 + 200);
    EXPECT_EQ(totals, 1);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(ended, 1);

    // Queries return their answer directly to Java, so no drain stands between the call and the
    // check. status follows the main menu hook, like isMainMenuSceneOrNot.
    EXPECT_FALSE(askNative("isMainMenuSceneOrNot"));
    EXPECT_FALSE(askNative("status"));
    EXPECT_TRUE(askNative("isResultScoreLayer"));
    EXPECT_FALSE(askNative("isBankLayerOrNot"));
    EXPECT_EQ(checked(Jvm::env->CallStaticLongMethod(Jvm::helper, javaMethod("getCurrentScore", "()J"))), 12);
    EXPECT_EQ(checked(Jvm::env->CallStaticIntMethod(Jvm::helper, javaMethod("nativeLoadFromCloud", "()I"))), 0);
    jstring data = Jvm::env->NewStringUTF("cloud");
    // The second string is null on purpose, and the cast gives it the pointer type that the
    // variable argument list needs.
    callNative("nativeLoadFromCloudCallback", "(Ljava/lang/String;Ljava/lang/String;)V", data, static_cast<jstring>(nullptr));
    Jvm::env->DeleteLocalRef(data);
    callNative("googleConnectFinish", "()V");
    MainThreadQueue::shared().drain();
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 900);  // the cloud copy is ignored

    callNative("setNotRateAnymore", "(I)V", static_cast<jint>(1));
    // The refusal is queued like the other callbacks, so canRate() is checked after this drain.
    MainThreadQueue::shared().drain();
    EXPECT_FALSE(Rate::getInstance()->canRate());
}

TEST_F(JniBindingTest, FailedVideoOffersGemsThroughTheJavaPopup) {
    int stopped = 0;
    // The observer captures a local by reference and the fixture does not remove it, so the test
    // has to do so before it returns.
    NotificationHub::shared().addObserver(this, notification::stopSaveMeAction, [&](Ref*) { ++stopped; });
    // Kind 2 reports a video that failed, where kind 1 in the test above continued the run.
    callNative("saveMeByAdTimeShutDown", "(I)V", static_cast<jint>(2));
    MainThreadQueue::shared().drain();
    EXPECT_EQ(javaCalls(), (std::vector<std::string>{
                               "showOkCancelPopup:Warning|Oops! The video isn't loading... do you want to use gems instead?"}));
    // The Java side records the popup without answering it, so the delegate stays pending until
    // the test sends a button.
    EXPECT_EQ(Popup::pendingDelegate(), AdManager::getInstance());
    // Button 1 is OK: it accepts the gems offer, which stops the save-me action once and releases
    // the delegate.
    callNative("nativeShowPopupDialog", "(I)V", static_cast<jint>(1));
    MainThreadQueue::shared().drain();
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(Popup::pendingDelegate(), nullptr);
    NotificationHub::shared().removeAllObservers(this);
}

}  // namespace
}  // namespace zl
