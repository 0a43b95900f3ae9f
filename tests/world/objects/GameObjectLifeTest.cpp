// Game objects from creation to removal: initialisation and variables, "hasa" children,
// health and death over two updates, death by contact damage inside a physics step, and
// weak target and spawner references.
#include "tests/world/WorldTestSupport.h"

#include <algorithm>
#include <functional>

#include <box2d/b2_world.h>

#include "platform/base/Log.h"

namespace zl::test {
namespace {

using GameObjectLife = ObjectWorldTest;

// An exact match of a whole journal line at any position, for checks that must hold even when
// other lines stand in the journal too. Where the order counts, the tests compare the taken list
// itself.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(GameObjectLife, InitialisationTurnsDefinitionKeysIntoVariablesWithEntryOverrides) {
    define("crate", D({{"health", S("5")}, {"colour", S("red")}, {"collisionsEnabled", S("false")}}));
    // The entry repeats one key of the definition ("health") and adds one that the definition
    // lacks ("extra"), so the two rules show side by side: 2 replaces 5, while "extra" gets no
    // variable. "x" and "y" place the object.
    GameObject* crate = spawn(D({{"type", S("crate")}, {"health", S("2")}, {"extra", S("1")}, {"x", S("10")}, {"y", S("20")}}));
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->isInitialised());
    EXPECT_EQ(var(*crate, "health"), "2");            // the entry wins
    EXPECT_EQ(var(*crate, "colour"), "red");
    EXPECT_EQ(var(*crate, "extra"), "(null)");        // only definition keys become variables
    EXPECT_EQ(var(*crate, "collisionsEnabled"), "false");  // written after the built-in "true"
    EXPECT_EQ(crate->getPosition(), Vec2(10, 20));
    EXPECT_FALSE(crate->dead());

    // This test defines no "powerup-end-boost". Spawning that type gives an object that carries
    // the type and the variables of "random-all", so later lookups by type must use the replaced
    // name.
    define("random-all", D({{"kind", S("any")}}));
    GameObject* boost = spawn("powerup-end-boost");
    EXPECT_EQ(boost->getType(), "random-all");
    EXPECT_EQ(var(*boost, "kind"), "any");
}

TEST_F(GameObjectLife, HasaChildrenSpawnFirstAndHearDeathFirst) {
    define("eye", D({{"events", D({{"onSpawn", A({record("spawn")})}, {"onDie", A({record("die")})}})}}));
    // The child entry nests its place in a "position" dictionary, unlike the flat "x" and "y" of a
    // pattern entry. It is relative to the parent: the eye reads (4, 6) although the monster
    // stands at (100, 100).
    define("monster", D({{"health", S("1")},
                         {"hasa", A({D({{"type", S("eye")}, {"position", D({{"x", S("4")}, {"y", S("6")}})}, {"z", S("2")}})})},
                         {"events", D({{"onSpawn", A({record("spawn")})}, {"onDie", A({record("die")})}})}}));
    GameObject* monster = spawn("monster", 100, 100);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"eye:spawn", "monster:spawn"}));
    GameObject* eye = nullptr;
    // The child is a scene node of the monster and may stand among nodes that are not game
    // objects, hence the cast. The loop keeps the last match, which is enough with a single "hasa"
    // entry.
    for (const RefPtr<Node>& child : monster->getChildren()) {
        if (auto* o = dynamic_cast<GameObject*>(child.get())) eye = o;
    }
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->getPosition(), Vec2(4, 6));
    EXPECT_EQ(eye->getZOrder(), 2);
    EXPECT_EQ(eye->getPattern(), pattern.get());

    // kill() alone writes nothing to the journal. The next update announces the death, and it
    // reaches the children before the object itself, so a child's "onDie" can still count on its
    // parent.
    monster->kill();
    frames(1);
    const std::vector<std::string> dying = takeJournal();
    // The size is asserted first because the two lines below index into the list. Lines after the
    // second would be tolerated.
    ASSERT_GE(dying.size(), 2u);
    EXPECT_EQ(dying[0], "eye:die");
    EXPECT_EQ(dying[1], "monster:die");
}

