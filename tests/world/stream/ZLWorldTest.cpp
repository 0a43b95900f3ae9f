// The world: reading the world file, the scale, tier walking with its shared index and
// wrap-around, tier "1" after the tutorial, the random pool, mirroring, removal 600 points
// below one per frame, the height scored, the fever flash and clearing, the background scroll.
#include "tests/world/RunTestSupport.h"

#include "app/Globals.h"
#include "gui/QLBColoredQuad.h"
#include "platform/base/Random48.h"
#include "world/GameCamera.h"
#include "world/PatternDef.h"
#include "world/PatternDefCache.h"
#include "world/RandomTheme.h"
#include "world/RunHooks.h"
#include "world/ThemeManager.h"
#include "world/ZLTheme.h"
#include "world/ZLWorld.h"

namespace zl::test {
namespace {

constexpr char kWorld[] = "com.fernwick.zorblift2.world.prima";
constexpr char kFever[] = "com.fernwick.zorblift2.theme.fever";

Dictionary* entry(const std::string& type, float x, float y) {
    return D({{"type", S(type)}, {"x", S(std::to_string(x))}, {"y", S(std::to_string(y))}});
}

// One group and a fixed header are enough here: the stream is spaced by the highest entry of a
// pattern, not by its header height.
Dictionary* patternFile(std::initializer_list<Ref*> objects) {
    return D({{"header", D({{"width", S("640")}, {"height", S("960")}})},
              {"groups", A({D({{"name", S("objects")}, {"objects", A(objects)}})})}});
}

class ZLWorldTest : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        // At this size the scale is 1 and a window is 480 points high, which the expected heights
        // below are based on.
        setWindow(320, 480);
        PatternDefCache::sharedInstance()->removeAllDefinitions();
        ThemeManager::sharedInstance()->purge();
        RunHooks::shared().reset();
        // Both hooks capture the fixture, so TearDown resets them before it is destroyed.
        RunHooks::shared().tutorialIsOver = [this] { return tutorialOver; };
        RunHooks::shared().addPointsToScore = [this](double p) { scored += p; };
        Globals::sharedInstance()->storeVariableToGlobal(String::create(""), "pattern-difficulty-tier");
        define("hero", plainDef());
        define("platform", plainDef());
        define("coin", plainDef());
        define("spike", plainDef());
        // The highest entry sets a pattern's top: 30 for "start" (the spike), 100 for "a", 200 for
        // "b" and 1000 for "c". The heights in the tests follow from these numbers.
        writePattern("start.plist", patternFile({entry("hero", 160, 10), entry("platform", 160, 0), entry("spike", 20, 30)}));
        writePattern("a.plist", patternFile({entry("platform", 40, 100)}));
        writePattern("b.plist", patternFile({entry("platform", 40, 200)}));
        writePattern("c.plist", patternFile({entry("coin", 40, 1000)}));
    }
    void TearDown() override {
        // A test may have created no world, or dropped it already. The world leaves the scene
        // before its reference goes, and the camera, which is shared, is then detached from it.
        if (zl) zl->removeFromParent();
        zl.reset();
        GameCamera::sharedInstance()->setupWithWorld(nullptr);
        RunHooks::shared().reset();
        ThemeManager::sharedInstance()->purge();
        Globals::sharedInstance()->storeVariableToGlobal(String::create(""), "pattern-difficulty-tier");
        ObjectWorldTest::TearDown();
    }
    void writePattern(const std::string& name, Dictionary* file) {
        const std::string dir = content.path() + kWorld + "/patterns/";
        FileSystem::createDirectories(dir);
        ASSERT_TRUE(file->writeToFile(dir + name));
    }
    /// Writes the world file with `extra` keys over a small default.
    void writeWorld(std::initializer_list<KeyValue> extra) {
        Dictionary* d = D({{"patterns", A({S("a.plist")})},
                           {"start-pattern", S("start.plist")},
                           {"physics", D({{"gravity", D({{"x", S("0")}, {"y", S("-10")}})}, {"ptm-ratio", S("32")}})},
                           {"distance-between-patterns", S("50")}});
        // A key in `extra` replaces the default of the same name, so passing "patterns" drops
        // "a.plist" rather than adding to it.
        for (const auto& [key, value] : extra) d->setObject(value, key);
        const std::string dir = content.path() + "dlc/payloads/" + kWorld + "/";
        FileSystem::createDirectories(dir);
        ASSERT_TRUE(d->writeToFile(dir + "world.plist"));
    }
    /// Creates the world, attaches it to the running root and starts the stream.
    ZLWorld& makeWorld() {
        zl = ZLWorld::worldWithId(kWorld);
        EXPECT_NE(zl, nullptr);
        root->addChild(zl.get());
        zl->resetLayer();
        // The first fill runs before there is a player, because the hero is itself an object of
        // the start pattern. The helper therefore needs a world file with a "start-pattern", and a
        // tier must be set beforehand if it is to shape this first fill.
        zl->updatePatterns();
        hero = static_cast<GameObject*>(zl->getActivePatterns().front()->gameObjectsOfType("hero")->objectAtIndex(0));
        zl->addPlayer(hero);
        return *zl;
    }
    std::vector<std::string> patternFiles() const {
        std::vector<std::string> files;
        // File names without their directory, in the order of the active patterns, with the start
        // pattern in front.
        for (const auto& p : zl->getActivePatterns()) files.push_back(p->detailText());
        return files;
    }
    static void setTier(const std::string& tier) {
        Globals::sharedInstance()->storeVariableToGlobal(String::create(tier), "pattern-difficulty-tier");
    }
    // Read by the hook at each call, so a test can flip it while the world is running.
    bool tutorialOver = false;
    double scored = 0;
    RefPtr<ZLWorld> zl;
    // A plain pointer: the hero belongs to the start pattern, which the stream keeps.
    GameObject* hero = nullptr;
};

