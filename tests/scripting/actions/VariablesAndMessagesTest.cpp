// Writing variables (SetVariable, ModifyNumber), messaging (SendEvent, PostNotification),
// AddAction, Die, and the registration of the catalogue.
#include "tests/world/WorldTestSupport.h"

#include <set>

#include "app/SettingsManager.h"
#include "gui/ObjFromName.h"
#include "platform/base/Log.h"
#include "platform/events/NotificationHub.h"

namespace zl::test {
namespace {

// Checks actions that change state or pass messages by what they leave behind: variables of nodes,
// globals, saved settings, journal lines and posted notifications. Tests of a single action go
// through actor() and go(), while those about inheritance, children or death define their own
// types and spawn them. Observers are registered under the fixture itself, which lets one call
// remove them all after each test. The catalogue test stands apart: it needs no world and creates
// each listed action by name to check its class.
class VariablesAndMessages : public ObjectWorldTest {
protected:
    // The observers' callbacks hold references to locals of the test body, which are gone by now,
    // so they are removed before the base class takes the world down.
    void TearDown() override {
        NotificationHub::shared().removeAllObservers(this);
        ObjectWorldTest::TearDown();
    }
    GameObject* actor(Dictionary* action, std::initializer_list<KeyValue> variables = {}) {
        Dictionary* def = D(variables);
        def->setObject(D({{"go", A({action})}}), "events");
        define("actor", def);
        // The type "actor" is defined again on each call, so the cached definition has to go or
        // the spawn could use the previous action.
        GameobjectDefCache::sharedInstance()->removeAllDefinitions();
        return spawn("actor");
    }
    static void go(GameObject* object) {
        object->sendEvent("go");
        frames(1);
    }
    static std::string global(const std::string& name) { return Globals::sharedInstance()->getValueOfVariable(name)->text(); }
};

// An action's number that does not read as one counts as 0, as before, and the definition's
// file says so once, however many objects run the action.
TEST_F(VariablesAndMessages, AnActionNumberOfTheWrongKindIsWarnedOnceNamingTheFile) {
    LogCapture log;
    // Each round defines the type again and clears the definition cache, so the single warning has
    // to hold across reloads as well as across objects.
    for (int i = 0; i < 3; ++i) {
        GameObject* counter = actor(act("ModifyNumber", {{"variable", S("n")}, {"to", S("self")}, {"amount", S("lots")}}),
                                    {{"n", S("2")}});
        go(counter);
        // 2 + 0 is still written back, as the six decimals show: a bad amount doesn't cancel the
        // action.
        EXPECT_EQ(var(*counter, "n"), "2.000000");
    }
    // The whole log is compared, so any additional warning fails the test too.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{content.path() + "actor.plist: content value \"amount\" is \"lots\" "
                                                                      "where a number belongs; it reads as 0"}));
}

TEST_F(VariablesAndMessages, ModifyNumberWritesSixDecimalsWhereThereIsANumber) {
    // (Not "x" or "y": those are placement keys every spawned entry sets.)
    struct Case {
        const char* to;
        const char* start;  // the variable before, or null for none
        const char* after;
    };
    // With an amount of 1, "2" gives 2 + 1 = "3.000000" and the empty text 0 + 1 = "1.000000".
    // "two" gives no number and there is no earlier result to fall back on, so "seed" is written.
    const Case cases[] = {
        {"self", "2", "3.000000"},
        {"self", nullptr, "(null)"},    // a missing node variable is not created
        {"self", "", "1.000000"},       // the empty text counts as 0
        {"self", "two", "seed"},        // letters: the definition's "value" is written
    };
    for (const Case& c : cases) {
        std::initializer_list<KeyValue> none = {};
        // The case without a variable also leaves out "value", so its "(null)" shows only that an
        // amount alone creates nothing.
        GameObject* object = c.start ? actor(act("ModifyNumber", {{"variable", S("n")}, {"to", S(c.to)}, {"amount", S("1")},
                                                                  {"value", S("seed")}}),
                                             {{"n", S(c.start)}})
                                     : actor(act("ModifyNumber", {{"variable", S("n")}, {"to", S(c.to)}, {"amount", S("1")}}), none);
        go(object);
        EXPECT_EQ(var(*object, "n"), c.after) << (c.start ? c.start : "(none)");
    }

    GameObject* counter = actor(act("ModifyNumber", {{"variable", S("laps")}, {"to", S("global")}, {"amount", S("1")}}));
    // The first run counts 0 + 1 and the second reads that text back, 1 + 1.
    go(counter);
    EXPECT_EQ(global("laps"), "1.000000");  // a missing global reads as ""
    go(counter);
    EXPECT_EQ(global("laps"), "2.000000");
    // Globals are shared and outlive the actor, so the count is not left at 2 for whatever runs
    // next.
    Globals::sharedInstance()->storeVariableToGlobal(nullptr, "laps");

    GameObject* later = actor(act("ModifyNumber", {{"variable", S("n")}, {"to", S("self")}, {"amount", S("0.5")}}), {{"n", S("1")}});
    go(later);
    // After 1 + 0.5 the action remembers 1.5. On unreadable text it writes that result again and
    // adds nothing, so the outcome is 1.500000 and not 2.000000.
    NodeVariables::setVariableText(*later, "lots", "n");
    go(later);  // letters now: the last result is written again
    EXPECT_EQ(var(*later, "n"), "1.500000");
}

