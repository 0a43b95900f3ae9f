/*
 * Each run tells the acting object, if there is one, to stop targeting dead targets.
 */
#include "scripting/actions/Tick.h"

#include "world/GameObject.h"

namespace zl::actions {

void Tick::update(float t) {
    if (GameObject* object = getGameObject()) object->stopTargettingDeadTargets();
}

}  // namespace zl::actions
