/*
 * Builds the member actions at each run and hands them to the object as one engine sequence.
 * initWithDef only keeps the array of definitions, so successive runs share no action state.
 */
#include "scripting/actions/Sequence.h"

#include <vector>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/scene/CompositeActions.h"
#include "world/GameObject.h"

namespace zl::actions {

bool Sequence::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    members_ = definition ? definition->arrayForKey("actions") : nullptr;
    return true;
}

void Sequence::update(float t) {
    GameObject* object = getGameObject();
    if (!object || !members_) return;
    std::vector<FiniteTimeAction*> steps;
    steps.reserve(members_->count());
    for (const RefPtr<Ref>& item : *members_) {
        // Members that do not build, or cannot take a place in a sequence, are left out.
        Ref* built = object->actionForDef(dynamic_cast<Dictionary*>(item.get()), definition_);
        if (FiniteTimeAction* step = dynamic_cast<FiniteTimeAction*>(built)) steps.push_back(step);
    }
    if (steps.empty()) return;
    // The zl:: prefix is needed: inside this class a bare Sequence means the class itself, not the
    // engine's composite action.
    object->runAction(zl::Sequence::create(steps));
}

}  // namespace zl::actions