TEST_F(VariablesAndMessages, SetVariableWritesItsScopeOnlyWithAValue) {
    GameObject* copier = actor(act("SetVariable", {{"variable", S("y")}, {"to", S("self")}, {"from", S("self.v")}}), {{"v", S("7")}});
    go(copier);
    EXPECT_EQ(var(*copier, "y"), "7");

    // "value" is no fallback for "from": once "from" is given and reads nothing, nothing is
    // written.
    GameObject* nothing = actor(act("SetVariable", {{"variable", S("y")}, {"to", S("self")}, {"from", S("self.absent")},
                                                    {"value", S("unused")}}));
    go(nothing);
    EXPECT_EQ(var(*nothing, "y"), "(null)");

    GameObject* nowhere = actor(act("SetVariable", {{"variable", S("y")}, {"value", S("1")}}));  // no "to"
    go(nowhere);
    EXPECT_EQ(var(*nowhere, "y"), "(null)");

    Dictionary* blob = D({{"k", S("v")}});
    GameObject* writer = actor(act("SetVariable", {{"variable", S("blob")}, {"to", S("self")}, {"value", blob}}));
    go(writer);
    // The two sides are compared as pointers: the variable holds the very object that stands in
    // the definition, not a copy, so changing one changes the other.
    EXPECT_EQ(NodeVariables::variableForKey(*writer, "blob"), GameobjectDefCache::sharedInstance()
                                                                   ->objectDefForType("actor")
                                                                   ->getCompositeDictionary()
                                                                   ->dictionaryForKey("events")
                                                                   ->arrayForKey("go")
                                                                   ->objectAtIndexAs<Dictionary>(0)
                                                                   ->objectForKey("value"));  // written unchanged

    // The "cloud" scope lands in the settings manager, where it is read back as a string.
    GameObject* cloud = actor(act("SetVariable", {{"variable", S("best")}, {"to", S("cloud")}, {"value", S("99")}}));
    go(cloud);
    EXPECT_EQ(SettingsManager::sharedSettingsManager()->getStringForKey("best"), "99");

    GameObject* orphan = actor(act("SetVariable", {{"variable", S("y")}, {"to", S("spawner")}, {"value", S("1")}}));
    go(orphan);  // no spawner: nothing written, nothing broken
    GameObject* global = actor(act("SetVariable", {{"variable", S("mode")}, {"to", S("world")}, {"value", S("fever")}}));
    go(global);
    EXPECT_EQ(var(*world, "mode"), "fever");
}

TEST_F(VariablesAndMessages, SendEventToIsaClimbsTheChain) {
    define("base", D({{"events", D({{"hit", A({record("base")})}})}}));
    // "isa" has to mean the parent of the definition whose handler is running, not of the object's
    // own type. The object here is a "top" throughout, so going by its type would send middle's
    // handler back to "middle" and never reach "base".
    define("middle", D({{"isa", S("base")}, {"events", D({{"hit", A({record("middle"), act("SendEvent", {{"event", S("hit")}, {"to", S("isa")}})})}})}}));
    define("top", D({{"isa", S("middle")}, {"events", D({{"hit", A({record("top"), act("SendEvent", {{"event", S("hit")}, {"to", S("isa")}})})}})}}));
    GameObject* top = spawn("top");
    top->sendEvent("hit");
    frames(3);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"top:top", "top:middle", "top:base"}));

    // The send comes before the record, so the journal line proves that a send without a parent
    // doesn't hold up the actions after it.
    define("lonely", D({{"events", D({{"hit", A({act("SendEvent", {{"event", S("hit")}, {"to", S("isa")}}), record("lonely")})}})}}));
    GameObject* lonely = spawn("lonely");
    lonely->sendEvent("hit");
    frames(2);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"lonely:lonely"}));  // no parent: nothing more
}

