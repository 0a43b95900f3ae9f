/*
 * Plays named animations on an object's visual node and reports their progress through the
 * "isAnimating" variable and events. A play request goes through doPlayAnimationNamed, which
 * clears the node's running actions first; callBlock runs when a one-shot animation reaches its
 * end.
 */
#include "scripting/presentation/PlayAnimation.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/InstantActions.h"
#include "world/GameObject.h"
#include "world/NodeVariables.h"

namespace zl::actions {

bool PlayAnimation::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) animation_ = definition->valueForKey("animation")->text();
    return true;
}

void PlayAnimation::update(float) {
    if (GameObject* object = getGameObject()) doPlayAnimationNamed(animation_, object);
}

void PlayAnimation::doPlayAnimationNamed(const std::string& name, GameObject* object) {
    if (!object) return;
    Node* visual = object->getVisualNode();
    // This also discards the pending end callback of a one-shot animation, so an interrupted
    // animation sends no finish event.
    if (visual) visual->stopAllActions();
    Dictionary* animations = object->getAnimations();
    auto* animation = animations ? animations->objectForKeyAs<FiniteTimeAction>(name) : nullptr;
    if (!animation || !visual) return;
    NodeVariables::setVariableText(*object, "true", "isAnimating");
    // An endless action would never let a sequence reach its second step, so it runs alone,
    // without an end callback.
    if (dynamic_cast<RepeatForever*>(animation)) {
        visual->runAction(animation);
    } else {
        // The object may be gone by the time the animation ends, so the callback holds it weakly
        // and checks it first.
        WeakRef<GameObject> weak(object);
        visual->runAction(Sequence::createWithTwoActions(animation, CallFunc::create([weak, name] {
            if (GameObject* o = weak.get()) callBlock(o, name);
        })));
    }
    object->sendEvent("onPlayAnimation:" + name);
}

void PlayAnimation::callBlock(GameObject* object, const std::string& name) {
    // Cleared before the event goes out, so a handler that starts the next animation has its
    // "true" left in place.
    NodeVariables::setVariableText(*object, "false", "isAnimating");
    object->sendEvent("onFinishAnimation:" + name);
}

void StopAnimation::update(float) {
    GameObject* object = getGameObject();
    if (!object) return;
    if (Node* visual = object->getVisualNode()) visual->stopAllActions();
    NodeVariables::setVariableText(*object, "false", "isAnimating");
}

}  // namespace zl::actions
