// Control-flow actions: IfStatement branches, Switch and its remembered value, Random's
// weights, Sequence timing, and ScheduleActionOnTick carrying time over.
#include "tests/world/WorldTestSupport.h"

#include <set>

#include "platform/base/StrongRandom.h"
#include "platform/scene/NodeAction.h"
#include "scripting/actions/Random.h"
#include "scripting/actions/ScheduleActionOnTick.h"

namespace zl::test {
namespace {

// Each test wraps one control-flow action in an object's "go" event, sends that event, runs a
// frame and compares the journal, whose lines pair the object's type with a label. Reading the
// journal also empties it, so a check sees only what ran since the one before. Choices between
// branches are driven by changing the object's variables between sends. Where the journal can't
// show enough, as with draw weights or carried time, the test fetches the action from the object
// and asks it directly.
class ControlFlow : public ObjectWorldTest {
protected:
    /// An object of type "actor" whose event "go" runs `action`, with `variables` set.
    GameObject* actor(Dictionary* action, std::initializer_list<KeyValue> variables = {}) {
        // The variables become top-level keys of the definition, beside "events", and the spawned
        // object then has them as its own.
        Dictionary* def = D(variables);
        def->setObject(D({{"go", A({action})}}), "events");
        define("actor", def);
        // Each call defines "actor" anew, so definitions already cached have to go before the
        // spawn; otherwise a second actor in the same test could be built with the first one's
        // action.
        GameobjectDefCache::sharedInstance()->removeAllDefinitions();
        return spawn("actor");
    }
    /// Sends "go" and runs one frame.
    static void go(GameObject* object) {
        object->sendEvent("go");
        frames(1);
    }
    static Dictionary* ifBranch(const std::string& condition, const std::string& label) {
        return D({{"conditions", D({{"c", S(condition)}})}, {"positive", record(label)}});
    }
};

TEST_F(ControlFlow, IfStatementRunsTheFirstBranchThatHolds) {
    // The else-ifs are listed with 2 before 1, so taking them in written order would give "second"
    // for n = 5, where "first" is expected.
    Dictionary* def = act("IfStatement", {{"if", ifBranch("self.n==1", "one")},
                                          {"else_if_2", ifBranch("self.n>0", "second")},
                                          {"else_if_1", ifBranch("self.n>1", "first")},
                                          {"else", D({{"positive", record("else")}})}});
    // n = 1 also satisfies else_if_2 (1 > 0), so "one" shows that the "if" is tried before any
    // else-if.
    GameObject* object = actor(def, {{"n", S("1")}});
    go(object);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"actor:one"}));
    NodeVariables::setVariableText(*object, "5", "n");  // both else-ifs hold: the one numbered 1 first
    go(object);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"actor:first"}));
    // -1 fails ==1, >1 and >0 alike, which leaves only the "else".
    NodeVariables::setVariableText(*object, "-1", "n");
    go(object);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"actor:else"}));

    GameObject* bare = actor(act("IfStatement", {{"if", D({{"conditions", D({{"c", S("1==1")}})}})}}));
    go(bare);  // no "positive": nothing to run
    EXPECT_TRUE(takeJournal().empty());
}

TEST_F(ControlFlow, SwitchMatchesTextsAndRemembersTheLastValue) {
    // Held by a RefPtr because three actors share these cases and running a frame drains the
    // autorelease pool.
    RefPtr<Dictionary> cases = D({{"red", record("red")}, {"blue", record("blue")}, {"0", record("zero")}});
    GameObject* object = actor(act("Switch", {{"variable", S("colour")}, {"from", S("self")}, {"cases", cases.get()},
                                              {"default", record("default")}}));
    go(object);  // nothing read yet
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"actor:default"}));
    NodeVariables::setVariableText(*object, "red", "colour");
    go(object);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"actor:red"}));
    NodeVariables::variables(*object)->removeObjectForKey("colour");
    go(object);  // the variable is gone: the last value read still matches
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"actor:red"}));
    // Unlike a missing variable, a value without a case does replace the remembered "red", so the
    // default runs.
    NodeVariables::setVariableText(*object, "green", "colour");
    go(object);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"actor:default"}));

    // "red" would match by plain equality; with this operator it finds no case and falls to the
    // default.
    GameObject* greater = actor(act("Switch", {{"variable", S("colour")}, {"from", S("self")}, {"operator", S("greater-than")},
                                               {"cases", cases.get()}, {"default", record("default")}}),
                                {{"colour", S("red")}});
    go(greater);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"actor:default"}));

    // Coins the inventory doesn't have count as "0" here, though a condition on inventory.coins
    // reads no value at all. There is no default, so the line can only come from the "0" case.
    GameObject* stock = actor(act("Switch", {{"variable", S("coins")}, {"from", S("inventory")}, {"cases", cases.get()}}));
    go(stock);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"actor:zero"}));

    // Without a "variable" the action does nothing; even the default is left out.
    GameObject* nameless = actor(act("Switch", {{"from", S("self")}, {"default", record("default")}}));
    go(nameless);
    EXPECT_TRUE(takeJournal().empty());
}