TEST_F(VariablesAndMessages, SendEventReachesEachKindOfRecipient) {
    define("listener", D({{"events", D({{"ping", A({record("ping")})}})}}));
    // Has no handler of its own: it answers "ping" with the one inherited from "listener", but
    // under its own type name in the journal.
    define("other", D({{"isa", S("listener")}}));
    // Builds an actor whose "go" sends "ping"; a null `to` leaves the key out, so the action's
    // default recipient applies. Each call also replaces the "actor" definition.
    auto sender = [this](const char* to, std::initializer_list<KeyValue> more = {}) {
        Dictionary* a = act("SendEvent", more);
        a->setString("ping", "event");
        if (to) a->setString(to, "to");
        return actor(a);
    };
    GameObject* plain = spawn("listener");
    spawn("other");

    // Only the object of the named type answers; the plain listener stays silent although it has
    // the same handler.
    go(sender("objects", {{"type", S("other")}}));
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"other:ping"}));
    go(sender("objects"));  // no "type": nothing
    EXPECT_TRUE(takeJournal().empty());

    GameObject* hunter = sender("target");
    hunter->acquireTarget(plain);
    go(hunter);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"listener:ping"}));
    go(sender("spawner"));  // none
    EXPECT_TRUE(takeJournal().empty());

    // The actors spawned above define only "go", so they add nothing to the journal when the whole
    // pattern is addressed.
    go(sender("pattern"));
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"listener:ping", "other:ping"}));

    std::vector<Ref*> posted;
    // The notification's name is "Event:" followed by the event's name.
    NotificationHub::shared().addObserver(this, "Event:ping", [&](Ref* object) { posted.push_back(object); });
    GameObject* announcer = sender(nullptr);  // "all" by default
    go(announcer);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"listener:ping", "other:ping"}));
    ASSERT_EQ(posted.size(), 1u);
    // What is posted is the sending action itself, not the object that runs it.
    EXPECT_EQ(posted[0], announcer->actionsForEvent("actor", "go").at(0));

    world->removePattern(pattern.get());  // no pattern active: the notification still goes out
    posted.clear();
    frames(1);
    // The sender needs a running parent to act at all. This pattern hangs directly under the root,
    // so its nodes run while the world still has no active pattern to deliver to.
    RefPtr<Pattern> spare = Pattern::patternWithWorld(world.get());
    spare->addGroupNode("objects");
    root->addChild(spare.get());  // a running pattern the world does not list
    // "actor" is still the definition from the last sender() call, the one without "to", so this
    // object also sends to "all".
    GameObject* alone = spare->loadAndAddGameObject(D({{"type", S("actor")}}), "objects");
    go(alone);
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_TRUE(takeJournal().empty());
}

TEST_F(VariablesAndMessages, ChildrenAndParentRecipients) {
    define("kid", D({{"events", D({{"ping", A({record("ping")})}, {"pong", A({act("SendEvent", {{"event", S("ping")}, {"to", S("parent")}})})}})}}));
    // The two kids come from "hasa". Mum handles "ping" as well, so its absence from the first
    // journal shows that "children" leaves out the sender.
    define("mum", D({{"hasa", A({D({{"type", S("kid")}}), D({{"type", S("kid")}})})},
                     {"events", D({{"ping", A({record("ping")})},
                                   {"go", A({act("SendEvent", {{"event", S("ping")}, {"to", S("children")}})})}})}}));
    GameObject* mum = spawn("mum");
    go(mum);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"kid:ping", "kid:ping"}));
    mum->sendEventToChildren("pong");
    frames(2);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"mum:ping"}));  // both kids ask; the second finds it running
}

