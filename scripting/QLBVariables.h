// QLBVariables: turns a variable reference of a script ("self.health", "global.tier",
// "\"text\"", "3") into its current value for the object an action runs on.
#pragma once

#include <string_view>

#include "platform/base/Ref.h"

namespace zl {

class GameObjectAction;

/// Resolution of variable references (no state).
class QLBVariables : public Ref {
public:
    /// The reference trimmed (TextOperations) and then: a quoted text → the text between the
    /// quotes; a scope prefix → that scope's value of the reference's last "."-separated part
    /// (null where the scope has none); anything else → the trimmed text itself, a literal.
    /// New values are autoreleased Strings; node variables are returned as stored.
    static Ref* getValueOfVariable(std::string_view reference, GameObjectAction* action);
};

}  // namespace zl
