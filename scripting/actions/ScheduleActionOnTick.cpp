/*
 * Wraps one finite action and restarts it whenever it finishes. initWithDef builds the inner
 * action from the nested definition through actionForDef, startWithTarget starts it on the target,
 * and step drives it and does the restarting. The wrapper never reports itself done, so the
 * repetition ends only when something outside stops it.
 */
#include "scripting/actions/ScheduleActionOnTick.h"

#include "gui/ObjFromName.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/scene/CompositeActions.h"
#include "world/GameObjectDef.h"

namespace zl::actions {

ScheduleActionOnTick* ScheduleActionOnTick::actionWithAction(FiniteTimeAction* inner) {
    return createAutoreleased<ScheduleActionOnTick>([&](ScheduleActionOnTick& a) { return a.initWithAction(inner); });
}

bool ScheduleActionOnTick::initWithAction(FiniteTimeAction* inner) {
    inner_ = inner;
    return true;
}

Ref* ScheduleActionOnTick::actionForDef(Dictionary* definition, GameObjectDef* def) {
    if (!definition) return nullptr;
    const String* name = definition->valueForKey("action");
    Ref* object = ObjFromName::Create(name->text());
    if (!object) {
        log("Object of type %s could not load action: %s", def ? def->getType().c_str() : "", name->getCString());
        return nullptr;
    }
    // The two bases declare their own initWithDef, so the object has to be cast to the right one
    // first. An object of another kind is returned as it was created.
    if (auto* instant = dynamic_cast<GameObjectActionInstant*>(object)) {
        instant->initWithDef(definition, def);
    } else if (auto* interval = dynamic_cast<GameObjectActionInterval*>(object)) {
        interval->initWithDef(definition, def);
    }
    return object;
}

bool ScheduleActionOnTick::initWithDef(Dictionary* definition, GameObjectDef* def) {
    Dictionary* inner = definition ? definition->dictionaryForKey("scheduleAction") : nullptr;
    definition_ = def;
    return initWithAction(dynamic_cast<FiniteTimeAction*>(actionForDef(inner, def)));
}

void ScheduleActionOnTick::startWithTarget(Node* target) {
    NodeAction::startWithTarget(target);
    bindGameObject(target);
    if (inner_) inner_->startWithTarget(target);
}

void ScheduleActionOnTick::step(float dt) {
    // Without an inner action the wrapper stays running and does nothing.
    if (!inner_) return;
    inner_->step(dt);
    if (!inner_->isDone()) return;
    ActionInterval* interval = dynamic_cast<ActionInterval*>(inner_.get());
    // The time the finished run went past its end carries into the next repetition.
    const float leftover = interval ? interval->getElapsed() - interval->getDuration() : 0.0f;
    inner_->startWithTarget(getTarget());
    if (!interval) return;  // an instant action runs again at the next step: once per frame
    interval->step(0);
    // There is one restart per step: a leftover longer than the whole duration finishes the new
    // run here, but that is noticed only at the next step.
    interval->step(leftover);
}

NodeAction* ScheduleActionOnTick::reverse() const {
    // Only an inner action whose reverse is an interval can be reversed; the result is a plain
    // RepeatForever, not another wrapper.
    ActionInterval* reversed = inner_ ? dynamic_cast<ActionInterval*>(inner_->reverse()) : nullptr;
    return reversed ? RepeatForever::create(reversed) : nullptr;
}

ScheduleActionOnTick* ScheduleActionOnTick::copy() const {
    // The copy has no inner action, so its step returns early until initWithAction supplies one.
    // Unlike the result of actionWithAction, it is not autoreleased.
    auto* wrapper = new ScheduleActionOnTick();
    wrapper->setTag(getTag());
    return wrapper;
}

}  // namespace zl::actions