TEST_F(ZLWorldTest, ReadsTheWorldFile) {
    writeWorld({});
    ZLWorld& w = makeWorld();
    EXPECT_EQ(w.getSpacing(), 50);
    EXPECT_EQ(w.getGravity(), Vec2(0, -10));
    EXPECT_EQ(w.getPtmRatio(), 32);
    EXPECT_EQ(w.getScale(), 1);
    EXPECT_EQ(GameCamera::sharedInstance()->getWorld(), &w);
    // The pool holds the listed pattern alone; the start pattern is not a candidate for later
    // draws.
    ASSERT_EQ(w.getPatternPool().size(), 1u);
    EXPECT_EQ(patternFiles().front(), "start.plist");
    EXPECT_EQ(ZLWorld::worldWithId("com.fernwick.zorblift2.world.missing"), nullptr);
}

TEST_F(ZLWorldTest, WithoutAStartPatternTheStreamStartsAtZero) {
    writeWorld({});
    const std::string path = content.path() + "dlc/payloads/" + kWorld + "/world.plist";
    Dictionary* file = Dictionary::createWithContentsOfFile(path);
    // writeWorld() puts the key into each file it writes, so it has to be taken out again
    // afterwards.
    file->removeObjectForKey("start-pattern");
    ASSERT_TRUE(file->writeToFile(path));
    // Without makeWorld() the world is neither attached nor reset: it has no patterns yet, and the
    // camera does not know it.
    RefPtr<ZLWorld> w = ZLWorld::worldWithId(kWorld);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->getActivePatterns().empty());
    EXPECT_EQ(GameCamera::sharedInstance()->getWorld(), nullptr);
    w->updatePatterns();
    // "a" (top 100) every 150 points from 0 until a window height lies above.
    EXPECT_EQ(w->getActivePatterns().size(), 4u);
    // The starts are 0, 150, 300 and 450. The last is still below 480, so it is filled too, and
    // the next height of 600 ends the loop.
    EXPECT_EQ(w->getNextPatternHeight(), 600);
}