TEST_F(ControlFlow, RandomPicksByWeightAfterSortingInPlace) {
    Array* entries = A({D({{"weight", S("3")}, {"action", record("heavy")}}), D({{"weight", S("1")}, {"action", record("light")}})});
    GameObject* object = actor(act("Random", {{"actions", entries}}));
    // The cast is unchecked and relies on the action being the only one under "go".
    auto* random = static_cast<actions::Random*>(object->actionsForEvent("actor", "go").at(0));
    EXPECT_EQ(random->getTotalWeight(), 4);
    const Dictionary* sorted0 = static_cast<Dictionary*>(
        GameobjectDefCache::sharedInstance()->objectDefForType("actor")->getCompositeDictionary()->dictionaryForKey("events")
            ->arrayForKey("go")->objectAtIndexAs<Dictionary>(0)->arrayForKey("actions")->objectAtIndex(0));
    EXPECT_EQ(sorted0->valueForKey("weight")->text(), "1");  // the definition's own array is sorted
    auto labelOf = [](const Dictionary* entry) { return entry->dictionaryForKey("action")->valueForKey("label")->text(); };
    // Sorted, the weights run 1 then 3. Draw 0 lies below the first sum of 1 and gives "light";
    // draws 1 to 3 lie below the total of 4 and give "heavy".
    EXPECT_EQ(labelOf(random->entryForDraw(0)), "light");
    for (long r : {1L, 2L, 3L}) EXPECT_EQ(labelOf(random->entryForDraw(r)), "heavy") << r;

    // A fixed seed makes the twenty draws below come out the same on every run.
    StrongRandom::shared().seed(7);
    // One weight is "0" and the other is missing, so no entry has a weight to go by, yet both must
    // turn up.
    GameObject* uniform = actor(act("Random", {{"actions", A({D({{"weight", S("0")}, {"action", record("a")}}),
                                                             D({{"action", record("b")}})})}}));
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        go(uniform);
        for (const std::string& line : takeJournal()) seen.insert(line);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"actor:a", "actor:b"}));
    // The generator is shared, so the seed must not stay behind for later tests.
    StrongRandom::shared().useSystemSource();

    GameObject* empty = actor(act("Random"));
    go(empty);
    EXPECT_TRUE(takeJournal().empty());
}

TEST_F(ControlFlow, SequenceRunsMembersInOrderTakingTheirTime) {
    // The unknown action name in second place must be passed over without stopping the members
    // after it.
    Dictionary* sequence = act("Sequence", {{"actions", A({act("Record", {{"label", S("a")}, {"run", S("true")}}),
                                                           act("NoSuchAction"),
                                                           act("Wait", {{"duration", S("0.1")}}),
                                                           act("Record", {{"label", S("b")}, {"run", S("true")}})})}});
    GameObject* object = actor(sequence);
    go(object);
    std::vector<std::string> lines = takeJournal();
    ASSERT_FALSE(lines.empty());
    // Only the last line is compared, so other lines may come before it.
    EXPECT_EQ(lines.back(), "actor:a!");
    // These five frames must stay inside the 0.1 s wait and the next three must pass its end, so
    // both counts depend on the default frame length.
    frames(5);
    EXPECT_TRUE(takeJournal().empty());  // waiting
    frames(3);
    lines = takeJournal();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "actor:b!");
}

TEST_F(ControlFlow, ScheduleActionOnTickCarriesTimeIntoTheNextRepetition) {
    GameObject* object = actor(act("ScheduleActionOnTick", {{"scheduleAction", act("CountSteps", {{"duration", S("0.5")}})}}));
    auto* wrapper = static_cast<actions::ScheduleActionOnTick*>(object->actionsForEvent("actor", "go").at(0));
    auto* inner = dynamic_cast<CountSteps*>(wrapper->getInnerAction());
    ASSERT_NE(inner, nullptr);
    // Sent directly, not through go(), whose extra frame would use up the first step and shift the
    // times checked below.
    object->sendEvent("go");
    frames(1, 0.6f);  // the first step counts no time
    EXPECT_FLOAT_EQ(inner->getElapsed(), 0);
    frames(1, 0.6f);  // 0.6 of 0.5: the next round starts 0.1 in
    EXPECT_NEAR(inner->getElapsed(), 0.1f, 1e-5);
    EXPECT_FALSE(wrapper->isDone());
    EXPECT_NE(object->getActionByTag(wrapper->getTag()), nullptr);  // still running
    // adopt() takes over the reference that copy() returns. The tag has to survive copying because
    // the running action is looked up by it.
    RefPtr<actions::ScheduleActionOnTick> copy = RefPtr<actions::ScheduleActionOnTick>::adopt(wrapper->copy());
    EXPECT_EQ(copy->getTag(), wrapper->getTag());

    GameObject* repeater = actor(act("ScheduleActionOnTick", {{"scheduleAction", act("Record", {{"label", S("r")}, {"run", S("true")}})}}));
    repeater->sendEvent("go");
    // Drops whatever sending the event has already written, so that only the three frames are
    // counted.
    takeJournal();
    frames(3);
    std::vector<std::string> runs;
    for (const std::string& line : takeJournal()) {
        if (line == "actor:r!") runs.push_back(line);
    }
    EXPECT_EQ(runs.size(), 3u);  // an instant inner action runs once per frame
}

}  // namespace
}  // namespace zl::test
