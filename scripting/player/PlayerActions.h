// ZL2PlayerTickAction and ZL2PlayerCollisionResponse: the player's per-frame housekeeping and
// what happens when it touches enemies.
//
// The response reads the contact records of "onContactsBegan" (the event's "others"). For each
// enemy in turn the character is hit, unless an invincibility holds ("boostInvincible",
// "shieldInvincible", "embiggInvincible" of the world at the moment of contact) or it lands on a
// plain enemy from above ("isMovingDown", not an "enemy-spike"): then it pops the enemy. A hit
// stops it, disables its collisions, tumbles it and ends the handling of the records.
#pragma once

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Lets the player bounce off a platform again (once per frame when bound to "onTick").
class ZL2PlayerTickAction : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ZL2PlayerTickAction)
    void step(float dt) override;
};

/// Dies or pops on enemy contacts.
class ZL2PlayerCollisionResponse : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ZL2PlayerCollisionResponse)
    void step(float dt) override;

private:
    /// One enemy record; false when it killed the character (the rest is not handled).
    bool handleEnemy(GameObject* player, GameObject* enemy, const Dictionary* worldVariables);
    void hit(GameObject* player);
};

}  // namespace zl::actions
