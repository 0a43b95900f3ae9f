#include "scripting/actions/ModifyNumber.h"

#include <typeinfo>

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/TextOperations.h"

namespace zl::actions {

bool ModifyNumber::initWithDef(Dictionary* definition, GameObjectDef* def) {
    SetVariable::initWithDef(definition, def);
    amount_ = definition ? definition->floatForKey("amount") : 0.0;
    lastValue_ = value_;
    return true;
}

void ModifyNumber::update(float t) {
    Ref* current = getVariableValue();
    Ref* value = nullptr;
    if (current) {
        // A counter is a String: the exact type test spares the cast.
        const String* text = typeid(*current) == typeid(String) ? static_cast<const String*>(current)
                                                                : dynamic_cast<const String*>(current);
        if (text && TextOperations::isDigit(text->text())) {
            const double next = text->doubleValue() + amount_;
            // The counter this action wrote last time, held only here and by its variable: it
            // is written over in place instead of making a new text every frame.
            if (ownsLastValue_ && current == lastValue_.get() && current->getReferenceCount() == 2) {
                static_cast<String*>(current)->setFixed(next);
            } else {
                lastValue_ = String::createWithFixed(next);
                ownsLastValue_ = true;
            }
        }
        value = lastValue_.get();
    }
    if (hasFrom_) value = valueFromReference();
    // A counter changed in place is already what its node variable holds: storing it again
    // would change nothing.
    if (value && value == current && VariableScopes::isNodeScope(to_)) return;
    writeValue(value);
}

}  // namespace zl::actions
