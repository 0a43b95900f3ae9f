/*
 * Tests small application services: payload paths, the global variable store, the configuration
 * flags, the calls to the platform side and the one-time registration of modules. Most of them are
 * singletons or process-wide state, so the tests put back what they change or are written to hold
 * when repeated. FakePlatformSide stands between Utils and the platform, recording each call as
 * text and answering as the test tells it.
 */
#include <gtest/gtest.h>

#include "app/Content.h"
#include "app/GameConfig.h"
#include "app/Globals.h"
#include "app/PlatformSide.h"
#include "app/ProgramLoad.h"
#include "app/Utils.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

TEST(ContentTest, PayloadPathsByKind) {
    const std::pair<int, const char*> cases[] = {
        {0, "dlc/payloads/com.fernwick.zorblift2.sfx.game/coin.plist"},
        {1, "dlc/payloads/com.fernwick.zorblift2.pfx.game/coin.plist"},
        {2, "dlc/payloads/com.fernwick.zorblift2.tx.game/coin.plist"},
        {3, "dlc/payloads/com.fernwick.zorblift2.world.prima/coin.plist"},
        {5, "dlc/payloads/com.fernwick.zorblift2.obj.game/coin.plist"},
        {10, "dlc/payloads/com.fernwick.zorblift2.music.game/coin.plist"},
    };
    for (const auto& [kind, expected] : cases) {
        String* path = Content::sharedInstance()->getSpecifiledContentPath(static_cast<SkuType>(kind), "coin.plist");
        // Stops the test before a null path is dereferenced below.
        ASSERT_NE(path, nullptr) << kind;
        EXPECT_EQ(path->text(), expected);
    }
    // Kinds between and outside the known ones, -1 included, must give null rather than a made-up
    // path.
    for (int kind : {4, 6, 7, 8, 9, 11, -1})
        EXPECT_EQ(Content::sharedInstance()->getSpecifiledContentPath(static_cast<SkuType>(kind), "coin.plist"), nullptr) << kind;
    test::drainAutoreleasePool();
}

TEST(GlobalsTest, StoresRetainedValuesAndReadsTheirText) {
    Globals& globals = *Globals::sharedInstance();
    // The created string is autoreleased, so after the drain it survives only if the store
    // retained it.
    globals.storeVariableToGlobal(String::create("12"), "height");
    test::drainAutoreleasePool();  // the store keeps its own reference
    EXPECT_EQ(globals.getValueOfVariable("height")->text(), "12");
    // Storing under a name already in use replaces the old value.
    globals.storeVariableToGlobal(String::create("13"), "height");
    EXPECT_EQ(globals.getValueOfVariable("height")->text(), "13");

    // A stored object that is not a String reads as empty text, just like a name never stored;
    // neither gives null.
    globals.storeVariableToGlobal(Dictionary::create(), "not-a-text");
    EXPECT_EQ(globals.getValueOfVariable("not-a-text")->text(), "");
    EXPECT_EQ(globals.getValueOfVariable("never-stored")->text(), "");
    test::drainAutoreleasePool();
}

TEST(GameConfigTest, FlagsStartFalseOnTheSingleton) {
    EXPECT_EQ(GameConfig::getInstance(), GameConfig::getInstance());
    EXPECT_FALSE(GameConfig::getInstance()->adventuresChanged);
    GameConfig::getInstance()->adventuresChanged = true;
    EXPECT_TRUE(GameConfig::getInstance()->adventuresChanged);
    // The singleton keeps its flags, so without this reset a repeated run in the same process
    // would fail the first EXPECT_FALSE.
    GameConfig::getInstance()->adventuresChanged = false;
}

// A platform side that knows only the methods it was given.
class FakePlatformSide : public PlatformSide {
public:
    // When false, both static calls are still recorded but report that the method does not exist.
    bool knowsMethods = true;
    bool networkAnswer = false;
    std::vector<std::string> calls;

    bool callStaticVoidMethod(const std::string& className, const std::string& method, const std::string& signature) override {
        // Joined as class, dot, method and JNI signature, where "()V" takes nothing and returns
        // void and "()Z" returns a boolean.
        calls.push_back(className + "." + method + signature);
        return knowsMethods;
    }
    bool callStaticBooleanMethod(const std::string& className, const std::string& method, const std::string& signature,
                                 bool& result) override {
        calls.push_back(className + "." + method + signature);
        // result is left untouched for an unknown method, so the caller's own starting value
        // stands.
        if (knowsMethods) result = networkAnswer;
        return knowsMethods;
    }
    void showMessageBox(const std::string& title, const std::string& message) override { calls.push_back("box:" + title + "/" + message); }
};

TEST(UtilsTest, CallsThePlatformSideAndFallsBackWithoutIt) {
    PlatformSide::install(nullptr);
    // Captures from before the first call: exactly one line at the end shows that only showAlert
    // logged, and that sharing and the network check stayed quiet.
    LogCapture log;
    Utils::shareByFacebook();  // nothing to call: nothing happens
    EXPECT_TRUE(Utils::isNetworkAvailable());
    Utils::showAlert("Title", "Message");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Message"), std::string::npos);

    // A local installed by address, so it must be uninstalled before the test returns. The only
    // ASSERT comes earlier, while null is installed, so it cannot leave this pointer behind.
    FakePlatformSide side;
    PlatformSide::install(&side);
    Utils::shareByFacebook();
    // networkAnswer is false, which proves the answer now comes from the platform side and not
    // from the fallback of true seen above.
    EXPECT_FALSE(Utils::isNetworkAvailable());
    Utils::showAlert("Title", "Message");
    EXPECT_EQ(side.calls, (std::vector<std::string>{
        "com/wexo1/sdk/helper/Wexo1SdkHelper.shareByFacebook()V",
        "com/wexo1/sdk/helper/Wexo1SdkHelper.isNetworkAvailable()Z",
        "box:Title/Message"}));

    side.knowsMethods = false;  // a method the platform does not have: the check answers true
    // networkAnswer is still false, so true can only come from the fallback.
    EXPECT_TRUE(Utils::isNetworkAvailable());
    PlatformSide::install(nullptr);
}

// Kept outside the test because the registration flags outlast it: on a repeated run nothing
// registers again, and counters local to the test would stay at 0.
int widgetRegistrations = 0;
int actionRegistrations = 0;

// The flags live for the whole process, so this holds however often the test runs.
TEST(ProgramLoadTest, EachModuleRegistersOnceWithItsOwnFlag) {
    ModuleRegistrations registrations;
    registrations.layoutWidgets = [] { ++widgetRegistrations; };
    // behaviourActions is not set yet, and this run must not use up its flag. The counts go from 1
    // and 0 here to 1 and 1 after the second run, and the third changes neither.
    runProgramLoad(registrations);
    registrations.behaviourActions = [] { ++actionRegistrations; };
    runProgramLoad(registrations);  // the widgets' flag does not stop the actions
    runProgramLoad(registrations);
    EXPECT_EQ(widgetRegistrations, 1);
    EXPECT_EQ(actionRegistrations, 1);
}

}  // namespace
}  // namespace zl
