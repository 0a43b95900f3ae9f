// Object definitions: the merge along "isa", the cache, missing files, a looping chain, and
// the first-enemy lesson, files read ahead of a run.
#include "tests/world/WorldTestSupport.h"

#include <cstdio>

#include "app/SettingsManager.h"
#include "platform/base/Log.h"
#include "platform/events/NotificationHub.h"

namespace zl::test {
namespace {

using DefinitionTest = ObjectWorldTest;

// The cast is unchecked: value must be a String and not null, so a key that may be absent needs
// its own check first. The reference points into that String and lasts no longer than it does.
const std::string& text(const Ref* value) { return static_cast<const String*>(value)->text(); }

TEST_F(DefinitionTest, ThreeLevelMergeOverridesPerKeyAtEveryDepth) {
    define("t1", D({{"a", S("1")},
                    {"only1", S("x")},
                    {"list", A({S("1"), S("2")})},
                    {"physics", D({{"body-type", S("static")}, {"shape", D({{"type", S("box")}, {"friction", S("0.2")}})}})},
                    {"events", D({{"onTick", A({record("t1-tick")})}, {"onDie", A({record("t1-die")})}})}}));
    // The middle level changes one key two dictionaries deep. A merge that replaced "physics" or
    // "shape" whole would lose "type" and "body-type" from t1.
    define("t2", D({{"isa", S("t1")}, {"a", S("2")}, {"physics", D({{"shape", D({{"friction", S("0")}})}})}}));
    define("t3", D({{"isa", S("t2")}, {"a", S("3")}, {"list", A({S("9")})}, {"events", D({{"onTick", A({record("t3-tick")})}})}}));

    // Only t3 is asked for; its ancestors are loaded by following "isa" from t3 to t2 to t1.
    GameObjectDef* t3 = GameobjectDefCache::sharedInstance()->objectDefForType("t3");
    EXPECT_EQ(text(t3->objectForKey("a")), "3");
    EXPECT_EQ(text(t3->objectForKey("only1")), "x");
    const Array* list = dynamic_cast<const Array*>(t3->objectForKey("list"));
    ASSERT_EQ(list->count(), 1u);  // arrays are replaced whole
    EXPECT_EQ(list->stringAtIndex(0)->text(), "9");

    // t3 has no "physics" of its own, so this one is put together from the ancestors: "type" and
    // "body-type" from t1, and "friction" 0 from t2 over the 0.2 of t1.
    const Dictionary* shape = static_cast<Dictionary*>(t3->objectForKey("physics"))->dictionaryForKey("shape");
    EXPECT_EQ(shape->valueForKey("type")->text(), "box");
    EXPECT_EQ(shape->valueForKey("friction")->text(), "0");
    EXPECT_EQ(static_cast<Dictionary*>(t3->objectForKey("physics"))->valueForKey("body-type")->text(), "static");

    // The child's onTick list replaced the root's; the root's onDie stayed.
    const Dictionary* events = static_cast<Dictionary*>(t3->objectForKey("events"));
    EXPECT_EQ(events->arrayForKey("onTick")->count(), 1u);
    EXPECT_EQ(events->arrayForKey("onTick")->objectAtIndexAs<Dictionary>(0)->valueForKey("label")->text(), "t3-tick");
    EXPECT_NE(events->arrayForKey("onDie"), nullptr);

    // The sources are untouched and no nested dictionary of theirs is shared.
    GameObjectDef* t1 = GameobjectDefCache::sharedInstance()->objectDefForType("t1");
    // The own dictionary holds what the type's file says, apart from the merged composite. Had the
    // merge written into it, t2's friction of 0 would show here.
    const Dictionary* ownShape = t1->getOwnDictionary()->dictionaryForKey("physics")->dictionaryForKey("shape");
    EXPECT_EQ(ownShape->valueForKey("friction")->text(), "0.2");
    EXPECT_NE(ownShape, shape);
    // A type counts as itself and as each of its ancestors, but not as its descendants.
    EXPECT_TRUE(t3->isOfType("t1") && t3->isOfType("t2") && t3->isOfType("t3"));
    EXPECT_FALSE(t1->isOfType("t3"));
}

TEST_F(DefinitionTest, CacheReadsEachFileOnceAndKeepsTypesWithoutFiles) {
    define("coin", D({{"value", S("5")}}));
    GameobjectDefCache* cache = GameobjectDefCache::sharedInstance();
    GameObjectDef* first = cache->objectDefForType("coin");
    // With the file gone, the second lookup can only be answered from the cache, so the same
    // pointer and value prove that nothing was read again.
    std::remove((content.path() + "coin.plist").c_str());
    GameObjectDef* second = cache->objectDefForType("coin");
    EXPECT_EQ(first, second);
    EXPECT_EQ(text(second->objectForKey("value")), "5");

    LogCapture log;
    GameObjectDef* ghost = cache->objectDefForType("ghost");  // no file: cached, without keys, said once
    EXPECT_EQ(ghost->getOwnDictionary(), nullptr);
    EXPECT_EQ(ghost->objectForKey("value"), nullptr);
    EXPECT_EQ(cache->objectDefForType("ghost"), ghost);
    // The whole log is compared, so the second request for "ghost" must have added no line of its
    // own.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Object definition ghost.plist was asked for but there is no such file"});

    // A missing parent does not spoil the child: it keeps its own keys and gets a parent
    // definition that merely has no dictionary.
    define("orphan", D({{"isa", S("nowhere")}, {"mine", S("1")}}));
    GameObjectDef* orphan = cache->objectDefForType("orphan");
    EXPECT_EQ(text(orphan->objectForKey("mine")), "1");
    ASSERT_NE(orphan->getParent(), nullptr);
    EXPECT_EQ(orphan->getParent()->getCompositeDictionary(), nullptr);
}

TEST_F(DefinitionTest, AnIsaLoopIsRefusedWithOneLineAndKeepsWhatItHas) {
    // Asked for "loop-a", the chain runs from loop-a to loop-b and back. The link from loop-b is
    // refused, so loop-a still inherits "b" while loop-b is left without a parent.
    define("loop-a", D({{"isa", S("loop-b")}, {"a", S("1")}}));
    define("loop-b", D({{"isa", S("loop-a")}, {"b", S("2")}}));
    define("self-loop", D({{"isa", S("self-loop")}, {"s", S("3")}}));
    LogCapture log;
    GameObjectDef* a = GameobjectDefCache::sharedInstance()->objectDefForType("loop-a");
    EXPECT_EQ(log.count("loops back"), 1u);
    EXPECT_EQ(log.count("loop-b.plist"), 1u);  // the definition whose link closes the loop
    EXPECT_EQ(text(a->objectForKey("a")), "1");
    EXPECT_EQ(text(a->objectForKey("b")), "2");
    // loop-b was cached with its link cut while loop-a was being loaded, and this lookup returns
    // it in that state, so it does not have "a".
    GameObjectDef* b = GameobjectDefCache::sharedInstance()->objectDefForType("loop-b");
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(b->objectForKey("a"), nullptr);

    GameObjectDef* self = GameobjectDefCache::sharedInstance()->objectDefForType("self-loop");
    // The count runs on from the first loop: one line for that and one for the type naming itself.
    // Looking up loop-b in between added none.
    EXPECT_EQ(log.count("loops back"), 2u);
    EXPECT_EQ(self->getParent(), nullptr);
    EXPECT_EQ(text(self->objectForKey("s")), "3");
}

// A definition value of the wrong kind reads as the default; one warning names the type's file
// and the key, however many objects of the type are made.
TEST_F(DefinitionTest, AWrongKindValueIsWarnedOnceNamingTheDefinitionFile) {
    define("tilted-ledge", D({{"rotation", S("sideways")}, {"flip_horizontal", S("maybe")}}));
    LogCapture log;
    // Three objects of one type read both wrong values each time, yet the log below must hold two
    // lines in all, not six.
    for (int i = 0; i < 3; ++i) {
        GameObject* ledge = spawn("tilted-ledge");
        ASSERT_NE(ledge, nullptr);
        EXPECT_EQ(ledge->getRotation(), 0.0f);
        EXPECT_FALSE(ledge->worldFlipX());
    }
    const std::string file = content.path() + "tilted-ledge.plist";
    // The comparison covers the full log in order, so "rotation" has to be read before
    // "flip_horizontal".
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               file + ": content value \"rotation\" is \"sideways\" where a number belongs; it reads as 0",
                               file + ": content value \"flip_horizontal\" is \"maybe\" where true or false belongs; it reads as false"}));
}