TEST_F(ZLWorldTest, ScaleFollowsTheWindowWidth) {
    writeWorld({});
    setWindow(480, 720);
    // The scale is the window width over the pattern width: 480 / 320 is 1.5 with the default
    // width, and 480 / 240 is 2 with the one set below.
    EXPECT_FLOAT_EQ(ZLWorld::worldWithId(kWorld)->getScale(), 1.5f);
    writeWorld({{"pattern-width", S("240")}});
    setWindow(480, 720);
    EXPECT_FLOAT_EQ(ZLWorld::worldWithId(kWorld)->getScale(), 2.0f);
}

TEST_F(ZLWorldTest, TiersWalkInOrderWithOneSharedIndex) {
    writeWorld({{"pattern-difficulties", A({S("easy"), S("patterns"), S("hard")})},
                {"easy", A({S("a.plist"), S("b.plist"), S("c.plist")})},
                {"hard", A({S("c.plist")})}});
    ZLWorld& w = makeWorld();
    ASSERT_NE(w.getTiers()->arrayForKey("0"), nullptr);
    // A tier's key is its position in the list. The untiered "patterns" takes up position 1
    // without becoming a tier, so "hard" is still found under "2".
    EXPECT_EQ(w.getTiers()->arrayForKey("1"), nullptr);  // "patterns" keeps its position
    ASSERT_NE(w.getTiers()->arrayForKey("2"), nullptr);
    EXPECT_EQ(w.getPatternPool().size(), 5u);  // 1 untiered + 3 + 1

    setTier("0");
    // Filling the stream may have moved the index, so the walk starts from a known place.
    w.setNextIndex(0);
    std::vector<std::string> walk;
    for (int i = 0; i < 4; ++i) walk.push_back(path::lastComponent(w.getNextPatternDef()->getFile()));
    EXPECT_EQ(walk, (std::vector<std::string>{"a.plist", "b.plist", "c.plist", "a.plist"}));
    w.setNextIndex(5);  // past the end: back to the first
    EXPECT_EQ(path::lastComponent(w.getNextPatternDef()->getFile()), "a.plist");
    setTier("2");  // the shared index (1) is past this tier's single entry
    EXPECT_EQ(path::lastComponent(w.getNextPatternDef()->getFile()), "c.plist");
    // The index was reset to 0 to serve the single entry and then moved on, so it stands at 1,
    // already past the end of this tier. The wrap happens on reading and not on advancing.
    EXPECT_EQ(w.getNextIndex(), 1);
}

TEST_F(ZLWorldTest, AfterTheTutorialTierOneIsTierTwo) {
    tutorialOver = true;
    writeWorld({{"pattern-difficulties", A({S("t0"), S("t1"), S("t2")})},
                {"t0", A({S("a.plist")})}, {"t1", A({S("b.plist")})}, {"t2", A({S("c.plist")})}});
    ZLWorld& w = makeWorld();
    setTier("1");
    EXPECT_EQ(path::lastComponent(w.getNextPatternDef()->getFile()), "c.plist");
    tutorialOver = false;
    // The tutorial state is asked for at each draw, so the same tier "1" now gives its own list.
    // Each tier has one entry, so the shared index cannot influence either result.
    EXPECT_EQ(path::lastComponent(w.getNextPatternDef()->getFile()), "b.plist");
}

TEST_F(ZLWorldTest, WithoutATierPatternsComeFromThePool) {
    writeWorld({{"patterns", A({S("a.plist"), S("b.plist")})}});
    ZLWorld& w = makeWorld();
    std::set<std::string> seen;
    // Forty draws from two patterns make it practically certain that both turn up, without fixing
    // a seed.
    for (int i = 0; i < 40; ++i) seen.insert(path::lastComponent(w.getNextPatternDef()->getFile()));
    EXPECT_EQ(seen, (std::set<std::string>{"a.plist", "b.plist"}));
    writeWorld({{"patterns", A({})}});
    // An empty pool returns null instead of drawing from nothing.
    EXPECT_EQ(ZLWorld::worldWithId(kWorld)->getRandomPatternDef(), nullptr);
}

