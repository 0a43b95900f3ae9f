#include "world/GameObjectAction.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "world/GameObject.h"
#include "world/GameObjectDef.h"

namespace zl {

void GameObjectAction::storeEventData(Dictionary* data) { eventData_ = data; }

void GameObjectAction::bindGameObject(Node* target) {
    // Actions run on the same object again and again: the cast is needed only for a new one.
    // The running target is alive, so a handle already watching it is not read through.
    GameObject* object = nullptr;
    if (gameObject_.watches(target)) {
        object = static_cast<GameObject*>(target);
    } else {
        object = dynamic_cast<GameObject*>(target);
        gameObject_ = object;
    }
    Trace& trace = Trace::shared();
    if (object && trace.isOpen())
        trace.record("action", {{"object", object->traceId()}, {"action", std::string(actionClassName())}});
}

bool GameObjectActionInstant::initWithDef(Dictionary* definition, GameObjectDef* def) {
    retainedDefinition_ = def;
    definition_ = def;
    return true;
}

void GameObjectActionInstant::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    bindGameObject(target);
}

bool GameObjectActionInterval::initWithDef(Dictionary* definition, GameObjectDef* def) {
    if (definition && definition->containsKey("duration")) {
        initWithDuration(definition->floatForKey("duration"));
        definition_ = def;
    }
    return true;
}

void GameObjectActionInterval::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    bindGameObject(target);
}

}  // namespace zl
