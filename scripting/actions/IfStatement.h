// IfStatement: runs the "positive" action of the first branch whose conditions hold.
// Keys: "if" ({ "conditions", "positive" }), any number of keys containing "else_if" (the
// same form, tried in the order of the number in their third "_"-separated field), "else"
// ({ "positive" }). A branch is built afresh at every run and run on the object at once.
#pragma once

#include <vector>

#include "platform/base/RefPtr.h"
#include "scripting/QLBExpressionEvaluator.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Conditional branches.
class IfStatement : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(IfStatement)

    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;
    /// Builds the "positive" of `definition` with the object's definition and runs it.
    void runPostiveActionForDefinition(Dictionary* definition);

private:
    RefPtr<QLBExpressionEvaluator> if_;
    std::vector<RefPtr<QLBExpressionEvaluator>> elseIfs_;
    RefPtr<Dictionary> else_;
};

}  // namespace zl::actions