TEST_F(DefinitionTest, FirstEnemyLessonIsAskedForOnceWhenTheSettingIsOn) {
    define("enemy-notification", D({{"health", S("1")}}));
    int posts = 0;
    // The callback holds a reference to the local counter, so the observer has to be removed
    // before the test returns; otherwise the shared hub would keep a callback into a dead
    // variable.
    NotificationHub::shared().addObserver(this, "TeachingType1Enemy", [&](Ref*) { ++posts; });

    // With the setting off, loading the definition must not ask for the lesson.
    SettingsManager::sharedSettingsManager()->setBoolForKey("TeachingType1Enemy", false);
    GameobjectDefCache::sharedInstance()->objectDefForType("enemy-notification");
    EXPECT_EQ(posts, 0);

    // The definition is cached by now. Emptying the cache makes the next spawn load it again, this
    // time with the setting on; the second spawn finds it cached, so two enemies lead to one post.
    GameobjectDefCache::sharedInstance()->removeAllDefinitions();
    SettingsManager::sharedSettingsManager()->setBoolForKey("TeachingType1Enemy", true);
    spawn("enemy-notification");
    spawn("enemy-notification");
    EXPECT_EQ(posts, 1);
    NotificationHub::shared().removeAllObservers(this);
}

}  // namespace
}  // namespace zl::test
