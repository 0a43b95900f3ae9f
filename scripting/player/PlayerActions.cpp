/*
 * Re-arms the platform bounce on a tick and settles contacts with enemies. The collision response
 * first collects the enemies from the event's records, then judges them in order by the flags
 * stored with each record. The verdict passes through two variables: playerShallDie on the player
 * starts as 1 and is cleared by a reason to survive, and spikeKilled on the world tells a spiked
 * enemy from a plain one. A hit ends the loop, a pop moves on to the next enemy.
 */
#include "scripting/player/PlayerActions.h"

#include <vector>

#include "app/NotificationNames.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "scripting/player/ZL2Player.h"
#include "scripting/presentation/ParticleActions.h"
#include "scripting/presentation/PlayAnimation.h"
#include "scripting/presentation/PlaySound.h"
#include "world/NodeVariables.h"
#include "world/RunHooks.h"
#include "world/World.h"

namespace zl::actions {

void ZL2PlayerTickAction::step(float) {
    if (auto* player = dynamic_cast<ZL2Player*>(getGameObject())) player->clearBounced();
}

namespace {

bool flag(const Dictionary* variables, const char* name) { return variables && variables->valueForKey(name)->boolValue(); }

/// Builds the action of `definition` with `def` and runs it on `object`.
template <class Action>
void runBuilt(GameObject* object, Dictionary* definition, GameObjectDef* def) {
    RefPtr<Action> action = RefPtr<Action>::adopt(new Action());
    action->initWithDef(definition, def);
    object->runAction(action.get());
}

}  // namespace

void ZL2PlayerCollisionResponse::step(float) {
    GameObject* player = getGameObject();
    Dictionary* data = getEventData();
    const Array* others = data ? data->arrayForKey("others") : nullptr;
    if (!player || !others) return;
    // Only enemies are handled; platforms and the rest are left to the content's scripts.
    std::vector<std::pair<RefPtr<GameObject>, RefPtr<Dictionary>>> enemies;
    for (size_t i = 0; i < others->count(); ++i) {
        auto* record = others->objectAtIndexAs<Dictionary>(i);
        auto* other = record ? record->objectForKeyAs<GameObject>("object") : nullptr;
        if (other && other->isTypeOfGameObject("enemy")) enemies.emplace_back(other, record->dictionaryForKey("worldVariables"));
    }
    // The enemies are held by reference before the first one is handled, because the events sent
    // for one may remove another or drop the records.
    for (const auto& [enemy, variables] : enemies) {
        if (!handleEnemy(player, enemy.get(), variables.get())) break;
    }
}

// With isMovingDown set and spikeKilled not set, a plain enemy clears playerShallDie and is
// popped; an enemy-spike sets spikeKilled, so the 1 stays and the player is hit unless one of the
// three invincibilities holds. Without worldVariables the flags are all false and nothing clears
// the 1.
bool ZL2PlayerCollisionResponse::handleEnemy(GameObject* player, GameObject* enemy, const Dictionary* worldVariables) {
    NodeVariables::setVariableText(*player, "1", "playerShallDie");
    const bool boostInvincible = flag(worldVariables, "boostInvincible");
    const bool shieldInvincible = flag(worldVariables, "shieldInvincible");
    const bool embiggInvincible = flag(worldVariables, "embiggInvincible");
    const bool isMovingDown = flag(worldVariables, "isMovingDown");
    const bool isMovingUp = flag(worldVariables, "isMovingUp");

    World* world = player->getWorld();
    if (world && enemy->isTypeOfGameObject("enemy-spike")) NodeVariables::setVariableText(*world, "1", "spikeKilled");
    // Read back from the world instead of kept from the type test, so a 1 stored there earlier
    // counts as well.
    const String* spike = world ? dynamic_cast<const String*>(NodeVariables::variableForKey(*world, "spikeKilled")) : nullptr;
    const bool spikeKilled = spike && spike->boolValue();

    if (boostInvincible || shieldInvincible || embiggInvincible || (isMovingDown && !spikeKilled))
        NodeVariables::setVariableText(*player, "0", "playerShallDie");
    const String* shallDie = dynamic_cast<const String*>(NodeVariables::variableForKey(*player, "playerShallDie"));
    if (shallDie && shallDie->boolValue()) {
        hit(player);
        return false;
    }

    RunHooks::shared().progress("pop", "enemy", "1");
    player->sendEvent("onPopEnemyBoost");
    // KillShield goes out for a landing on a spike, even when another invincibility holds too, and
    // for rising into an enemy with the shield alone. Landing on a plain enemy pops it without a
    // shield's help, so the shield is kept.
    if (shieldInvincible && ((isMovingDown && spikeKilled) || (isMovingUp && !boostInvincible && !embiggInvincible))) {
        if (world) world->sendEvent("KillShield");
        NotificationHub::shared().postNotification(notification::EventKillShield, nullptr);
    }
    // A popped spike must not colour the next contact: a 1 left here would make a plain enemy
    // later in the same event count as spiked.
    if (world) NodeVariables::setVariableText(*world, "0", "spikeKilled");
    return true;
}

void ZL2PlayerCollisionResponse::hit(GameObject* player) {
    RunHooks::shared().progress("hit", "enemy", "1");
    player->setLinearVelocity(Vec2());
    NodeVariables::setVariableText(*player, "0", "collisionsEnabled");
    PlayAnimation::doPlayAnimationNamed("move-tumble", player);
    GameObjectDef* def = getDefinition();
    // PlayParticle and PlaySound take their settings from a definition dictionary, so the effects
    // of a hit are written here in that form.
    RefPtr<Dictionary> particle = RefPtr<Dictionary>::adopt(new Dictionary());
    particle->setString("PlayParticle", "action");
    particle->setString("pfx-enemy-hit.plist", "particle");
    runBuilt<PlayParticle>(player, particle.get(), def);
    for (const char* sound : {"sfx-player-enemyhit.aac", "sfx-player-hurt01.aac"}) {
        RefPtr<Dictionary> definition = RefPtr<Dictionary>::adopt(new Dictionary());
        definition->setString("PlaySound", "action");
        definition->setString(sound, "sound");
        runBuilt<PlaySound>(player, definition.get(), def);
    }
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setString(notification::HideShieldButton, notification_key::notificationName);
    NotificationHub::shared().postNotification(notification::HideShieldButton, info.get());
}

}  // namespace zl::actions
