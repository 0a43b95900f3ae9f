// The first screens over the shipped pack: the loading lists and the loader (a missing list or
// an unreadable picture never holds the loading scene), the "Loading" label, the loading
// scene's way to its target, the main menu's play (the teaching play's shield and level
// records, the store's loading scene after the tutorial, the first lesson in sight on every
// window), its music, the extras switches, and a replay's tap by button name.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "goods/VGSInventory.h"
#include "gui/ObjFromName.h"
#include "gui/QLBBounceToggle.h"
#include "gui/SceneFlow.h"
#include "gui/ScreenAutopilot.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/loop/InputReplay.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/SceneManager.h"
#include "hud/NewTeachingLayer.h"
#include "hud/NewTeachingManager.h"
#include "screens/ExtrasLayer.h"
#include "screens/MainMenuLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/QLBLoader.h"
#include "screens/QLBLoadingScene.h"
#include "screens/ScreenClasses.h"
#include "tests/screens/WindowShape.h"
#include "tests/screens/award/AwardTestSupport.h"
#include "world/RunHooks.h"
#include "world/ThemeManager.h"
#include "world/ZLTheme.h"

namespace zl::test {
namespace {

constexpr char kShield[] = "com.fernwick.zorblift2.boosts.shield";

// Music plays on SDL's dummy device, so that "music is playing" can be seen.
const bool kDummyAudio = (setenv("SDL_AUDIODRIVER", "dummy", 0), true);

// Stand-ins for the run and the store: what the flow reaches, not what they do.
class RunStandIn : public Scene {};
// It is a type of its own because running() tells scenes apart by class name; sharing RunStandIn
// would make the store and the run look the same.
class StoreStandIn : public Scene {};

class MenuTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        registerScreenClasses();
        ObjFromName::Register("Game", [] { return ObjFromName::newAutoreleased<RunStandIn>(); });
        // Tests that count music starts need silence to begin with, whatever an earlier test left
        // playing.
        QLBAudioEngine::sharedEngine()->stopBackgroundMusic();
    }
    void TearDown() override {
        // Only one test registers this name, but it is taken away after each of them, so no other
        // test finds a store.
        ObjFromName::Unregister("StoreScene");
        RunHooks::shared().reset();
        InputReplay::shared().stop();
        AwardTest::TearDown();
    }
    // Gives the class name of the scene on stage, not the name it was registered under: the target
    // "Game" shows up here as "RunStandIn". Without a scene it is empty.
    static std::string running() {
        Scene* scene = SceneManager::shared().getRunningScene();
        return scene ? SceneManager::sceneClassName(*scene) : "";
    }
    // Null whenever another kind of scene is running, so the tests assert on it before they ask
    // for its target.
    static QLBLoadingScene* loadingScene() { return dynamic_cast<QLBLoadingScene*>(SceneManager::shared().getRunningScene()); }
    // Counts lines, not occurrences: a line that holds the fragment twice adds one. The trace is
    // read afresh at each call and covers all that has been written so far.
    int countInTrace(const std::string& fragment) {
        const std::vector<std::string> lines = traceLines();
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
    }
    static SettingsManager* settings() { return SettingsManager::sharedSettingsManager(); }
    // Frames as a headless run has them: the pictures asked for in one frame are in by the next.
    static void runLoading(const std::function<bool()>& done) {
        // The condition is tested before each frame, so nothing runs once it holds. After 300
        // frames the loop gives up without a word; callers must check the outcome themselves.
        for (int i = 0; i < 300 && !done(); ++i) {
            // Waiting comes before the frame, so that the pictures decoded so far are ready for
            // that frame to take in.
            TextureStore::shared().waitForDecodes();
            runFrames(1);
        }
    }
};

// Lets a test write a loading list as key and value pairs. Note that setObject takes them the
// other way round, value first.
Dictionary* list(std::initializer_list<std::pair<const char*, Ref*>> entries) {
    Dictionary* d = Dictionary::create();
    for (const auto& [key, value] : entries) d->setObject(value, key);
    return d;
}

