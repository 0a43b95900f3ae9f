// Themes: switching with its two notifications and the previous SKU, the node builders
// (vertical stacking, unknown types, missing files), decoration placement, theme paths and
// the start-theme choice.
#include "tests/world/RunTestSupport.h"

#include <SDL.h>

#include "app/Globals.h"
#include "platform/base/Log.h"
#include "platform/base/Random48.h"
#include "platform/events/NotificationHub.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/SpriteNode.h"
#include "world/DecoLayer1.h"
#include "world/Decoration.h"
#include "world/RandomTheme.h"
#include "world/ThemeManager.h"
#include "world/ZLTheme.h"

namespace zl::test {
namespace {

// These two skus are reused by test after test with different files behind them, so what a sku
// means depends on what the running test has written.
constexpr char kA[] = "com.fernwick.zorblift2.theme.a";
constexpr char kB[] = "com.fernwick.zorblift2.theme.b";

// Gives each test its own temporary content directory and an emptied theme manager, and records
// the two switch notifications in the order they arrive. Tests write their files first and build
// the theme afterwards, because the builders read from that directory.
class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setWindow(320, 480);
        FileSystem::shared().setSearchPaths({content.path()});
        FileSystem::shared().purgeCachedEntries();
        // Themes built by an earlier test under the same sku must go before this test builds from
        // its own files.
        ThemeManager::sharedInstance()->purge();
        for (const char* name : {"QLB_CURRENT_THEME_WILL_CHANGE", "QLB_CURRENT_THEME_CHANGED"}) {
            NotificationHub::shared().addObserver(this, name, [this, name](Ref* object) {
                // The sign tells whether the notification carried an object: "+" for one, "-" for
                // null. The lambda keeps only the `name` pointer, which is fine because it points
                // to a string literal.
                posted.push_back(std::string(name) + (object ? "+" : "-"));
            });
        }
    }
    void TearDown() override {
        // The hub is shared and outlives the fixture, while the callbacks hold `this`. They have
        // to be gone before the fixture is destroyed, and removing them first also keeps the purge
        // below out of `posted`.
        NotificationHub::shared().removeAllObservers(this);
        ThemeManager::sharedInstance()->purge();
        drainAutoreleasePool();
    }
    /// Writes a property list under "dlc/payloads/<sku>/".
    void writeThemeFile(const std::string& sku, const std::string& name, Dictionary* d) {
        const std::string dir = content.path() + "dlc/payloads/" + sku + "/";
        FileSystem::createDirectories(dir);
        // A failed ASSERT in a helper marks the test as failed but returns from the helper alone;
        // the calling test runs on.
        ASSERT_TRUE(d->writeToFile(dir + name));
    }
    /// Writes a blank picture of `height` points under the theme's directory.
    void writePicture(const std::string& sku, const std::string& name, int width, int height) {
        const std::string dir = content.path() + "dlc/payloads/" + sku + "/";
        FileSystem::createDirectories(dir);
        // Only the size of the picture matters to the tests. BMP is used because SDL can write it
        // without a further image library.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(SDL_SaveBMP(s, (dir + name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    TempDir content;
    std::vector<std::string> posted;
};

TEST_F(ThemeTest, SwitchingRecordsThePreviousSkuAndAnnouncesIt) {
    ThemeManager* m = ThemeManager::sharedInstance();
    Theme* a = m->loadTheme(kA, new ZLTheme());
    ASSERT_NE(a, nullptr);
    // With no current theme the first notification has no object to carry, hence "-"; the second
    // one carries an object.
    EXPECT_EQ(posted, (std::vector<std::string>{"QLB_CURRENT_THEME_WILL_CHANGE-", "QLB_CURRENT_THEME_CHANGED+"}));
    EXPECT_EQ(m->getPreviousThemeSku(), nullptr);  // first switch: nothing was current

    Theme* b = m->buildTheme(kB, new ZLTheme());
    EXPECT_EQ(m->getCurTheme(), a);  // building does not switch
    // Start from an empty list, so that the check below sees only what activating the current
    // theme posts, which must be nothing.
    posted.clear();
    m->activateTheme(kA);  // already current
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(m->getPreviousThemeSku(), nullptr);

    m->switchCurrentTheme(b);
    // This time a theme is current when the switch begins, so both notifications carry an object.
    EXPECT_EQ(posted, (std::vector<std::string>{"QLB_CURRENT_THEME_WILL_CHANGE+", "QLB_CURRENT_THEME_CHANGED+"}));
    ASSERT_NE(m->getPreviousThemeSku(), nullptr);
    EXPECT_EQ(m->getPreviousThemeSku()->text(), kA);
    // Going back to the previous theme twice alternates.
    m->activateTheme(m->getPreviousThemeSku()->text());
    // The switch back to `a` has made kB the previous sku, so the same call now leads to `b`.
    EXPECT_EQ(m->getCurTheme(), a);
    m->activateTheme(m->getPreviousThemeSku()->text());
    EXPECT_EQ(m->getCurTheme(), b);
    m->activateTheme("com.fernwick.zorblift2.theme.never-built");
    EXPECT_EQ(m->getCurTheme(), b);
}

TEST_F(ThemeTest, MissingFilesStillBuildATheme) {
    // The warning is given once per file and survives a purge. A sku that another test had already
    // built without its theme file, as happens with kA, could leave the log empty here.
    const std::string sku = "com.fernwick.zorblift2.theme.unpacked";  // built by no other test
    LogCapture log;
    for (int i = 0; i < 2; ++i) {  // the missing theme file is said once
        ThemeManager::sharedInstance()->purge();
        Theme* t = ThemeManager::sharedInstance()->buildTheme(sku, new ZLTheme());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getManifest(), nullptr);
        EXPECT_EQ(static_cast<ZLTheme*>(t)->getBackgroundNode(), nullptr);
        EXPECT_EQ(static_cast<ZLTheme*>(t)->getForegroundNode(), nullptr);
    }
    // Two builds, one line. The comparison covers the whole log, so it also shows that the absent
    // manifest is not reported.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Theme file dlc/payloads/" + sku + "/theme.plist was asked for but there is no such file"});
}