TEST_F(ZLWorldTest, StreamFillsAWindowAboveAndMirrorsAtRandom) {
    writeWorld({{"pattern-difficulties", A({S("t0")})}, {"t0", A({S("a.plist")})}});
    setTier("0");
    // A seed whose first draw mirrors and one whose first draw does not.
    long mirrorSeed = -1, plainSeed = -1;
    // Tries seeds from 1 until both kinds are found. A kind found first may be overwritten by a
    // later seed of the same kind, which does no harm, as any seed of that kind will do.
    for (long s = 1; mirrorSeed < 0 || plainSeed < 0; ++s) {
        Random48 probe(s);
        ((probe.lrand48() & 1) == 0 ? mirrorSeed : plainSeed) = s;
    }
    for (const auto& [seed, x] : {std::pair{mirrorSeed, 280.0f}, std::pair{plainSeed, 40.0f}}) {
        // The world of the previous round has to be gone before the next is created and attached
        // to the same root.
        zl.reset();
        root->removeAllChildren();
        zl = ZLWorld::worldWithId(kWorld);
        root->addChild(zl.get());
        zl->resetLayer();
        // Seeded right before the fill, so that the first draw decides the first pattern after the
        // start. With a tier set, the choice of pattern itself follows the index and takes no
        // random number.
        Random48::shared().srand48(seed);
        zl->updatePatterns();
        // start top 30 + 50 = 80; each "a" adds 100 + 50 until 480 lie above the player.
        ASSERT_GE(zl->getActivePatterns().size(), 2u);
        const Pattern* first = zl->getActivePatterns()[1].get();
        const auto* platform = static_cast<GameObject*>(first->gameObjectsOfType("platform")->objectAtIndex(0));
        // Mirroring reflects x across the pattern width of 320 points: 320 - 40 = 280. The height
        // is the same in both cases.
        EXPECT_EQ(platform->getPosition(), Vec2(x, 100 + 80)) << "seed " << seed;
        EXPECT_GE(zl->getNextPatternHeight(), 480);
        // Filling stops at the first height that reaches the window: 80, 230, 380, 530. One step
        // less, 380, would have left a gap.
        EXPECT_LT(zl->getNextPatternHeight() - 150, 480);
    }
}

TEST_F(ZLWorldTest, RemovesOnePatternPerFrameSixHundredBelow) {
    writeWorld({{"pattern-difficulties", A({S("t0")})}, {"t0", A({S("c.plist")})}});
    setTier("0");
    ZLWorld& w = makeWorld();
    // start (top 30), then c at 80 (its coin at 1080), c at 1130 ...
    const size_t created = w.getActivePatterns().size();
    ASSERT_EQ(patternFiles()[1], "c.plist");
    // Exactly 600 above the coin at 1080, which is not yet far enough: the pattern goes when its
    // top lies more than 600 below.
    hero->setPosition(Vec2(160, 1080 + 600));
    w.updatePatterns();
    EXPECT_EQ(patternFiles()[1], "c.plist");
    EXPECT_EQ(w.getActivePatterns()[1]->gameObjectsOfType("coin")->count(), 1u);
    const Pattern* kept = w.getActivePatterns()[1].get();
    EXPECT_EQ(static_cast<GameObject*>(kept->gameObjectsOfType("coin")->objectAtIndex(0))->getPosition().y, 1080);
    const size_t before = w.getActivePatterns().size();
    // The second "c" starts at 1130 and has its coin at 2130. The hero at 2731 puts the limit at
    // 2131, one point above it, so both patterns are due at once and the limit of one per update
    // becomes visible.
    hero->setPosition(Vec2(160, 1080 + 600 + 1051));  // above both of the first two "c"s
    w.updatePatterns();
    const size_t afterOne = w.getActivePatterns().size();
    w.updatePatterns();
    EXPECT_EQ(patternFiles().front(), "start.plist");  // never removed
    EXPECT_GE(before, created);
    EXPECT_EQ(w.getActivePatterns().size(), afterOne - 1);  // the second one goes a frame later
    // The two moves add 1680 and 1051. The updates without a new highest point add nothing, or the
    // sum would be larger.
    EXPECT_DOUBLE_EQ(scored, 1080 + 600 + 1051);  // every gain of the highest height
}

