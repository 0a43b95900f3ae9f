// SetVariable: writes a value into a variable of any scope.
// Keys: "variable" (name), "to" (scope word; absent: nothing is written), "value" (any
// object, written as it is), "from" (a variable reference; when present its value is written
// instead of "value"). A null value writes nothing.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"
#include "scripting/VariableScope.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Writes one variable.
class SetVariable : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(SetVariable)

    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;
    /// The current value of the action's "variable" in its "to" scope: "" for a missing global,
    /// disk (obscured store) or cloud value, null for a missing node variable, a scope whose
    /// holder is missing, or an absent "to".
    Ref* getVariableValue() const;

protected:
    /// Writes `value` as configured (nothing without "to", a name or a value).
    void writeValue(Ref* value);
    /// The value "from" names, or null when there is no "from".
    Ref* valueFromReference();

    // What every run reads first, the rarely used "from" last.
    bool hasTo_ = false;
    bool hasFrom_ = false;
    VariableScope to_ = VariableScope::Global;
    mutable size_t slot_ = 0;  // where "variable" stood among the holder's variables last time
    RefPtr<Ref> value_;
    std::string variable_;
    std::string from_;
};

}  // namespace zl::actions