// The description is nested through files: theme.plist lists a layer, its "file" leads to
// layer.plist, and that leads to empty-deco.plist. All three must exist, or other warnings would
// join the one expected here.
TEST_F(ThemeTest, AParallaxPointThatDoesNotReadIsWarnedOnceAndReadsAsZero) {
    writeThemeFile(kB, "empty-deco.plist", D({}));
    writeThemeFile(kB, "layer.plist", D({{"type", S("DECORATION")}, {"file", S("empty-deco.plist")}}));
    Array* layers = Array::create();
    layers->addObject(D({{"file", S("layer.plist")}, {"parallax-ratio", S("fast")}}));
    writeThemeFile(kB, "theme.plist", D({{"background", D({{"type", S("PARALLAX")}, {"layers", layers}})}}));
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        ThemeManager::sharedInstance()->purge();
        auto* t = static_cast<ZLTheme*>(ThemeManager::sharedInstance()->buildTheme(kB, new ZLTheme()));
        ASSERT_NE(t->getBackgroundNode(), nullptr);
    }
    // The zero ratio is checked only through the wording of the message; the loop above checks
    // that the background is built in spite of the bad value.
    EXPECT_EQ(log.lines(), std::vector<std::string>{content.path() + "dlc/payloads/" + kB +
                                                    "/theme.plist: content value \"parallax-ratio\" is \"fast\" where a "
                                                    "point \"{x,y}\" belongs; it reads as {0,0}"});
}

TEST_F(ThemeTest, NodeDescriptionsThatGiveNoNode) {
    // In order: no type, an unknown type, a tile map without a file, a decoration without a file,
    // and a decoration whose file does not exist.
    for (Dictionary* d : {D({}), D({{"type", S("SPINNING")}}), D({{"type", S("TILEMAP")}}),
                          D({{"type", S("DECORATION")}}), D({{"type", S("DECORATION")}, {"file", S("missing.plist")}})}) {
        EXPECT_EQ(ZLTheme::createNodeFromDictionary(d, kA), nullptr);
    }
}

