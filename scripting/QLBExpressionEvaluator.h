// QLBExpressionEvaluator: the conditions of an IfStatement branch, built once from its
// definition { "conditions": { key: "left op right", ... }, "positive": action } and evaluated
// against the scopes of the acting object every time the branch is tested.
//
// Condition keys carry their order in the third "_"-separated field ("c_a_1", "and_c_2",
// "or_c_3") and their join in their prefix ("and_" or "or_"). The chain is read left to right
// without precedence and stops as soon as the rest cannot change the outcome. Operators, tested
// in this order: == != >= <= > <. == and != compare texts; the others compare numbers.
// A malformed condition is always false, as is any comparison with a missing value.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"

namespace zl {

class GameObjectAction;

/// Reads one operand of a condition for an action: (operand, action) → value or null.
using VariableGetter = Ref* (*)(Ref* operand, GameObjectAction* action);
/// Compares two values.
using ValueComparator = bool (*)(Ref* left, Ref* right);

// Getters: a literal gives its operand; a scope gives the operand's variable there.
Ref* getVariableFromGlobal(Ref* operand, GameObjectAction* action);
Ref* getVariableFromWorld(Ref* operand, GameObjectAction* action);
Ref* getVariableFromPattern(Ref* operand, GameObjectAction* action);
Ref* getVariableFromSelf(Ref* operand, GameObjectAction* action);
Ref* getVariableFromParent(Ref* operand, GameObjectAction* action);
Ref* getVariableFromSpawner(Ref* operand, GameObjectAction* action);
Ref* getVariableFromTarget(Ref* operand, GameObjectAction* action);
/// The key-value store's plain text for the operand ("" when absent).
Ref* getVariableFromDisk(Ref* operand, GameObjectAction* action);
Ref* getVariableFromCloud(Ref* operand, GameObjectAction* action);
/// Always null.
Ref* getVariableFromInventory(Ref* operand, GameObjectAction* action);
Ref* getVariableAsString(Ref* operand, GameObjectAction* action);
Ref* getVariableAsNumber(Ref* operand, GameObjectAction* action);
/// Always null.
Ref* getVariableError(Ref* operand, GameObjectAction* action);

// Comparators: false when either value is null or not a String.
bool compareEqualEqual(Ref* left, Ref* right);
bool compareNotEqual(Ref* left, Ref* right);
bool compareLessThan(Ref* left, Ref* right);
bool compareLessThanEqual(Ref* left, Ref* right);
bool compareMoreThan(Ref* left, Ref* right);
bool compareMoreThanEqual(Ref* left, Ref* right);
/// Always false.
bool compareError(Ref* left, Ref* right);

/// One condition of an evaluator.
struct QLBConditionContainer {
    ValueComparator comparator = compareError;
    VariableGetter leftGetter = getVariableError;
    VariableGetter rightGetter = getVariableError;
    RefPtr<String> leftOperand;
    RefPtr<String> rightOperand;
    int join = 0;  // 0 none, 1 "and", 2 "or"
};

/// An ordered chain of conditions.
class QLBExpressionEvaluator : public Ref {
public:
    static constexpr int kJoinNone = 0, kJoinAnd = 1, kJoinOr = 2;

    /// A new autoreleased evaluator for `definition` (null gives one without conditions).
    static QLBExpressionEvaluator* evaluatorWithDefinition(Dictionary* definition);
    /// The evaluator of `definition` that every action built from that same definition shares
    /// (made on first request): its conditions are parsed once, and the thousands of objects of
    /// one type read one copy of them. Definitions are not changed once read.
    static QLBExpressionEvaluator* sharedEvaluatorForDefinition(Dictionary* definition);
    /// Builds the conditions in key order; always true.
    bool initWithDefinition(Dictionary* definition);
    /// The chain's value for the action's object. Without conditions: false.
    bool evaluateWithAction(GameObjectAction* action) const;

    /// Fills `container` from a condition `text` under `key`.
    void populateConditionContainer(QLBConditionContainer& container, std::string_view text, std::string_view key);
    /// Chooses the getter and operand for one side of a condition.
    void populateVariableGetter(VariableGetter& getter, RefPtr<String>& operand, std::string_view part);
    /// Makes `container` a condition that is always false.
    void populateErrorOptionsInContainer(QLBConditionContainer& container);

    /// The definition it was built from ("positive" is the branch to run), or null.
    Dictionary* getDefinition() const { return definition_.get(); }
    size_t conditionCount() const { return conditions_.size(); }
    const QLBConditionContainer& conditionAt(size_t index) const { return conditions_[index]; }

private:
    std::vector<QLBConditionContainer> conditions_;
    RefPtr<Dictionary> definition_;
};

}  // namespace zl