TEST_F(MenuTest, ALoadingListNamesItsPicturesTheCharacterOnlyWhenAskedAndTheChosenThemesOnly) {
    // Two themes are on offer and the call below chooses theme.b, so a.png turning up in a result
    // would mean that the choice was ignored.
    Dictionary* themes = list({{"theme.a", Array::createWithStrings({"a.png"})}, {"theme.b", Array::createWithStrings({"b.png"})}});
    struct Case {
        Dictionary* list;
        std::vector<std::string> pictures;
    };
    // The vectors are compared element by element, so order counts too: the character's picture
    // follows the listed textures, and the theme's follows the fever ones. An empty list names
    // nothing.
    const Case cases[] = {
        {list({{"texture", Array::createWithStrings({"one.png", "two.png"})}}), {"one.png", "two.png"}},
        {list({{"texture", Array::createWithStrings({"one.png"})}, {"loadCharacter", String::create("true")}}),
         {"one.png", "char.x/character.png"}},
        {list({{QLBLoader::kFeverTheme, Array::createWithStrings({"fever.png"})}, {"loadRandomTheme", themes}}),
         {"fever.png", "b.png"}},
        {list({}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(QLBLoader::picturesOfList(*c.list, "char.x", "theme.b"), c.pictures);
}

TEST_F(MenuTest, AMissingListOrAnUnreadablePictureNeverHoldsTheLoading) {
    // A list that cannot be found counts as finished as soon as it is started, with no frame run
    // in between.
    RefPtr<QLBLoader> missing = QLBLoader::create("no-such-list.plist");
    missing->start();
    EXPECT_TRUE(QLBLoader::IsLoadFinish()) << "nothing to load";

    // One picture that can be loaded and one that cannot: a loader counting successes only would
    // stop at 1 of 2 and the loading scene would wait for ever.
    Dictionary* damaged = list({{"texture", Array::createWithStrings({"gui-atlas.png", "no-such-picture.png"})}});
    ASSERT_TRUE(damaged->writeToFile(saves.path() + "damaged.plist"));
    RefPtr<QLBLoader> loader = QLBLoader::create(saves.path() + "damaged.plist");
    loader->start();
    // IsLoadFinish is static and was true after the first loader, so this also shows that starting
    // a new one takes that answer back.
    EXPECT_FALSE(QLBLoader::IsLoadFinish());
    runLoading([] { return QLBLoader::IsLoadFinish(); });
    EXPECT_TRUE(QLBLoader::IsLoadFinish());
    EXPECT_EQ(loader->getLoaded(), 2u) << "the unreadable picture counts";
    EXPECT_EQ(loader->getTotal(), 2u);
}

TEST_F(MenuTest, TheLoadingLabelCountsItsDotsUpEveryHalfSecond) {
    // The dots go round in four steps, and from three the text returns to none. A text outside the
    // cycle comes back unchanged.
    const std::pair<const char*, const char*> steps[] = {
        {"Loading", "Loading."}, {"Loading.", "Loading.."}, {"Loading..", "Loading..."},
        {"Loading...", "Loading"}, {"Loaded", "Loaded"}, {"Tips:", "Tips:"},
    };
    for (const auto& [from, to] : steps) EXPECT_EQ(QLBLoadingScene::nextLoadingText(from), to);

    QLBLoadingScene* scene = QLBLoadingScene::create();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getLoadingLabel(), nullptr);
    ASSERT_NE(scene->getTipsLabel(), nullptr);
    const std::vector<std::string>& tips = QLBLoadingScene::tips();
    // Which tip is shown is not fixed, so the test only asks that it is one of the list.
    EXPECT_NE(std::find(tips.begin(), tips.end(), scene->getTipsLabel()->getString()), tips.end());
    scene->buildLoader("NoSuchScene", "to-store.plist");  // loads, then stays: the label goes on
    runScene(scene);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        // Thirty frames are half a second at 60 frames a second, so each sample should be one step
        // further than the one before.
        runFrames(30);
        seen.push_back(scene->getLoadingLabel()->getString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading..."}));
}

// The first scene builds every theme of the first world once, so that the pictures a session
// keeps are held from its first minute on (they survive the unused-texture purge of every
// scene change) and a run's start finds its theme built.
TEST_F(MenuTest, TheFirstScenesPreloadingBuildsEveryThemeOnceAndKeepsItsPictures) {
    ThemeManager* themes = ThemeManager::sharedInstance();
    // Themes built by an earlier test would otherwise be found ready, and the count of built
    // themes below would fall short.
    themes->purge();
    QLBLoader::preloadGameThemeCollection();
    const std::string skus[] = {"com.fernwick.zorblift2.theme.forest", "com.fernwick.zorblift2.theme.cloudislands",
                                "com.fernwick.zorblift2.theme.desert", "com.fernwick.zorblift2.theme.megamode"};
    // The pointers are kept to be compared after the second preload: an equal pointer means that
    // the theme was found again, not built anew.
    std::vector<Theme*> built;
    for (const std::string& sku : skus) {
        built.push_back(themes->themeForSku(sku));
        EXPECT_NE(built.back(), nullptr) << sku;
    }
    // This drops the textures nobody else holds, as a scene change does; a sky picture still in
    // the store afterwards must be held by its theme.
    TextureStore::shared().removeUnusedTextures();
    for (const std::string& sku : skus)
        EXPECT_NE(TextureStore::shared().textureForKey("dlc/payloads/" + sku + "/bg-sky.png"), nullptr) << sku;
    QLBLoader::preloadGameThemeCollection();
    for (size_t i = 0; i < built.size(); ++i) EXPECT_EQ(themes->themeForSku(skus[i]), built[i]) << skus[i];
    // Four lines for four themes although the preload ran twice: the second pass built nothing.
    EXPECT_EQ(countInTrace("\"kind\":\"loading\",\"theme\""), 4);
    EXPECT_EQ(themes->getCurTheme(), nullptr);  // built, not switched to: the run chooses
    themes->purge();
}

TEST_F(MenuTest, TheLoadingSceneFadesIntoARunOnceEveryPictureIsIn) {
    ASSERT_TRUE(SceneFlow::goToGame());
    runFrames(1);
    ASSERT_NE(loadingScene(), nullptr);
    EXPECT_EQ(loadingScene()->getTarget(), "Game");
    // The scene must leave by itself once the pictures are in; nothing is tapped here.
    runLoading([] { return running() == "RunStandIn"; });
    EXPECT_EQ(running(), "RunStandIn");
}

TEST_F(MenuTest, TheTeachingPlayGivesOneShieldSeedsTheEmptyRecordsAndStartsTheRun) {
    // The hook decides which way play goes: false takes the teaching way, straight to the run and
    // past the store.
    RunHooks::shared().tutorialIsOver = [] { return false; };
    // This record is already at a higher level; seeding must not put it back to the first one.
    settings()->setStringForKey("powerup.fireball1", "powerup.fireball3");  // a record already there
    const int shields = VGSInventory::numberOfItem(kShield);
    runScene(MainMenuScene::create());
    static_cast<MainMenuScene*>(SceneManager::shared().getRunningScene())->menuPlay();
    runFrames(1);
    EXPECT_EQ(VGSInventory::numberOfItem(kShield), shields + 1);
    // An empty record is filled with its own key, so "powerup.magnet1" then reads
    // "powerup.magnet1".
    for (const char* name : {"powerup.magnet1", "powerup.embiggenate1", "powerup.doublescore1", "powerup.fever1"})
        EXPECT_EQ(settings()->getStringForKey(name), name);
    EXPECT_EQ(settings()->getStringForKey("powerup.fireball1"), "powerup.fireball3") << "left alone";
    EXPECT_TRUE(settings()->getBoolForKey("TeachingType1Enemy"));
    ASSERT_NE(loadingScene(), nullptr);
    EXPECT_EQ(loadingScene()->getTarget(), "Game");
}

// The first lesson points at play from below and says its words under the hand: on every shape
// of window both stand inside it, and the words inside their frame.
TEST_F(MenuTest, TheFirstLessonsHandAndWordsStandInsideEveryWindow) {
    WindowShape shape;
    // The hook is static and has to be set before the menu is made, as the menu calls it to put up
    // its first lesson. The items arrive as plain Refs; the cast below relies on each of them
    // being a Node.
    MainMenuLayer::setTeachingSpotlight([](Node* play, Node* parent, Array* items) {
        std::vector<Node*> nodes;
        for (const RefPtr<Ref>& item : *items) nodes.push_back(static_cast<Node*>(item.get()));
        NewTeachingManager::shareInstance()->spotlightMenuPlay(play, parent, nodes);
    });
    NewTeachingManager::shareInstance()->reload();
    // Without a lesson still to come no spotlight would appear, and the search below would have
    // nothing to find.
    ASSERT_FALSE(NewTeachingManager::shareInstance()->isOver());
    for (const Size pixels : {Size(640, 960), Size(768, 1024), Size(1080, 2340)}) {
        SCOPED_TRACE(std::to_string(int(pixels.width)) + "x" + std::to_string(int(pixels.height)));
        WindowShape::use(pixels);
        // The interface pictures read again at the game's content scale, as the loader reads them.
        FrameAtlasStore::shared().removeSpriteFrames();
        TextureStore::shared().removeAllTextures();
        for (const char* atlas : {"gui-s9.plist", "gui-atlas.plist"}) FrameAtlasStore::shared().addSpriteFramesWithFile(atlas);
        runScene(MainMenuScene::create());
        NewTeachingLayer* lesson = nullptr;
        // It is a std::function because it calls itself. The walk covers the whole tree, and if
        // there were several lessons the last one met would be kept.
        const std::function<void(Node*)> look = [&](Node* node) {
            if (auto* layer = dynamic_cast<NewTeachingLayer*>(node)) lesson = layer;
            for (const RefPtr<Node>& child : node->getChildren()) look(child.get());
        };
        look(SceneManager::shared().getRunningScene());
        ASSERT_NE(lesson, nullptr);
        const Size window = SceneManager::shared().getWinSize();
        for (Node* part : {static_cast<Node*>(lesson->getFrame()), static_cast<Node*>(lesson->getHand())}) {
            // A bounding box is given in the parent's coordinates, so its corners are converted
            // through the parent, not the part itself. A box at (10, 20) of size 100 x 50 gives
            // the corners (10, 20) and (110, 70) to convert.
            const Rect box = part->boundingBox();
            const Vec2 low = part->getParent()->convertToWorldSpace(box.origin);
            const Vec2 high = part->getParent()->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
            EXPECT_TRUE(low.x >= 0 && low.y >= 0 && high.x <= window.width && high.y <= window.height)
                << "from " << low.x << ", " << low.y << " to " << high.x << ", " << high.y;
        }
        Node* words = lesson->getFrame()->getChildByTag(NewTeachingLayer::kTextTag);
        ASSERT_NE(words, nullptr);
        // The words are a child of the frame, so their box is already in the frame's coordinates
        // and can be held against its content height directly.
        const Rect inFrame = words->boundingBox();
        EXPECT_GE(inFrame.origin.y, 0);
        EXPECT_LE(inFrame.origin.y + inFrame.size.height, lesson->getFrame()->getContentSize().height);
    }
    // The hook would outlive this test and put a spotlight on the menus of the tests after it.
    MainMenuLayer::setTeachingSpotlight(nullptr);
}

// The counterpart of the teaching play: the same menuPlay() call with the hook turned to true.
TEST_F(MenuTest, PlayAfterTheTutorialGoesThroughTheStoresLoadingSceneAndGivesNothing) {
    RunHooks::shared().tutorialIsOver = [] { return true; };
    ObjFromName::Register("StoreScene", [] { return ObjFromName::newAutoreleased<StoreStandIn>(); });
    const int shields = VGSInventory::numberOfItem(kShield);
    runScene(MainMenuScene::create());
    static_cast<MainMenuScene*>(SceneManager::shared().getRunningScene())->menuPlay();
    runFrames(1);
    ASSERT_NE(loadingScene(), nullptr);
    EXPECT_EQ(loadingScene()->getTarget(), "StoreScene");
    EXPECT_EQ(VGSInventory::numberOfItem(kShield), shields);
    // An unwritten record reads as an empty string, so this shows that nothing was seeded on this
    // way.
    EXPECT_EQ(settings()->getStringForKey("powerup.magnet1"), "");
    runLoading([] { return running() == "StoreStandIn"; });
    EXPECT_EQ(running(), "StoreStandIn");
}

TEST_F(MenuTest, TheMenuStartsItsMusicInSilenceAndLeavesPlayingMusicAlone) {
    runScene(MainMenuScene::create());
    SceneManager::shared().replaceScene(MainMenuScene::create());  // back from the store, music on
    runFrames(2);
    // Two menus were entered but only one start is traced: the second found music playing and left
    // it alone.
    EXPECT_EQ(countInTrace("\"kind\":\"music\",\"change\":\"play\",\"file\":\""), 1);
}

TEST_F(MenuTest, TheExtrasSwitchesStoreTrueOnTheFirstEntryAndShowStoredOnes) {
    // An empty string is what a setting never stored reads as, so this makes the first entry;
    // "false" below is a stored choice that must survive it.
    settings()->setStringForKey("music", "");
    settings()->setStringForKey("sounds", "false");
    runScene(ExtrasLayer::create());
    auto* extras = static_cast<ExtrasLayer*>(SceneManager::shared().getRunningScene());
    EXPECT_EQ(settings()->getStringForKey("music"), "true");
    ASSERT_NE(extras->getMusicToggle(), nullptr);
    ASSERT_NE(extras->getSoundToggle(), nullptr);
    EXPECT_TRUE(extras->getMusicToggle()->getBtnIsActivated()) << "as the layout made it";
    EXPECT_FALSE(extras->getSoundToggle()->getBtnIsActivated());
    // The switch turns the stored "false" to "true".
    extras->onSFX();
    EXPECT_EQ(settings()->getStringForKey("sounds"), "true");
}

TEST_F(MenuTest, SwitchingTheMusicOnAfterARunPlaysTheLastThemesMusic) {
    // Loading the theme takes the place of a run: it makes the forest theme the last one used.
    ThemeManager::sharedInstance()->loadTheme("com.fernwick.zorblift2.theme.forest", new ZLTheme());
    settings()->setStringForKey("music", "false");
    runScene(ExtrasLayer::create());
    static_cast<ExtrasLayer*>(SceneManager::shared().getRunningScene())->onMusic();
    EXPECT_EQ(settings()->getStringForKey("music"), "true");
    // The closing quote belongs to the fragment, so the traced path must end in game.ogg.
    EXPECT_EQ(countInTrace("com.fernwick.zorblift2.theme.forest/music/game.ogg\""), 1);
    // The theme manager is shared, so the theme loaded here would still be there for the next
    // test.
    ThemeManager::sharedInstance()->purge();
}

TEST_F(MenuTest, AReplayTapsTheMenusPlayButtonByName) {
    // The replay knows a button only by its name; this finder turns the name into the point to tap
    // on the current screen.
    InputReplay::setButtonFinder([](const std::string& name) { return ScreenAutopilot::reachableCentre(name); });
    runScene(MainMenuScene::create());
    InputReplay& replay = InputReplay::shared();
    // The tap is set for a frame still to come, counted from the running total: at a total of 2
    // the line asks for frame 3. The menu must already be on stage, or its button could not be
    // found.
    replay.loadText("{\"frame\":" + std::to_string(SceneManager::shared().getTotalFrames() + 1) + ",\"tap\":\"play\"}\n",
                    "taps.jsonl");
    replay.start();
    // More frames than the tap needs, so that the scene change it causes is done as well.
    runFrames(6);
    ASSERT_NE(loadingScene(), nullptr) << "running: " << running();
}

}  // namespace
}  // namespace zl::test