TEST_F(ThemeTest, VerticalRepeatingStacksAndDoublesASingleNode) {
    writeThemeFile(kA, "empty-deco.plist", D({}));
    Dictionary* deco = D({{"type", S("DECORATION")}, {"file", S("empty-deco.plist")}});
    struct Case {
        int nodes;
        size_t children;
    };
    // One description gives two children, at y 0 and 480; three give three, at 0, 480 and 960.
    // Doubling applies to the single node, not to every list.
    for (const Case& c : {Case{1, 2}, Case{3, 3}}) {
        Array* nodes = Array::create();
        // The same dictionary is added each time, yet every entry must yield a node of its own,
        // since each child is expected at a different height.
        for (int i = 0; i < c.nodes; ++i) nodes->addObject(deco);
        Node* stack = ZLTheme::createNodeFromDictionary(D({{"type", S("VERTICAL-REPEATING")}, {"nodes", nodes}}), kA);
        ASSERT_NE(stack, nullptr);
        ASSERT_EQ(stack->getChildrenCount(), c.children);
        for (size_t i = 0; i < c.children; ++i)  // each empty layer is a window high
            EXPECT_EQ(stack->getChildren()[i]->getPositionY(), 480.0f * static_cast<float>(i));
    }
}

TEST_F(ThemeTest, ThemeFileBuildsBackgroundAndForegroundAndAttaches) {
    writeThemeFile(kA, "empty-deco.plist", D({}));
    // The foreground names no "layers" at all and must still give a node.
    writeThemeFile(kA, "theme.plist", D({{"background", D({{"type", S("DECORATION")}, {"file", S("empty-deco.plist")}})},
                                        {"foreground", D({{"type", S("PARALLAX")}, {"scale-to-fill-width", S("")}})}}));
    writeThemeFile(kA, "manifest.plist", D({{"name", S("A")}}));
    auto* t = static_cast<ZLTheme*>(ThemeManager::sharedInstance()->buildTheme(kA, new ZLTheme()));
    ASSERT_NE(t->getBackgroundNode(), nullptr);
    ASSERT_NE(t->getForegroundNode(), nullptr);
    ASSERT_NE(t->getManifest(), nullptr);
    RefPtr<Node> parent = Node::create();
    // Hidden first, so that the visibility check below proves that attaching shows the layers
    // again.
    t->hide();
    t->childNodes(parent.get());
    EXPECT_EQ(t->getBackgroundNode()->getParent(), parent.get());
    // Children have z order 0 by default, so −1 puts the background behind the rest of the scene
    // and 1 puts the foreground in front.
    EXPECT_EQ(t->getBackgroundNode()->getZOrder(), -1);
    EXPECT_EQ(t->getForegroundNode()->getZOrder(), 1);
    EXPECT_TRUE(t->getBackgroundNode()->isVisible());
    t->childNodes(parent.get());  // already attached: not added twice
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    // Only the end of the path is compared, because it starts with the temporary directory. The
    // music file was never written, so the path is given whether or not the file exists.
    EXPECT_NE(t->pathForMusicFile("game.aac").find("dlc/payloads/com.fernwick.zorblift2.theme.a/music/game.aac"),
              std::string::npos);
}

TEST_F(ThemeTest, DecorationsStackFromTheBottomUp) {
    writePicture(kA, "d1.bmp", 32, 100);
    writePicture(kA, "d2.bmp", 32, 200);
    writePicture(kA, "d3.bmp", 32, 50);
    Array* entries = A({D({{"sprite", S("d1.bmp")}}), D({{"sprite", S("d2.bmp")}}), D({{"sprite", S("d3.bmp")}})});
    RefPtr<DecoLayer1> layer = DecoLayer1::create();
    ASSERT_TRUE(layer->initDecoLayerWithDefs(D({{"decorations", entries}}), kA));
    ASSERT_EQ(layer->getDecorations()->count(), 3u);
    // No "yinterval" is given, and the numbers show a gap of 384 below each picture. The first
    // sits at 384, the second at 384 + 100 + 384 = 868, the third at 868 + 200 + 384 = 1452.
    const float expected[] = {384, 868, 1452};
    for (size_t i = 0; i < 3; ++i) {
        SpriteNode* sprite = layer->getDecorations()->objectAtIndexAs<Decoration>(i)->getSprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getPositionY(), expected[i]);
    }
    // One more gap follows the last picture: 1452 + 50 + 384 = 1886.
    EXPECT_EQ(layer->getContentSize().height, 1886);
}

