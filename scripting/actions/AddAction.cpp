/*
 * Reads an event name and an action definition, and each run hands both to the acting object.
 */
#include "scripting/actions/AddAction.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameObject.h"

namespace zl::actions {

bool AddAction::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    event_ = definition->valueForKey("event")->text();
    newAction_ = definition->dictionaryForKey("new-action");
    return true;
}

void AddAction::update(float t) {
    // Without a definition newAction_ stays null, and running the action does nothing.
    if (GameObject* object = getGameObject(); object && newAction_) object->addAction(newAction_.get(), event_);
}

}  // namespace zl::actions
