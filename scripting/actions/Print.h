// Print and PrintVariables: notes for whoever reads a definition. They read their keys
// ("message"; "message" and "variables") and do nothing when run.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// A message in a definition.
class Print : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(Print)

    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    const std::string& getMessage() const { return message_; }
    void setMessage(const std::string& message) { message_ = message; }

private:
    std::string message_;
};

/// A message and a list of variables in a definition.
class PrintVariables : public Print {
public:
    ZL_ACTION_CLASS(PrintVariables)

    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    /// The node's variable called `name`, or null.
    Ref* getVariable(const std::string& name, const Node& node) const;
    Ref* getVariables() const { return variables_.get(); }

private:
    RefPtr<Ref> variables_;
};

}  // namespace zl::actions