TEST_F(ThemeTest, PlacementModes) {
    writePicture(kA, "d.bmp", 32, 10);
    RefPtr<DecoLayer1> layer = DecoLayer1::create();
    ASSERT_TRUE(layer->initDecoLayerWithDefs(
        D({{"decorations", A({D({{"sprite", S("d.bmp")}, {"random-x", S("true")}, {"random-edge", S("true")}}),
                              D({{"sprite", S("d.bmp")}, {"random-x", S("true")}})})}}),
        kA));
    const Decoration* edge = layer->getDecorations()->objectAtIndexAs<Decoration>(0);
    const Decoration* randomX = layer->getDecorations()->objectAtIndexAs<Decoration>(1);
    // The first entry asks for both "random-x" and "random-edge"; the edge wins.
    EXPECT_EQ(edge->getMode(), Decoration::kEdge);
    EXPECT_EQ(randomX->getMode(), Decoration::kRandomX);
    // Positions are drawn at random, so each round checks the rules a position must obey and not a
    // fixed value.
    for (int i = 0; i < 10; ++i) {
        const_cast<Decoration*>(edge)->updatePosition();
        const float x = edge->getSprite()->getPositionX();
        EXPECT_TRUE(x == 0 || x == 320) << x;
        // The anchor follows the side, which keeps the picture inside the window: 32 wide, it
        // covers 0 to 32 on the left or 288 to 320 on the right.
        EXPECT_EQ(edge->getSprite()->getAnchorPoint().x, x == 0 ? 0.0f : 1.0f);
        const_cast<Decoration*>(randomX)->updatePosition();
        EXPECT_GE(randomX->getSprite()->getPositionX(), 0);
        EXPECT_LT(randomX->getSprite()->getPositionX(), 320);
    }
}

TEST_F(ThemeTest, RandomThemeReadsTheSelectedWorld) {
    Globals::sharedInstance()->storeVariableToGlobal(String::create("com.fernwick.zorblift2.world.test"), "selectedWorld");
    FileSystem::createDirectories(content.path() + "com.fernwick.zorblift2.world.test/");
    // The world lists a single theme, so the random choice can only be kB. Its file lies directly
    // under the content directory, not under "dlc/payloads/".
    ASSERT_TRUE(D({{"themes", A({D({{"sku", S(kB)}})})}})->writeToFile(content.path() + "com.fernwick.zorblift2.world.test/world.plist"));
    RandomTheme::sharedInstance()->randomTheme();
    EXPECT_EQ(RandomTheme::sharedInstance()->getRandomThemeSku(), kB);
    // Globals is shared and keeps its values after the test, so the selection must not go on
    // naming a world whose directory is temporary.
    Globals::sharedInstance()->storeVariableToGlobal(String::create(""), "selectedWorld");
}

// The next run's scene is made while the last run's is still on screen (a restart, a fade):
// the theme's layers must end up in the new scene, not go away with the old one.
TEST(ThemeLayers, MoveToTheNewRunsSceneFromTheOldOne) {
    // `adopt` takes over the reference that `new` created, so clearing `theme` at the end gives up
    // the test's hold on it.
    RefPtr<ZLTheme> theme = RefPtr<ZLTheme>::adopt(new ZLTheme());
    theme->setBackgroundNode(Node::create());
    theme->setForegroundNode(Node::create());
    RefPtr<Node> oldRun = Node::create(), newRun = Node::create();
    theme->childNodes(oldRun.get());
    // Hidden between the two runs, to show that moving to a new scene also makes the background
    // visible again.
    theme->getBackgroundNode()->setVisible(false);
    theme->childNodes(newRun.get());
    // The old scene is emptied only after the move, as in a fade. Layers still listed among its
    // children would be detached here and lose their parent.
    oldRun->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(theme->getBackgroundNode()->getParent(), newRun.get());
    EXPECT_EQ(theme->getForegroundNode()->getParent(), newRun.get());
    EXPECT_EQ(theme->getBackgroundNode()->getZOrder(), -1);
    EXPECT_TRUE(theme->getBackgroundNode()->isVisible());
    theme = nullptr;
    oldRun = newRun = nullptr;
    drainAutoreleasePool();
}

}  // namespace
}  // namespace zl::test