TEST_F(GameObjectLife, HasaThatLoopsBackIsCutWithOneLineNamingTheChain) {
    auto has = [](const char* type) { return A({D({{"type", S(type)}})}); };
    define("ouroboros", D({{"hasa", has("ouroboros")}}));
    define("chicken", D({{"hasa", has("egg")}}));
    define("egg", D({{"hasa", has("chicken")}}));
    struct Case { const char* type; const char* chain; size_t descendants; };
    // The cut comes when a type would appear a second time in its own chain. "ouroboros" is
    // refused as its own child, so nothing lies below the root; "chicken" still gets its egg, and
    // just the chicken inside that egg is refused, which leaves one descendant.
    const Case cases[] = {{"ouroboros", "(ouroboros -> ouroboros)", 0}, {"chicken", "(chicken -> egg -> chicken)", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new capture for each case keeps the counts apart: each root must log its own chain
        // once.
        LogCapture logs;
        GameObject* root = spawn(c.type);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(logs.count("hasa loops back"), 1u);
        EXPECT_EQ(logs.count(c.chain), 1u);
        // The lambda calls itself, so it needs a named std::function captured by reference. It
        // descends through plain nodes as well and counts game objects at any depth.
        std::function<size_t(const Node&)> objectsBelow = [&](const Node& node) {
            size_t count = 0;
            for (const RefPtr<Node>& child : node.getChildren())
                count += (dynamic_cast<GameObject*>(child.get()) ? 1 : 0) + objectsBelow(*child);
            return count;
        };
        EXPECT_EQ(objectsBelow(*root), c.descendants);
    }
    LogCapture again;
    spawn("ouroboros");
    EXPECT_EQ(again.count("hasa loops back"), 0u) << "said once, not for every object of the type";
}

TEST_F(GameObjectLife, DamageKillsOverTwoUpdatesAndNoHealthMeansNoDeath) {
    define("rock", D({{"contact-damage", S("2")}}));
    define("snail", D({{"health", S("3")},
                       {"events", D({{"onDamaged", A({record("hurt")})}, {"onDie", A({record("die")})}})}}));
    define("ghost", D({{"events", D({{"onDie", A({record("die")})}})}}));
    GameObject* rock = spawn("rock");
    // Held by RefPtr because both are examined after the pattern has let go of them; the rock
    // stays in the pattern, so a plain pointer will do.
    RefPtr<GameObject> snail = spawn("snail");
    RefPtr<GameObject> ghost = spawn("ghost");

    // Called directly, without a physics step. The damage goes from the object the call is made on
    // to the one passed in: the snail drops from 3 to 1, and the ghost, which starts without
    // health, from 0 to -2.
    rock->beginContact(nullptr, snail.get());
    rock->beginContact(nullptr, ghost.get());
    EXPECT_EQ(var(*snail, "health"), "1");
    EXPECT_FALSE(snail->dead());
    frames(1);  // a later contact: the first "onDamaged" action has run by then
    // The second hit takes the snail from 1 to -1. That makes dead() true at once, while the
    // "onDie" event waits for an update.
    rock->beginContact(nullptr, snail.get());
    rock->beginContact(nullptr, ghost.get());
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"snail:hurt", "snail:hurt"}));
    EXPECT_TRUE(snail->dead());
    EXPECT_EQ(var(*ghost, "health"), "-4");  // damage is recorded, but without health it cannot die
    EXPECT_FALSE(ghost->dead());

    frames(1);  // the update that finds it dead announces the death
    EXPECT_TRUE(contains(takeJournal(), "snail:die"));
    EXPECT_TRUE(snail->isDying());
    // Between the announcement and the removal the object still belongs to its group, so its
    // "onDie" actions have a live node to run on.
    EXPECT_EQ(snail->getParent(), static_cast<Node*>(pattern->groupNamed("objects")));
    frames(1);  // and the next one removes it
    EXPECT_EQ(snail->getParent(), nullptr);
    EXPECT_EQ(pattern->gameObjectsOfType("snail")->count(), 0u);

    // kill() works without health too and takes the same two updates: one to announce the death,
    // one to remove the object.
    ghost->kill();
    frames(2);
    EXPECT_TRUE(contains(takeJournal(), "ghost:die"));
    EXPECT_EQ(ghost->getParent(), nullptr);
}

// A contact without "contact-damage" still writes the variable, as 0 minus 0. That zero must not
// be read as used-up health, or objects without health would die at their first touch.
TEST_F(GameObjectLife, ObjectWithoutHealthHoldsZeroAfterAHarmlessContact) {
    define("plain", D({}));
    GameObject* a = spawn("plain");
    GameObject* b = spawn("plain");
    a->beginContact(nullptr, b);
    EXPECT_EQ(var(*b, "health"), "0");
    frames(2);
    EXPECT_FALSE(b->dead());
    EXPECT_NE(b->getParent(), nullptr);
}

