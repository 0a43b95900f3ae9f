/*
 * Reads a variable and runs the action filed under its text, or the default action. initWithDef
 * resolves the scope and operator words; update calls readValue, refreshes the remembered value
 * and then looks up the case. The remembered value and its text last between runs, so the outcome
 * can depend on earlier runs of the same action.
 */
#include "scripting/actions/Switch.h"

#include <string_view>
#include <utility>

#include "app/Globals.h"
#include "app/ObscuringKey.h"
#include "app/SettingsManager.h"
#include "app/UserEncrytionUtil.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/KeyValueStore.h"
#include "world/GameObject.h"
#include "world/NodeVariables.h"

namespace zl::actions {

namespace {

constexpr std::pair<std::string_view, Switch::Operator> kOperatorWords[] = {
    {"equals", Switch::Equals},          {"equal", Switch::Equals},       {"greater-than", Switch::GreaterThan},
    {"less-than", Switch::LessThan},     {"greater-equal", Switch::GreaterEqual},
    {"less-equal", Switch::LessEqual},   {"not-equal", Switch::NotEqual},
};

}  // namespace

Switch::Operator Switch::operatorForWord(const std::string& word) {
    for (const auto& [name, op] : kOperatorWords) {
        if (name == word) return op;
    }
    // An unknown word counts as "equals" and so still selects cases, whereas a known word such as
    // "less-than" leads to the default.
    return Equals;
}

bool Switch::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    variable_ = definition->valueForKey("variable")->text();
    from_ = VariableScopes::scopeForWord(definition->valueForKey("from")->text());
    operator_ = operatorForWord(definition->valueForKey("operator")->text());
    cases_ = definition->dictionaryForKey("cases");
    default_ = definition->dictionaryForKey("default");
    return true;
}

Ref* Switch::readValue() const {
    GameObject* object = getGameObject();
    switch (from_) {
        case VariableScope::Global: return Globals::sharedInstance()->getValueOfVariable(variable_);
        case VariableScope::Disk:
            return String::create(UserEncrytionUtil::getStringForKey(&KeyValueStore::shared(), variable_, obscuringKey()));
        case VariableScope::Cloud: return String::create(SettingsManager::sharedSettingsManager()->getStringForKey(variable_));
        // The inventory scope reads as the constant text "0", so only a case with the key "0" can
        // match.
        case VariableScope::Inventory: return String::create("0");
        default: {
            const Node* holder = VariableScopes::holderOf(from_, object);
            return holder ? NodeVariables::variableForKey(*holder, variable_) : nullptr;
        }
    }
}

void Switch::update(float t) {
    GameObject* object = getGameObject();
    // An empty variable name ends the run here, without even the default action.
    if (!object || variable_.empty()) return;
    Ref* value = readValue();
    // The test compares pointers, not texts. A counter that ModifyNumber rewrites in place keeps
    // its pointer and skips this block, yet still matches correctly, because matchText_ holds that
    // same String and its text is read afresh below.
    if (value && value != remembered_.get()) {
        remembered_ = value;
        // A value that is not a String replaces the remembered one but leaves the match text
        // alone, so matching goes on with the last text read.
        if (String* text = dynamic_cast<String*>(value)) matchText_ = text;
    }
    if (remembered_ && cases_ && operator_ == Equals && matchText_) {
        if (Dictionary* match = cases_->dictionaryForKey(matchText_->text())) {
            object->runActionForDef(match);
            return;
        }
    }
    // Reached when no case matches, when the operator is not Equals, or when no text has been read
    // yet.
    if (default_) object->runActionForDef(default_.get());
}

}  // namespace zl::actions
