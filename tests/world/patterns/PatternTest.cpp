// Patterns: reading a definition (size, top, unreadable files), the cache, loading an
// instance into its group layers, the type index through "isa", the nearest object and
// events to every group.
#include "tests/world/RunTestSupport.h"

#include "world/PatternDef.h"
#include "world/PatternDefCache.h"

namespace zl::test {
namespace {

// Coordinates are stored as text, as in a definition file; std::to_string writes a float with six
// decimals, so 10 becomes "10.000000".
Dictionary* entry(const std::string& type, float x, float y) {
    return D({{"type", S(type)}, {"x", S(std::to_string(x))}, {"y", S(std::to_string(y))}});
}

// The groups go into an array, not a dictionary, so they keep the order in which they are passed;
// the loading test relies on that. Width and height are in header units, two to a point.
Dictionary* patternFile(float width, float height, std::initializer_list<std::pair<std::string, Array*>> groups) {
    Array* g = Array::create();
    for (const auto& [name, objects] : groups) g->addObject(D({{"name", S(name)}, {"objects", objects}}));
    return D({{"header", D({{"width", S(std::to_string(width))}, {"height", S(std::to_string(height))}})}, {"groups", g}});
}

class PatternTest : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        // The cache outlives a test and is keyed by file name, so it is emptied on both sides of
        // each one.
        PatternDefCache::sharedInstance()->removeAllDefinitions();
        define("platform", staticBoxDef(40, 8));
        define("cloud", staticBoxDef(40, 8, "platform"));
        define("coin", plainDef());
        define("seeker", D({{"events", D({{"ping", A({record("ping")})}})}}));
    }
    void TearDown() override {
        PatternDefCache::sharedInstance()->removeAllDefinitions();
        ObjectWorldTest::TearDown();
    }
    // Writes the file and reads it back through the cache. A name that was read before returns the
    // cached definition, so each file in a test needs a name of its own.
    PatternDef* writeDef(const std::string& name, Dictionary* file) {
        FileSystem::createDirectories(path::deletingLastComponent(content.path() + name));
        EXPECT_TRUE(file->writeToFile(content.path() + name));
        return PatternDefCache::sharedInstance()->patternDefWithFile(name);
    }
};

TEST_F(PatternTest, DefinitionSizeTopAndEntries) {
    PatternDef* def = writeDef("p.plist", patternFile(640, 800, {{"objects", A({entry("coin", 10, 350), entry("coin", 20, 30)})},
                                                                  {"deco", A({entry("coin", 0, 100)})}}));
    // The header is halved, 640 by 800 giving 320 by 400, while entry positions are taken as they
    // are: the coin at 350 stays at 350.
    EXPECT_EQ(def->getSize(), Size(320, 400));
    EXPECT_EQ(def->getTop(), Vec2(0, 350));  // the highest entry, not the header height
    EXPECT_EQ(def->getAllObjects()->count(), 3u);
    EXPECT_EQ(PatternDefCache::sharedInstance()->patternDefWithFile("p.plist"), def);

    EXPECT_EQ(writeDef("none.plist", patternFile(640, 400, {{"objects", A({})}}))->getTop(), Vec2(0, 0));
    // An unreadable file gives an empty definition of size zero rather than null, so a caller has
    // to look at its contents to notice.
    PatternDef* missing = PatternDefCache::sharedInstance()->patternDefWithFile("missing.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getAllObjects()->count(), 0u);
    EXPECT_EQ(missing->getSize(), Size(0, 0));
}

TEST_F(PatternTest, LoadBuildsGroupLayersInOrder) {
    PatternDef* def = writeDef("dir/two-groups.plist",
                               patternFile(640, 400, {{"objects", A({entry("platform", 40, 10)})},
                                                      {"pickups", A({entry("coin", 50, 60), S("not an entry")})}}));
    RefPtr<Pattern> p = Pattern::patternWithDef(def, world.get());
    world->addPattern(p.get());
    p->load();
    EXPECT_EQ(p->getContentSize(), Size(320, 200));
    EXPECT_EQ(p->detailText(), "two-groups.plist");
    ASSERT_EQ(p->getChildrenCount(), 2u);
    const auto* first = dynamic_cast<PatternLayer*>(p->getChildren()[0].get());
    const auto* second = dynamic_cast<PatternLayer*>(p->getChildren()[1].get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getName(), "objects");
    EXPECT_EQ(second->getName(), "pickups");
    // The z order is the group's place in the file, so a later group is drawn over an earlier one.
    EXPECT_EQ(second->getZOrder(), 1);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(second->getChildrenCount(), 1u);  // the entry that is not a dictionary is skipped
    EXPECT_EQ(p->gameObjectsOfType("coin")->count(), 1u);
}

TEST_F(PatternTest, TypeIndexFollowsTheDefinitionChain) {
    GameObject* cloud = spawn("cloud", 10, 10);
    GameObject* plain = spawn("platform", 20, 10);
    ASSERT_TRUE(cloud && plain);
    EXPECT_EQ(pattern->gameObjectsOfType("cloud")->count(), 1u);
    // The cloud is listed under its own type and under "platform", which it derives from. Removing
    // it has to take it out of both lists, hence the counts of 0 and 1 below.
    EXPECT_EQ(pattern->gameObjectsOfType("platform")->count(), 2u);
    pattern->removeGameObject(cloud);
    EXPECT_EQ(pattern->gameObjectsOfType("cloud")->count(), 0u);
    EXPECT_EQ(pattern->gameObjectsOfType("platform")->count(), 1u);
    EXPECT_EQ(cloud->getParent(), nullptr);
    // A type that has had no object yields null, whereas one whose objects have all gone yields an
    // empty list. Callers must handle both.
    EXPECT_EQ(pattern->gameObjectsOfType("nothing"), nullptr);
}

TEST_F(PatternTest, NearestKeepsTheEarlierOnTies) {
    GameObject* from = spawn("coin", 100, 100);
    // Both platforms are 50 away from (100, 100), one on each side, and the third is much farther
    // off. The tie goes to the one spawned first.
    GameObject* left = spawn("platform", 50, 100);
    spawn("platform", 150, 100);
    spawn("platform", 300, 300);
    EXPECT_EQ(pattern->getNearestGameObjectTo(from, "platform"), left);
    EXPECT_EQ(pattern->getNearestGameObjectTo(from, "coin"), from);  // itself counts
    EXPECT_EQ(world->getNearestGameObjectTo(from, "platform"), left);
    // "seeker" is defined but not spawned here, so there is nothing to return.
    EXPECT_EQ(pattern->getNearestGameObjectTo(from, "seeker"), nullptr);
}

TEST_F(PatternTest, EventsReachEveryGroup) {
    pattern->addGroupNode("second");
    spawn("seeker", 0, 0);
    // One seeker in each of the two groups, so two journal lines prove that the event does not
    // stop at the first group. The plain node added next must not get in its way.
    pattern->loadAndAddGameObject(entry("seeker", 5, 5), "second");
    pattern->addChild(Node::create(), "no-such-group");  // lands on the pattern itself
    pattern->sendEvent("ping");
    frames(1);  // the actions start at the next action-manager step
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"seeker:ping", "seeker:ping"}));
    world->sendEvent("ping");
    frames(1);
    EXPECT_EQ(takeJournal().size(), 2u);
}

}  // namespace
}  // namespace zl::test