TEST_F(ZLWorldTest, FeverSwitchFlashesAndClearsBothWays) {
    writeWorld({{"fever-themes", A({S(kFever)})}, {"pattern-difficulties", A({S("t0")})}, {"t0", A({S("a.plist")})}});
    setTier("0");
    ZLWorld& w = makeWorld();
    ThemeManager* themes = ThemeManager::sharedInstance();
    ASSERT_NE(themes->getFeverTheme(), nullptr);
    EXPECT_EQ(themes->getFeverTheme()->getSku(), kFever);
    Theme* plain = themes->loadTheme("com.fernwick.zorblift2.theme.plain", new ZLTheme());
    ASSERT_GT(w.getActivePatterns().size(), 1u);

    themes->switchCurrentTheme(themes->getFeverTheme());
    EXPECT_TRUE(w.getFlash()->isVisible());
    // All patterns above the start are dropped, so the run goes on from an empty stretch that is
    // filled with the new theme.
    EXPECT_EQ(patternFiles(), std::vector<std::string>{"start.plist"});
    const Pattern* start = w.getActivePatterns().front().get();
    EXPECT_EQ(start->gameObjectsOfType("platform")->count(), 0u);  // pick-ups and platforms go
    EXPECT_EQ(start->gameObjectsOfType("spike")->count(), 1u);
    // The next pattern starts a full window above the highest point reached, so the change does
    // not show patterns popping up on screen.
    EXPECT_EQ(w.getNextPatternHeight(), w.getHighestHeight() + 480);

    // Refills the stream, so that the switch back has something to clear. The flash is then hidden
    // by hand, or its being visible would prove nothing about the second switch.
    w.updatePatterns();
    ASSERT_GT(w.getActivePatterns().size(), 1u);
    w.getFlash()->setVisible(false);
    themes->switchCurrentTheme(plain);  // leaving the fever theme does the same
    EXPECT_TRUE(w.getFlash()->isVisible());
    EXPECT_EQ(patternFiles(), std::vector<std::string>{"start.plist"});
}

TEST_F(ZLWorldTest, BackgroundScrollsWithTheCameraAndWraps) {
    writeWorld({});
    ZLWorld& w = makeWorld();
    auto* theme = static_cast<ZLTheme*>(ThemeManager::sharedInstance()->loadTheme("com.fernwick.zorblift2.theme.plain", new ZLTheme()));
    theme->setBackgroundNode(Node::create());
    theme->setForegroundNode(Node::create());
    w.setCameraEye(Vec2(0, 1000), 1);
    w.updateGameLayer(0);
    // The background moves against the camera by the same distance.
    EXPECT_EQ(theme->getBackgroundNode()->getPosition(), Vec2(0, -1000));
    EXPECT_FALSE(theme->getForegroundNode()->isVisible());
    // Two full rounds of 180000 and 25.5 more: just the remainder may show in the position. Near
    // 360000 neighbouring floats are about 0.03 apart, which is why the check allows 0.05.
    w.setCameraEye(Vec2(0, 180000 * 2 + 25.5f), 1);
    w.updateGameLayer(0);
    EXPECT_NEAR(theme->getBackgroundNode()->getPositionY(), -25.5f, 0.05);
}

}  // namespace
}  // namespace zl::test