TEST_F(GameObjectLife, ContactDamageInsideAStepRemovesTheBodyOverTheNextUpdates) {
    ObjectContacts contacts;
    world->setContactListener(&contacts);
    define("spikes", D({{"contact-damage", S("5")},
                        {"physics", D({{"body-type", S("static")},
                                       {"shape", D({{"type", S("box")}, {"width", S("100")}, {"height", S("10")}})}})}}));
    define("ball", D({{"health", S("1")},
                      {"events", D({{"onDie", A({record("die")})}, {"onBeginContactWith:spikes", A({record("ouch")})}})},
                      {"physics", D({{"body-type", S("dynamic")},
                                     {"shape", D({{"type", S("circle")}, {"radius", S("8")}, {"density", S("1")}})}})}}));
    spawn("spikes", 0, 0);
    RefPtr<GameObject> ball = spawn("ball", 0, 30);
    b2World* physics = world->getBox2DWorld();
    EXPECT_EQ(physics->GetBodyCount(), 2);

    int frame = 0;
    // The bound makes a contact that fails to happen end as a failed assertion instead of an
    // endless loop. The loop stops after the first frame whose step killed the ball.
    while (!ball->dead() && frame < 120) {
        frames(1);
        ++frame;
    }
    ASSERT_TRUE(ball->dead());  // killed inside a step, by the contact listener
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"ball:ouch"}));
    EXPECT_EQ(physics->GetBodyCount(), 2);  // nothing was destroyed inside the step
    // Box2D forbids destroying a body while a step runs, so the death is spread out: the step
    // marks the ball dead, this update announces it with the body still there, and the following
    // one destroys the body, taking the count from 2 to 1.
    frames(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"ball:die"}));
    EXPECT_NE(ball->getBody(), nullptr);
    frames(1);
    EXPECT_EQ(ball->getBody(), nullptr);
    EXPECT_EQ(physics->GetBodyCount(), 1);
    frames(5);  // later steps run with the body gone
    // The listener lives on this function's stack and the world outlives it, so it has to be
    // detached before the function returns.
    world->setContactListener(nullptr);
}

TEST_F(GameObjectLife, TargetAndSpawnerNeverDangle) {
    define("hunter", D({{"events", D({{"onTargetLost", A({record("lost")})}})}}));
    define("prey", D({}));
    GameObject* hunter = spawn("hunter");
    GameObject* prey = spawn("prey");
    GameObject* child = spawn("prey");
    hunter->acquireTarget(prey);
    child->setSpawner(prey);
    ASSERT_EQ(hunter->getTarget(), prey);

    pattern->removeGameObject(prey);  // removed without dying, and freed
    // Draining releases what the autorelease pool still holds, so the prey is really gone. From
    // here on `prey` may not be dereferenced; the checks just ask whether the two references were
    // cleared.
    drainAutoreleasePool();
    EXPECT_EQ(hunter->getTarget(), nullptr);
    EXPECT_EQ(child->getSpawner(), nullptr);
    frames(3);  // the built-in Tick looks at the target every frame
    EXPECT_TRUE(takeJournal().empty());

    // A target that dies is dropped by Tick, with "onTargetLost".
    GameObject* doomed = spawn(D({{"type", S("prey")}, {"health", S("1")}}));
    hunter->acquireTarget(doomed);
    doomed->kill();
    // One frame is enough, since the target is dropped in the update that follows the kill. The
    // prey removed above left silently; a death is what brings the event.
    frames(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"hunter:lost"}));
    EXPECT_EQ(hunter->getTarget(), nullptr);
}

TEST_F(GameObjectLife, CleanupClearsTheObject) {
    define("thing", D({{"physics", D({{"body-type", S("dynamic")}, {"shape", D({{"type", S("circle")}, {"radius", S("4")}})}})},
                       {"events", D({{"onTick", A({record("tick")})}})}}));
    RefPtr<GameObject> thing = spawn("thing");
    GameObject* other = spawn("thing");
    thing->acquireTarget(other);
    EXPECT_EQ(thing->actionsForEvent("thing", "onTick").size(), 2u);  // Tick and the definition's
    // Cleanup drops the body, the target and the event actions together. The RefPtr keeps the
    // object alive for the checks, and the one body left in the world is that of `other`.
    thing->removeFromParentAndCleanup(true);
    EXPECT_EQ(thing->getBody(), nullptr);
    EXPECT_EQ(thing->getTarget(), nullptr);
    EXPECT_TRUE(thing->actionsForEvent("thing", "onTick").empty());
    EXPECT_EQ(world->getBox2DWorld()->GetBodyCount(), 1);
}

}  // namespace
}  // namespace zl::test
