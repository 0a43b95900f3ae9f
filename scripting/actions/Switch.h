// Switch: runs the case whose key is the current text of a variable.
// Keys: "variable" (name), "from" (scope word, "inventory" included), "operator" (word;
// only "equals"/"equal" selects a case, any other runs "default"), "cases" (value text →
// action definition), "default" (action definition). When the variable cannot be read the
// switch matches the value it read last; before any read it runs "default".
#pragma once

#include <string>

#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "scripting/VariableScope.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Case selection on a variable.
class Switch : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(Switch)

    /// Operator numbers of the operator words.
    enum Operator { Equals = 0, GreaterThan, LessThan, GreaterEqual, LessEqual, NotEqual };
    static Operator operatorForWord(const std::string& word);

    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    /// The variable's current value in the "from" scope, or null when it cannot be read.
    Ref* readValue() const;

    std::string variable_;
    VariableScope from_ = VariableScope::Global;
    Operator operator_ = Equals;
    RefPtr<Dictionary> cases_;
    RefPtr<Dictionary> default_;
    RefPtr<Ref> remembered_;     // the value read last (held by the switch)
    RefPtr<String> matchText_;   // the last remembered value that was a text
};

}  // namespace zl::actions
