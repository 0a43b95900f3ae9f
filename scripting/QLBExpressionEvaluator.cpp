/*
 * Turns condition texts into a comparator and two getters each, then evaluates the chain for an
 * action's object. Parsing happens once, in initWithDefinition, which sorts the keys, splits each
 * text at its operator and picks a function for each side; evaluateWithAction then only calls
 * those functions, so values are read afresh on each test. Text that cannot be parsed gets getters
 * that return null, and every comparator answers false for a null side. Actions share evaluators
 * through a process-wide cache keyed by the definition's address.
 */
#include "scripting/QLBExpressionEvaluator.h"

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "app/Globals.h"
#include "app/SettingsManager.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/KeyValueStore.h"
#include "world/TextOperations.h"
#include "scripting/VariableScope.h"
#include "world/GameObjectAction.h"
#include "world/NodeVariables.h"

namespace zl {

namespace {

// Operands and values are texts almost always: an exact type test first spares most casts.
const String* textOf(const Ref* value) {
    // typeid on a dereferenced null pointer throws std::bad_typeid, so null must leave first.
    if (!value) return nullptr;
    if (typeid(*value) == typeid(String)) return static_cast<const String*>(value);
    return dynamic_cast<const String*>(value);
}

// The result is a reference, so the fallback for a null or non-text operand is a static string
// that outlives the call.
const std::string& operandText(const Ref* operand) {
    static const std::string none;
    const String* text = textOf(operand);
    return text ? text->text() : none;
}

Ref* nodeVariable(VariableScope scope, Ref* operand, GameObjectAction* action) {
    const Node* holder = VariableScopes::holderOf(scope, action ? action->getGameObject() : nullptr);
    return holder ? NodeVariables::variableForKey(*holder, operandText(operand)) : nullptr;
}

// Both values as texts, or false when either is missing or not a text.
bool texts(Ref* left, Ref* right, const String*& a, const String*& b) {
    a = textOf(left);
    b = textOf(right);
    return a && b;
}

// The operators in the order they are looked for, with their comparators.
struct Operator {
    std::string_view text;
    ValueComparator comparator;
};
// The two-character operators must come before the one-character ones they contain: if > were
// looked for first, a>=3 would be split there, leaving =3 as the right side and the wrong
// comparator.
constexpr Operator kOperators[] = {
    {"==", compareEqualEqual}, {"!=", compareNotEqual}, {">=", compareMoreThanEqual},
    {"<=", compareLessThanEqual}, {">", compareMoreThan},  {"<", compareLessThan},
};

// The scope getters in scope order.
constexpr VariableGetter kScopeGetters[] = {
    getVariableFromGlobal, getVariableFromWorld,   getVariableFromPattern, getVariableFromSelf,
    getVariableFromParent, getVariableFromSpawner, getVariableFromTarget,  getVariableFromDisk,
    getVariableFromCloud,  getVariableFromInventory,
};

// The order number of a condition key: its third "_"-separated field (0 when it has none).
int orderOf(const std::string& key) {
    // and_c_2 splits into and, c and 2, giving 2. atoi gives 0 for a third field that does not
    // start with a number, so such keys sort with those that have no third field.
    const std::vector<std::string> fields = TextOperations::separatedByString(key, "_");
    return fields.size() > 2 ? std::atoi(fields[2].c_str()) : 0;
}

}  // namespace

// --- Getters -----------------------------------------------------------------------------------

Ref* getVariableFromGlobal(Ref* operand, GameObjectAction*) {
    return Globals::sharedInstance()->getValueOfVariable(operandText(operand));
}
Ref* getVariableFromWorld(Ref* operand, GameObjectAction* action) { return nodeVariable(VariableScope::World, operand, action); }
Ref* getVariableFromPattern(Ref* operand, GameObjectAction* action) { return nodeVariable(VariableScope::Pattern, operand, action); }
Ref* getVariableFromSelf(Ref* operand, GameObjectAction* action) { return nodeVariable(VariableScope::Self, operand, action); }
Ref* getVariableFromParent(Ref* operand, GameObjectAction* action) { return nodeVariable(VariableScope::Parent, operand, action); }
Ref* getVariableFromSpawner(Ref* operand, GameObjectAction* action) { return nodeVariable(VariableScope::Spawner, operand, action); }
Ref* getVariableFromTarget(Ref* operand, GameObjectAction* action) { return nodeVariable(VariableScope::Target, operand, action); }
Ref* getVariableFromDisk(Ref* operand, GameObjectAction*) {
    // An absent key gives an empty text and not null, so != against a non-empty text holds here,
    // where a missing node variable makes it false.
    return String::create(KeyValueStore::shared().getStringForKey(operandText(operand)));
}
Ref* getVariableFromCloud(Ref* operand, GameObjectAction*) {
    return String::create(SettingsManager::sharedSettingsManager()->getStringForKey(operandText(operand)));
}
Ref* getVariableFromInventory(Ref*, GameObjectAction*) { return nullptr; }
Ref* getVariableAsString(Ref* operand, GameObjectAction*) { return operand; }
// The operand stays a text: the ordering comparators convert it with doubleValue, while == and !=
// compare its characters.
Ref* getVariableAsNumber(Ref* operand, GameObjectAction*) { return operand; }
Ref* getVariableError(Ref*, GameObjectAction*) { return nullptr; }

// --- Comparators -------------------------------------------------------------------------------

bool compareEqualEqual(Ref* left, Ref* right) {
    const String *a, *b;
    // Characters are compared, so 3 and 3.0 are not equal here.
    return texts(left, right, a, b) && a->text() == b->text();
}
bool compareNotEqual(Ref* left, Ref* right) {
    const String *a, *b;
    // Not the negation of compareEqualEqual: when a side is missing, both answer false.
    return texts(left, right, a, b) && a->text() != b->text();
}
bool compareLessThan(Ref* left, Ref* right) {
    const String *a, *b;
    return texts(left, right, a, b) && a->doubleValue() < b->doubleValue();
}
bool compareLessThanEqual(Ref* left, Ref* right) {
    const String *a, *b;
    return texts(left, right, a, b) && a->doubleValue() <= b->doubleValue();
}
bool compareMoreThan(Ref* left, Ref* right) {
    const String *a, *b;
    return texts(left, right, a, b) && a->doubleValue() > b->doubleValue();
}
bool compareMoreThanEqual(Ref* left, Ref* right) {
    const String *a, *b;
    return texts(left, right, a, b) && a->doubleValue() >= b->doubleValue();
}
bool compareError(Ref*, Ref*) { return false; }

// --- Evaluator ---------------------------------------------------------------------------------

QLBExpressionEvaluator* QLBExpressionEvaluator::evaluatorWithDefinition(Dictionary* definition) {
    return createAutoreleased<QLBExpressionEvaluator>([&](QLBExpressionEvaluator& e) { return e.initWithDefinition(definition); });
}

QLBExpressionEvaluator* QLBExpressionEvaluator::sharedEvaluatorForDefinition(Dictionary* definition) {
    // Each entry retains its evaluator and so its definition: a key never outlives its
    // dictionary. Content has a few hundred conditions; should run-time definitions pile up,
    // the cache starts afresh (actions keep the evaluators they hold).
    constexpr size_t kMostDefinitions = 4096;
    static auto* cache = new std::unordered_map<const Dictionary*, RefPtr<QLBExpressionEvaluator>>();  // kept for the process
    // Null is a valid key too: all requests without a definition share one evaluator that has no
    // conditions.
    auto found = cache->find(definition);
    if (found != cache->end()) return found->second.get();
    if (cache->size() >= kMostDefinitions) cache->clear();
    QLBExpressionEvaluator* evaluator = evaluatorWithDefinition(definition);
    cache->emplace(definition, evaluator);
    return evaluator;
}

bool QLBExpressionEvaluator::initWithDefinition(Dictionary* definition) {
    conditions_.clear();
    definition_ = definition;
    const Dictionary* conditions = definition ? definition->dictionaryForKey("conditions") : nullptr;
    if (!conditions) return true;

    std::vector<std::string> keys = conditions->allKeys();
    if (keys.size() > 1) {
        // Stable exchange sort by order number: equal numbers keep the dictionary's order.
        std::vector<int> order;
        // order[i] belongs to keys[i], so the two must be swapped together. Reading the numbers
        // once avoids splitting the keys again at each comparison.
        order.reserve(keys.size());
        for (const std::string& key : keys) order.push_back(orderOf(key));
        // Each pass carries the largest remaining number to the end, so the next can stop one
        // place earlier: 3, 1, 2 becomes 1, 2, 3 in the first pass.
        for (size_t pass = 0; pass + 1 < keys.size(); ++pass) {
            for (size_t i = 0; i + 1 < keys.size() - pass; ++i) {
                if (order[i] > order[i + 1]) {
                    std::swap(order[i], order[i + 1]);
                    std::swap(keys[i], keys[i + 1]);
                }
            }
        }
    }
    conditions_.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        populateConditionContainer(conditions_[i], conditions->valueForKey(keys[i])->text(), keys[i]);
    return true;
}

void QLBExpressionEvaluator::populateConditionContainer(QLBConditionContainer& container, std::string_view text,
                                                        std::string_view key) {
    // The join links a condition to the result before it, so the join of the first condition in
    // order is ignored.
    container.join = TextOperations::hasPrefix(key, "and_") ? kJoinAnd
                     : TextOperations::hasPrefix(key, "or_") ? kJoinOr
                                                             : kJoinNone;
    const Operator* found = nullptr;
    for (const Operator& op : kOperators) {
        if (text.find(op.text) != std::string_view::npos) {
            found = &op;
            break;
        }
    }
    if (found) {
        // Every character of the operator separates, and runs of them count as one.
        const std::vector<std::string> parts = TextOperations::separatedByString(text, found->text);
        // For self.hp >= 3 the parts hold self.hp and 3. A text such as a==b==c gives three parts
        // and falls through to the always-false condition.
        if (parts.size() == 2) {
            container.comparator = found->comparator;
            populateVariableGetter(container.leftGetter, container.leftOperand, parts.front());
            populateVariableGetter(container.rightGetter, container.rightOperand, parts.back());
            return;
        }
    }
    populateErrorOptionsInContainer(container);
}

void QLBExpressionEvaluator::populateVariableGetter(VariableGetter& getter, RefPtr<String>& operand, std::string_view part) {
    const std::string p = TextOperations::deleteWhiteSpaceAndNewlineCharacter(part);
    if (!p.empty() && p.front() == '"' && p.back() == '"') {
        getter = getVariableAsString;
        operand = String::create(p.size() >= 2 ? p.substr(1, p.size() - 2) : std::string());
        return;
    }
    VariableScope scope;
    size_t prefixLength = 0;
    // For self.hp the scope is Self and the prefix length 5, leaving hp. The scope's number
    // indexes kScopeGetters, so that table must keep the order of the VariableScope enum.
    if (VariableScopes::scopeForPrefix(p, scope, prefixLength)) {
        // The whole rest names the variable: self.a.b reads a.b.
        getter = kScopeGetters[static_cast<int>(scope)];
        operand = String::create(p.substr(prefixLength));
        return;
    }
    getter = getVariableAsNumber;
    operand = String::create(p);
}

// Sets every field but join, so an always-false condition still takes its place in the chain as an
// "and" or an "or".
void QLBExpressionEvaluator::populateErrorOptionsInContainer(QLBConditionContainer& container) {
    container.comparator = compareError;
    container.leftGetter = getVariableError;
    container.rightGetter = getVariableError;
    container.leftOperand.reset();
    container.rightOperand.reset();
}

// For A or B and C: if A is true, the "or" ends the chain with true and C is never tested; if A is
// false, B decides whether C is tested.
bool QLBExpressionEvaluator::evaluateWithAction(GameObjectAction* action) const {
    if (conditions_.empty()) return false;
    auto value = [action](const QLBConditionContainer& c) {
        return c.comparator(c.leftGetter(c.leftOperand.get(), action), c.rightGetter(c.rightOperand.get(), action));
    };
    bool result = value(conditions_[0]);
    for (size_t i = 1; i < conditions_.size(); ++i) {
        const int join = conditions_[i].join;
        // Past these two tests the earlier result no longer matters (true before an "and", false
        // before an "or"), so the next value simply replaces it. A join of none counts as "and".
        if (result && join == kJoinOr) return true;
        if (!result && join != kJoinOr) return false;
        result = value(conditions_[i]);
    }
    return result;
}

}  // namespace zl
