/*
 * Checks how QLB2d prepares the game: the design resolution chosen from the window shape, the
 * content directories put before those already set, file lookup through them, and the sound of a
 * button click. A lookup combines each search path with the subdirectories of the resolution
 * order, and the earlier match wins, so the order of both lists is part of the expected result.
 * All of this lives in shared objects, which is why the fixture saves the file set-up and puts it
 * back.
 */
#include <gtest/gtest.h>

#include "app/ButtonSoundSource.h"
#include "app/Content.h"
#include "app/DesignResolution.h"
#include "app/NotificationNames.h"
#include "app/QLB2d.h"
#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/SceneManager.h"
#include "tests/app/AppTestSupport.h"

namespace zl {
namespace {

// Keeps the FileSystem's search set-up as it was before each test.
class QLB2dTest : public test::WritableDirTest {
protected:
    // The three values are read before a test body runs, so TearDown can put back exactly what was
    // there, whatever directories the test installed.
    void SetUp() override {
        WritableDirTest::SetUp();
        framework = QLB2d::sharedInstance();
        FileSystem& files = FileSystem::shared();
        savedRoot = files.getResourceRoot();
        savedPaths = files.getSearchPaths();
        savedOrder = files.getSearchResolutionsOrder();
    }
    void TearDown() override {
        FileSystem& files = FileSystem::shared();
        files.setResourceRoot(savedRoot);
        files.setSearchPaths(savedPaths);
        files.setSearchResolutionsOrder(savedOrder);
        SceneManager::shared().reset();
        WritableDirTest::TearDown();
    }
    /// Installs the game's directories over the plain resource root `root`.
    void installGameDirectoriesOver(const std::string& root) {
        FileSystem& files = FileSystem::shared();
        files.setResourceRoot(root);
        // Starts from the bare root with no subdirectories. Otherwise directories installed
        // earlier in the process would be carried along behind the new ones and could answer a
        // lookup.
        files.setSearchPaths({""});
        files.setSearchResolutionsOrder({});
        framework->initQLBFileDir();
    }

