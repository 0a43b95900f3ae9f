/*
 * Writes a fixed value, or one read through a reference, into a variable of the configured scope.
 * initWithDef resolves the scope word once; update picks the value and writeValue passes it to
 * VariableScopes. getVariableValue reads the same variable back, which ModifyNumber uses to
 * compute its next value.
 */
#include "scripting/actions/SetVariable.h"

#include "app/Globals.h"
#include "app/ObscuringKey.h"
#include "app/SettingsManager.h"
#include "app/UserEncrytionUtil.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/KeyValueStore.h"
#include "scripting/QLBVariables.h"
#include "world/NodeVariables.h"

namespace zl::actions {

bool SetVariable::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    variable_ = definition->valueForKey("variable")->text();
    // Scope resolution yields a scope even for a missing word, so this flag is what stops reads
    // and writes when "to" is absent.
    hasTo_ = definition->containsKey("to");
    // SetVariable knows the first nine scope words; "inventory" is not among them.
    to_ = VariableScopes::scopeForWord(definition->valueForKey("to")->text());
    if (to_ == VariableScope::Inventory) to_ = VariableScope::Global;
    value_ = definition->objectForKey("value");
    hasFrom_ = definition->containsKey("from");
    from_ = definition->valueForKey("from")->text();
    return true;
}

Ref* SetVariable::valueFromReference() { return hasFrom_ ? QLBVariables::getValueOfVariable(from_, this) : nullptr; }

// "from" wins by its presence alone: if its reference gives null, "value" is not used instead.
void SetVariable::update(float t) { writeValue(hasFrom_ ? valueFromReference() : value_.get()); }

void SetVariable::writeValue(Ref* value) {
    if (!hasTo_ || variable_.empty()) return;
    VariableScopes::writeVariable(to_, variable_, value, getGameObject(), slot_);
}

Ref* SetVariable::getVariableValue() const {
    if (!hasTo_) return nullptr;
    switch (to_) {
        case VariableScope::Global: return Globals::sharedInstance()->getValueOfVariable(variable_);
        case VariableScope::Disk:
            // Disk and cloud reads make a new String each time, so ModifyNumber's pointer test
            // against its last value fails and it makes a new text for these scopes.
            return String::create(UserEncrytionUtil::getStringForKey(&KeyValueStore::shared(), variable_, obscuringKey()));
        case VariableScope::Cloud: return String::create(SettingsManager::sharedSettingsManager()->getStringForKey(variable_));
        default: {
            const Node* holder = VariableScopes::holderOf(to_, getGameObject());
            // The slot is shared with writeVariable, so a read and the write after it use the same
            // remembered position.
            return holder ? NodeVariables::variableForKey(*holder, variable_, slot_) : nullptr;
        }
    }
}

}  // namespace zl::actions
