/*
 * Runs the first branch whose conditions hold: "if", then the else-ifs by number, then "else".
 * Initialisation fetches shared evaluators for the branches, and update tests them in order and
 * runs the chosen definition's "positive" action.
 */
#include "scripting/actions/IfStatement.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/base/Dictionary.h"
#include "scripting/QLBExpressionEvaluator.h"
#include "world/TextOperations.h"
#include "world/GameObject.h"

namespace zl::actions {

bool IfStatement::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    // A missing "if" still yields an evaluator, one without conditions that is always false, so
    // update can use if_ without a null test.
    if_ = QLBExpressionEvaluator::sharedEvaluatorForDefinition(definition ? definition->dictionaryForKey("if") : nullptr);
    elseIfs_.clear();
    if (!definition) return true;
    else_ = definition->dictionaryForKey("else");

    std::vector<std::pair<int, std::string>> keys;  // order number, key
    for (const auto& [key, value] : *definition) {
        if (key.find("else_if") == std::string::npos) continue;
        const std::vector<std::string> fields = TextOperations::separatedByString(key, "_");
        // else_if_2 splits into else, if and 2, giving 2; a plain else_if has no third field, gets
        // 0 and sorts before it.
        keys.emplace_back(fields.size() > 2 ? std::atoi(fields[2].c_str()) : 0, key);
    }
    // Stable exchange sort, as the condition keys are ordered.
    for (size_t pass = 0; pass + 1 < keys.size(); ++pass) {
        for (size_t i = 0; i + 1 < keys.size() - pass; ++i) {
            if (keys[i].first > keys[i + 1].first) std::swap(keys[i], keys[i + 1]);
        }
    }
    for (const auto& entry : keys)
        elseIfs_.emplace_back(QLBExpressionEvaluator::sharedEvaluatorForDefinition(definition->dictionaryForKey(entry.second)));
    return true;
}

void IfStatement::update(float t) {
    if (!getGameObject()) return;
    if (if_->evaluateWithAction(this)) {
        runPostiveActionForDefinition(if_->getDefinition());
        return;
    }
    for (const RefPtr<QLBExpressionEvaluator>& branch : elseIfs_) {
        if (branch->evaluateWithAction(this)) {
            runPostiveActionForDefinition(branch->getDefinition());
            return;
        }
    }
    // "else" has no conditions to test, but its action also sits under "positive". When it is
    // absent, else_ is null and nothing runs.
    runPostiveActionForDefinition(else_.get());
}

void IfStatement::runPostiveActionForDefinition(Dictionary* definition) {
    GameObject* object = getGameObject();
    if (object && definition) object->runActionForDef(definition->dictionaryForKey("positive"));
}

}  // namespace zl::actions