TEST_F(VariablesAndMessages, PostNotificationAddActionAndDie) {
    RefPtr<Ref> received;  // held: the frame drains the pool
    NotificationHub::shared().addObserver(this, "ShowShieldButton", [&](Ref* object) { received = object; });
    go(actor(act("PostNotification", {{"notificationName", S("ShowShieldButton")}, {"userInfo", D({{"sku", S("shield")}})}})));
    // The observer gets a dictionary with the action's own keys, so the payload lies one level
    // down, under "userInfo".
    const Dictionary* info = dynamic_cast<const Dictionary*>(received.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->valueForKey("notificationName")->text(), "ShowShieldButton");
    EXPECT_EQ(info->dictionaryForKey("userInfo")->valueForKey("sku")->text(), "shield");

    // The type has no "bell" handler of its own; the ones that answer are those added on the
    // ticks.
    define("grower", D({{"events", D({{"onTick", A({act("AddAction", {{"event", S("bell")}, {"new-action", record("ring")}})})}})}}));
    GameObject* grower = spawn("grower");
    frames(4);  // one more handler every frame from the second on (the first only sends "onTick")
    grower->sendEvent("bell");
    // Three of the four frames added a handler, so one "bell" gives three lines. No frame runs
    // before this check: the lines are written as the event is sent.
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"grower:ring", "grower:ring", "grower:ring"}));

    define("mayfly", D({{"events", D({{"go", A({act("Die")})}, {"onDie", A({record("die")})}})}}));
    GameObject* mayfly = spawn("mayfly");
    go(mayfly);
    EXPECT_EQ(var(*mayfly, "health"), "0");
    // Dying takes effect over more than one frame: health is 0 after the first, and the "onDie"
    // line is expected only by the end of this one.
    frames(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"mayfly:die"}));
}

TEST(ActionCatalogue, EveryCatalogueNameIsRegisteredWithTheRightBase) {
    registerBehaviourActions();
    const std::set<std::string_view> names(kActionCatalogue.begin(), kActionCatalogue.end());
    // The set folds duplicates, so this fails on a repeated name as well as on an added or removed
    // one; the number has to change along with the catalogue.
    EXPECT_EQ(names.size(), 88u);
    // A name that is neither here nor "ScheduleActionOnTick" is expected to be an instant, so a
    // new action that takes time must be added to this set.
    const std::set<std::string_view> interval = {"ScaleTo", "LinearMotor", "ScaleNode", "FadeTo", "RotateBy", "TintTo", "Orbit", "Wait"};
    // Instants whose start does more than bind them: the action manager must start them each run.
    const std::set<std::string_view> startsWithWork = {"AddCameraTarget", "LoadTheme", "LoadPreviousTheme"};
    for (std::string_view name : kActionCatalogue) {
        // A string_view need not end in a null character, so c_str() below needs a real string.
        const std::string built(name);
        Ref* made = ObjFromName::Create(built);
        auto* action = dynamic_cast<GameObjectAction*>(made);
        ASSERT_NE(action, nullptr) << built;
        EXPECT_STREQ(action->actionClassName(), built.c_str());
        const bool instant = dynamic_cast<GameObjectActionInstant*>(made) != nullptr;
        // True just for instants outside the set above: "Die" only binds, "LoadTheme" is an
        // instant with work to do, and "Wait" is no instant.
        EXPECT_EQ(dynamic_cast<NodeAction*>(made)->bindsOnly(), instant && !startsWithWork.count(name)) << built;
        // This action repeats its inner action without an end of its own, so it must be neither an
        // instant nor an interval.
        if (built == "ScheduleActionOnTick") {
            EXPECT_EQ(dynamic_cast<ActionInstant*>(made), nullptr);
            EXPECT_EQ(dynamic_cast<ActionInterval*>(made), nullptr);
        } else if (interval.count(name)) {
            EXPECT_NE(dynamic_cast<GameObjectActionInterval*>(made), nullptr) << built;
        } else {
            EXPECT_NE(dynamic_cast<GameObjectActionInstant*>(made), nullptr) << built;
        }
    }
    // The player's class is created by name too, by the object factory.
    EXPECT_TRUE(ObjFromName::isRegistered("ZL2Player"));
    // No frame runs in this test, so it has to empty the pool itself.
    drainAutoreleasePool();
}

}  // namespace
}  // namespace zl::test
