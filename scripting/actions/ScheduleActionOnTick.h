// ScheduleActionOnTick: repeats one inner action for as long as its object runs actions.
// { "action": "ScheduleActionOnTick", "scheduleAction": inner definition }. When a step
// finishes the inner action, the time past its end begins the next repetition.
#pragma once

#include "platform/base/RefPtr.h"
#include "world/GameObjectAction.h"

namespace zl {

class Dictionary;
class GameObjectDef;

namespace actions {

/// A never-ending repetition of an inner action.
class ScheduleActionOnTick : public NodeAction, public GameObjectAction {
public:
    ZL_ACTION_CLASS(ScheduleActionOnTick)

    /// A new autoreleased wrapper around `inner`.
    static ScheduleActionOnTick* actionWithAction(FiniteTimeAction* inner);
    bool initWithAction(FiniteTimeAction* inner);
    /// The action built by name from `definition`, initialised only when it is an instant or
    /// an interval behaviour action; null (one log line) when the name is unknown.
    static Ref* actionForDef(Dictionary* definition, GameObjectDef* def);
    /// Builds the inner action from "scheduleAction".
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    NodeAction* reverse() const override;
    /// A new wrapper carrying only the tag.
    ScheduleActionOnTick* copy() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace actions
}  // namespace zl
