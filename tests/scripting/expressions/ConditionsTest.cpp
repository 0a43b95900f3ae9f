// Variable references and conditions, read against the scopes of an acting object.
#include "tests/world/WorldTestSupport.h"

#include "app/SettingsManager.h"
#include "scripting/QLBExpressionEvaluator.h"
#include "scripting/QLBVariables.h"

namespace zl::test {
namespace {

/// An action bound to an object, as a running action is.
class Acting : public GameObjectActionInstant {};

class Conditions : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        define("hero", D({{"health", S("0")}, {"n", S("3.000000")}, {"name", S("bigcat")}, {"a.b", S("1")}, {"b", S("2")}}));
        define("blob", D({}));
        hero = spawn("hero");
        acting.startWithTarget(hero);
    }

    bool holds(std::initializer_list<KeyValue> conditions) {
        RefPtr<QLBExpressionEvaluator> e = QLBExpressionEvaluator::evaluatorWithDefinition(D({{"conditions", D(conditions)}}));
        return e->evaluateWithAction(&acting);
    }
    bool holds(const std::string& condition) { return holds({{"c", S(condition)}}); }

    GameObject* hero = nullptr;
    Acting acting;
};

TEST_F(Conditions, ComparisonsOfScopesAndLiterals) {
    Globals::sharedInstance()->storeVariableToGlobal(S("2"), "tier");
    KeyValueStore::shared().setStringForKey("plain", "v");
    SettingsManager::sharedSettingsManager()->setStringForKey("saved", "5");
    NodeVariables::setVariableText(*world, "12", "height");
    NodeVariables::setVariableText(*pattern, "on", "mode");

    struct Case {
        const char* condition;
        bool expected;
    };
    const Case cases[] = {
        {"self.health<=0", true},
        {"self.n==3", false},  // six decimals: texts differ
        {"self.n>=3", true},
        {"self.name == \"big cat\"", true},  // every space goes, inside quotes too
        {"self.absent!=3", false},           // a missing value fails every comparison
        {"self.absent==self.absent", false},
        {"x>-1", true},                      // ">" with -1, "x" reads as the number 0
        {"self.a.b==1", true},               // a condition names the variable "a.b"
        {"self.health", false},              // no operator
        {"\"a=b\"==c", false},               // the operator's characters split into three parts
        {"global.tier==2", true},
        {"global.unset==\"\"", true},        // a missing global reads as the empty text
        {"disk.plain==\"v\"", true},
        {"cloud.saved>4.5", true},
        {"inventory.coins==0", false},
        {"world.height>10", true},
        {"pattern.mode==on", true},
        {"target.health<=0", false},  // no target
        {"2<10", true},               // numbers, not texts
        {"\"2\"<\"10\"", true},
    };
    for (const Case& c : cases) EXPECT_EQ(holds(c.condition), c.expected) << c.condition;

    GameObject* blob = spawn("blob");
    hero->acquireTarget(blob);
    EXPECT_FALSE(holds("target.health<=0"));  // the target has no health
    NodeVariables::setVariableText(*blob, "0", "health");
    EXPECT_TRUE(holds("target.health<=0"));
    blob->setSpawner(hero);
    Acting blobbing;
    blobbing.startWithTarget(blob);
    RefPtr<QLBExpressionEvaluator> e = QLBExpressionEvaluator::evaluatorWithDefinition(
        D({{"conditions", D({{"c", S("spawner.name==bigcat")}})}}));
    EXPECT_TRUE(e->evaluateWithAction(&blobbing));
}

TEST_F(Conditions, ChainsAreOrderedByKeyNumberAndStopEarly) {
    RefPtr<QLBExpressionEvaluator> e = QLBExpressionEvaluator::evaluatorWithDefinition(
        D({{"conditions", D({{"and_b_2", S("1==1")}, {"c_a_1", S("1==2")}, {"or_c_3", S("1==1")}})}}));
    ASSERT_EQ(e->conditionCount(), 3u);
    EXPECT_EQ(e->conditionAt(0).join, QLBExpressionEvaluator::kJoinNone);  // c_a_1
    EXPECT_EQ(e->conditionAt(1).join, QLBExpressionEvaluator::kJoinAnd);
    EXPECT_EQ(e->conditionAt(2).join, QLBExpressionEvaluator::kJoinOr);
    EXPECT_FALSE(e->evaluateWithAction(&acting));  // false, then "and": stop, whatever follows

    struct Case {
        const char* first;
        const char* second;
        const char* third;
        bool expected;
    };
    const Case cases[] = {
        {"1==1", "1==2", "1==1", true},   // (true and false) or true
        {"1==1", "1==1", "1==2", true},   // true and true, then "or": stop true
        {"1==2", "1==1", "1==1", false},  // false and ...: stop
        {"1==1", "1==2", "1==2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holds({{"c_x_1", S(c.first)}, {"and_x_2", S(c.second)}, {"or_x_3", S(c.third)}}), c.expected)
            << c.first << " and " << c.second << " or " << c.third;
    }
    // Equal numbers keep the dictionary's order.
    RefPtr<QLBExpressionEvaluator> tied = QLBExpressionEvaluator::evaluatorWithDefinition(
        D({{"conditions", D({{"p_q_1", S("1==2")}, {"or_q_1", S("1==1")}})}}));
    EXPECT_TRUE(tied->evaluateWithAction(&acting));
    EXPECT_FALSE(QLBExpressionEvaluator::evaluatorWithDefinition(nullptr)->evaluateWithAction(&acting));
    EXPECT_FALSE(QLBExpressionEvaluator::evaluatorWithDefinition(D({}))->evaluateWithAction(&acting));
}

TEST_F(Conditions, ReferencesResolveToLiteralsAndScopeValues) {
    auto text = [this](const std::string& reference) {
        const String* value = dynamic_cast<const String*>(QLBVariables::getValueOfVariable(reference, &acting));
        return value ? value->text() : std::string("(null)");
    };
    EXPECT_EQ(text("self.a.b"), "2");  // a reference reads its last part: b
    EXPECT_EQ(text(" \"big cat\" "), "bigcat");
    EXPECT_EQ(text("\""), "");
    EXPECT_EQ(text(" 42 "), "42");
    EXPECT_EQ(text("self.missing"), "(null)");
    EXPECT_EQ(text("spawner.name"), "(null)");
    EXPECT_EQ(text("inventory.coins"), "(null)");
    EXPECT_EQ(text("global.missing"), "");
    KeyValueStore::shared().setStringForKey("plain", "v");
    EXPECT_EQ(text("disk.plain"), "v");
    EXPECT_EQ(text("disk.missing"), "");
}

}  // namespace
}  // namespace zl::test