    QLB2d* framework = nullptr;
    std::string savedRoot;
    std::vector<std::string> savedPaths, savedOrder;
};

TEST_F(QLB2dTest, DesignResolutionFollowsTheWindowShape) {
    // The limit is 2:3. For 1536x2048 the shape is 0.75, and 0.75 / (2/3) = 1.125, so at a fixed
    // height of 480 the visible width grows from 320 to 360. For 1080x1920 it is 0.5625, so the
    // width stays fixed and the ratio is 1.
    struct Case { Size window; int policy; float widthRatio; };
    const Case cases[] = {
        {{1080, 1920}, kResolutionFixedWidth, 1.0f},    // 9:16, taller than 2:3
        {{1536, 2048}, kResolutionFixedHeight, 1.125f}, // 3:4, wider than 2:3
        {{640, 960}, kResolutionFixedWidth, 1.0f},      // exactly 2:3
    };
    SceneManager& scenes = SceneManager::shared();
    for (const Case& c : cases) {
        // The framework object is shared by all cases; without this line the 1.125 of the second
        // case could still be there in the third.
        framework->widthRatio = 1.0f;
        scenes.getView().setFrameSize(c.window);
        framework->initDesignResolution();
        EXPECT_EQ(framework->resolutionPolicy, c.policy) << c.window.width << "x" << c.window.height;
        EXPECT_FLOAT_EQ(framework->widthRatio, c.widthRatio);
        EXPECT_EQ(framework->getSceneScale(), 2.0f);
        EXPECT_EQ(framework->getDesignResolutionSize(), Size(320, 480));
        EXPECT_EQ(scenes.getContentScaleFactor(), 2.0f);
        // The view has its own type for the policy, so it is converted to the number that the
        // framework stores.
        EXPECT_EQ(static_cast<int>(scenes.getView().getResolutionPolicy()), c.policy);
        EXPECT_EQ(scenes.getView().getRequestedDesignSize(), Size(320, 480));
    }
}

TEST_F(QLB2dTest, GameDirectoriesGoBeforeTheRememberedOnes) {
    FileSystem& files = FileSystem::shared();
    // Both lists get one entry beforehand, to show that the set-up keeps what it finds and places
    // it last.
    files.setSearchPaths({"remembered/"});
    files.setSearchResolutionsOrder({"old-sub"});
    framework->initQLBFileDir();

    const std::vector<std::string> directories = {
        "dlc/Localization/", "dlc/payloads/", "dlc/payloads/com.fernwick.zorblift2.music.game",
        "dlc/payloads/com.fernwick.zorblift2.achievements.game", "dlc/store-payloads/",
        "dlc/payloads/com.fernwick.zorblift2.missions.game", "dlc/payloads/com.fernwick.zorblift2.obj.game",
        "dlc/payloads/com.fernwick.zorblift2.world.prima", "dlc/payloads/com.fernwick.zorblift2.world.prima/patterns",
        "dlc/payloads/com.fernwick.zorblift2.world.test", "dlc/payloads/com.fernwick.zorblift2.world.test/patterns",
        "dlc/payloads/com.fernwick.zorblift2.preload", "dlc/payloads/com.fernwick.zorblift2.tx.game",
        "remembered/",
    };
    // Compared as exact text and in order: some directories end in a slash and others do not, and
    // moving one can change which of two files with the same name is found.
    EXPECT_EQ(files.getSearchPaths(), directories);
    // The remembered list holds only what was there before, without the game's own directories.
    EXPECT_EQ(framework->getPreviousSearchPaths(), std::vector<std::string>{"remembered/"});

    // The bare "tasks" leads the products, and the bare "gui" further down is a separate entry
    // from the product that ends in "gui".
    std::vector<std::string> order = {"tasks"};
    for (const char* product : {"boosts.megastart", "boosts.scoreboost", "boosts.shield", "char.bluto", "char.bryan",
                                "char.dizzy", "char.foxworthy", "char.goldredford", "char.marty", "char.penny",
                                "char.pepper", "char.ponpon", "char.razzle", "char.zadeziv", "char.rolf", "char.rosie",
                                "char.sheldon", "char.stanley", "coins", "eggs.blue", "eggs.gold", "eggs.green",
                                "eggs.purple", "eggs.red", "gems", "gui", "luckybox", "luckybox.game",
                                "luckybox.game.all", "luckybox.game.boosts", "luckybox.game.chars", "luckybox.game.coins",
                                "luckybox.game.consolation", "luckybox.game.eggs", "luckybox.game.gems",
                                "luckybox.game.nochar", "luckybox.game.noegg"})
        order.push_back(std::string("com.fernwick.zorblift2.") + product);
    order.push_back("gui");
    order.push_back("payload");
    // These four come after "payload", so "char.ollie" is searched later than the other
    // characters; sorting it in with them would change the order.
    for (const char* product : {"pfx.game", "sfx.game", "superluckybox", "char.ollie"})
        order.push_back(std::string("com.fernwick.zorblift2.") + product);
    order.push_back("old-sub");
    EXPECT_EQ(files.getSearchResolutionsOrder(), order);
    EXPECT_EQ(framework->getPreviousSearchResolutionsOrder(), std::vector<std::string>{"old-sub"});
}

TEST_F(QLB2dTest, ContentResolvesThroughTheGameDirectories) {
    const std::string root = test::fixturePath("app/content-tree/");
    installGameDirectoriesOver(root);
    FileSystem& files = FileSystem::shared();
    // A bare name such as "character.txt" is found by joining "dlc/payloads/" with a product from
    // the resolution order. A name that already holds the product directory needs the search path
    // alone. "coin.plist" comes from a search path of its own, since its product is not in the
    // resolution order.
    const std::pair<std::string, std::string> cases[] = {
        {"strings.json", "dlc/Localization/strings.json"},  // localized files win over payloads
        {"character.txt", "dlc/payloads/com.fernwick.zorblift2.char.rosie/character.txt"},  // a payload by bare name
        {"com.fernwick.zorblift2.char.rosie/character.txt", "dlc/payloads/com.fernwick.zorblift2.char.rosie/character.txt"},
        {"task.plist", "dlc/payloads/tasks/task.plist"},  // "tasks" comes before every product
        {"coin.plist", "dlc/payloads/com.fernwick.zorblift2.obj.game/coin.plist"},
        {Content::sharedInstance()->getSpecifiledContentPath(SkuType::ObjectDefinitions, "coin.plist")->text(),
         "dlc/payloads/com.fernwick.zorblift2.obj.game/coin.plist"},  // under the remembered resource root
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(files.fullPathForFilename(name), root + expected) << name;
    // A name that is found nowhere comes back unchanged, so a returned path is no proof that the
    // file exists.
    EXPECT_EQ(files.fullPathForFilename("nowhere.png"), "nowhere.png");
}

// A pressed button as the click sound sees it.
class FakeButton : public Ref, public ButtonSoundSource {
public:
    // The Ref base lets the button travel in a Dictionary, and the other base lets the click
    // handler ask for its sound.
    explicit FakeButton(std::string sound) : sound_(std::move(sound)) {}
    std::string getActionSoundName() const override { return sound_; }
private:
    std::string sound_;
};

TEST_F(QLB2dTest, ButtonClickPlaysItsSoundOnlyWhenTheFileExists) {
    installGameDirectoriesOver(dir.path());
    dir.write("ui-button-tap.wav", test::wavFile(2205));  // what "ui-button-tap.aac" maps to
    dir.write("boing.wav", test::wavFile(2205));
    // Set explicitly, because nothing has been stored for this switch in the test and a missing
    // value reads as false.
    SettingsManager::sharedSettingsManager()->setStringForKey("sounds", "true");
    framework->initQLB2d();
    QLBAudioEngine& audio = *QLBAudioEngine::sharedEngine();
    audio.preloadEffect("boing.wav");
    if (!audio.isAudioOpen()) GTEST_SKIP() << "no audio device, even the dummy one";

    // Both effects are unloaded before each click, so whatever is loaded afterwards was loaded by
    // that click. This stands in for listening to the output.
    auto click = [&audio](const char* sound) {
        audio.unloadEffect(QLB2d::kDefaultButtonSound);
        audio.unloadEffect("boing.wav");
        Dictionary* info = Dictionary::create();
        info->setString(notification::QLBBounceButtonClicked, notification_key::notificationName);
        // A null sound leaves out the button entry altogether, while "" sends a button whose name
        // is empty. The adopt call takes over the reference that new created, so it is not leaked.
        if (sound) info->setObject(RefPtr<FakeButton>::adopt(new FakeButton(sound)).get(), notification_key::button);
        NotificationHub::shared().postNotification(notification::QLBBounceButtonClicked, info);
    };

    click("");  // a button without a sound of its own taps
    EXPECT_TRUE(audio.isEffectLoaded(QLB2d::kDefaultButtonSound));
    click(nullptr);  // so does a click that names no button
    EXPECT_TRUE(audio.isEffectLoaded(QLB2d::kDefaultButtonSound));

    // The button names an .aac file, yet the loaded effect is the .wav of the same base name, and
    // the default tap must stay unloaded.
    click("boing.aac");
    EXPECT_TRUE(audio.isEffectLoaded("boing.wav"));
    EXPECT_FALSE(audio.isEffectLoaded(QLB2d::kDefaultButtonSound));

    // Capturing starts only here, so lines logged by the set-up or the earlier clicks do not
    // count.
    LogCapture log;
    click("missing.aac");  // skipped silently: neither it nor the tap plays
    EXPECT_FALSE(audio.isEffectLoaded(QLB2d::kDefaultButtonSound));
    EXPECT_FALSE(audio.isEffectLoaded("boing.wav"));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace zl
