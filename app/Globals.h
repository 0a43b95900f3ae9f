// Globals: the store behind the "global." variable scope of scripts. The game scene and the
// score keeper write run values into it; values live until the process ends.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;
class String;

/// The process-wide store of global script variables.
class Globals {
public:
    static Globals* sharedInstance();

    /// Stores `value` (retained) under `name`, replacing any earlier value; null removes it.
    void storeVariableToGlobal(Ref* value, const std::string& name);
    /// A new autoreleased String with the text of the value under `name`; the empty text when
    /// the name is missing or its value is not a String.
    String* getValueOfVariable(const std::string& name) const;
    /// The dictionary of every global variable.
    Dictionary* getVariables() const { return variables_.get(); }

private:
    Globals();
    RefPtr<Dictionary> variables_;
};

}  // namespace zl
