/*
 * Kills the acting object when run; without one, does nothing.
 */
#include "scripting/actions/Die.h"

#include "world/GameObject.h"

namespace zl::actions {

void Die::update(float t) {
    if (GameObject* object = getGameObject()) object->kill();
}

}  // namespace zl::actions
