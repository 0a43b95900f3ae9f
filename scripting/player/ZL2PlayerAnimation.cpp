/*
 * Turns the player's velocity, the tilt and active power-ups into one move state and plays the
 * animation that belongs to it. A step first lets updateState send the rise and fall events and
 * choose pending_; updateAnimation then copies pending_ to current_ when the running animation may
 * be replaced. risingState looks back at current_, so that a boost opens with a start state and
 * closes with BoostStop. The choice therefore depends on what is shown as well as on the motion.
 */
#include "scripting/player/ZL2PlayerAnimation.h"

#include <string>

#include "app/Globals.h"
#include "app/NotificationNames.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/NodeAction.h"
#include "scripting/motion/Motion.h"
#include "world/GameObject.h"
#include "world/GameObjectDef.h"
#include "world/NodeVariables.h"
#include "world/RunHooks.h"
#include "world/World.h"

namespace zl::actions {

// Indexed by kMoveState, so the two lists must keep the same order: BoostRight3 is 19 and finds
// "move-boost-right-3". A name left out would still compile, shift the later ones and leave a null
// at the end.
const char* const ZL2PlayerAnimation::kMoveStateNames[kMoveStateCount] = {
    "idle", "move-left-1", "move-left-2", "move-left-3", "move-left-4", "move-right-1", "move-right-2", "move-right-3",
    "move-right-4", "move-jump", "move-jump-idle", "move-boost", "move-boost-idle", "move-boost-left-1",
    "move-boost-left-2", "move-boost-left-3", "move-boost-left-4", "move-boost-right-1", "move-boost-right-2",
    "move-boost-right-3", "move-boost-right-4", "move-boost-stop", "move-run-left", "move-run-right",
    "move-embigg-jump", "move-embigg-jump-idle", "move-embigg-left-1", "move-embigg-left-2", "move-embigg-right-1",
    "move-embigg-right-2", "move-embigg-fall", "move-falling", "move-tumble",
};

ZL2PlayerAnimation::ZL2PlayerAnimation() { Motion::sharedInstance(); }

bool ZL2PlayerAnimation::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    // Both values belong to the player's own definition, not to the action's dictionary.
    if (def) {
        maxVelocity_ = dynamic_cast<Dictionary*>(def->objectForKey("max-velocity"));
        const auto* boost = dynamic_cast<const String*>(def->objectForKey("boost-velocity"));
        // Without the entry the threshold is 0, and as updateState asks isBoosting only while the
        // player rises, any rise then counts as a boost.
        boostVelocity_ = boost ? boost->floatValue() : 0;
    }
    return true;
}

void ZL2PlayerAnimation::step(float dt) {
    GameObject* player = getGameObject();
    if (!player) return;
    updateState(dt);
    // Events and the pending state go on during a one-shot animation; just the change of animation
    // waits, and the next free step takes the latest state.
    const auto* animating = dynamic_cast<const String*>(NodeVariables::variableForKey(*player, "isAnimating"));
    if (!(animating && animating->boolValue())) updateAnimation();
}

bool ZL2PlayerAnimation::isBoosting() const {
    GameObject* player = getGameObject();
    if (!player) return false;
    if (player->getLinearVelocity().y >= boostVelocity_) return true;
    if (World* world = player->getWorld(); world && NodeVariables::intForKey(*world, "hasaFireball") > 0) return true;
    const String* fever = Globals::sharedInstance()->getValueOfVariable("FeverThemeSwitch");
    return fever && fever->intValue() > 0;
}

GameObject* ZL2PlayerAnimation::findActivePowerup(const std::string& name) const {
    GameObject* player = getGameObject();
    if (!player) return nullptr;
    for (const RefPtr<Node>& child : player->getChildren()) {
        auto* object = dynamic_cast<GameObject*>(child.get());
        // A part of the type is enough, so "embiggenate" also finds types with more text before or
        // after it.
        if (object && object->getType().find(name) != std::string::npos) return object;
    }
    return nullptr;
}

int ZL2PlayerAnimation::risingState(float f, bool embiggen, bool boosting) const {
    if (embiggen) {
        if (f >= 0.3f) return EmbiggRight2;
        if (f >= 0.1f) return EmbiggRight1;
        if (f <= -0.3f) return EmbiggLeft2;
        if (f <= -0.1f) return EmbiggLeft1;
        // An untilted enlarged jump opens with EmbiggJump and goes on as EmbiggJumpIdle once an
        // enlarged state is current. The test relies on the enlarged states being neighbours in
        // the enum.
        return current_ >= EmbiggJump && current_ <= EmbiggFall ? EmbiggJumpIdle : EmbiggJump;
    }
    if (boosting) {
        // The start state goes before the tilt: from JumpIdle with a tilt of 0.25 the result is
        // Boost, and BoostRight3 once Boost is current.
        if (!isBoostingState(current_)) return Boost;
        if (f <= -0.3f) return BoostLeft4;
        if (f <= -0.2f) return BoostLeft3;
        if (f <= -0.1f) return BoostLeft2;
        if (f <= -0.05f) return BoostLeft1;
        if (f < 0.05f) return BoostIdle;
        if (f < 0.1f) return BoostRight1;
        if (f < 0.2f) return BoostRight2;
        if (f < 0.3f) return BoostRight3;
        return BoostRight4;
    }
    // BoostStop lies outside the range of isBoostingState, so it is chosen until it becomes
    // current; the next call then goes on to the tilt steps.
    if (isBoostingState(current_)) return BoostStop;
    if (f >= 0.3f) return Right4;
    if (f >= 0.2f) return Right3;
    if (f >= 0.1f) return Right2;
    if (f >= 0.05f) return Right1;
    if (f <= -0.3f) return Left4;
    if (f <= -0.2f) return Left3;
    if (f <= -0.1f) return Left2;
    if (f <= -0.05f) return Left1;
    // No tilt: a jump after a fall, the idle jump otherwise; a jump already shown stays.
    if (current_ == Falling || current_ == Tumble) return Jump;
    if (current_ == Jump) return pending_;
    return JumpIdle;
}

void ZL2PlayerAnimation::updateState(float dt) {
    GameObject* player = getGameObject();
    if (!player) return;
    const Vec2 v = player->getLinearVelocity();

    // Rise and fall events.
    if (!movingDown_) {
        if (v.y < 0) {
            movingDown_ = true;
            player->sendEvent("onMovingDown");
        } else if (v.y > 0 && !hasRisen_) {
            hasRisen_ = true;
            movingDown_ = false;
            fallTime_ = 0;
            player->sendEvent("onMovingUp");
        }
    } else if (v.y <= 0) {
        // The frame that starts the fall is not counted. With dt 0.25 the fourth falling frame
        // after it reaches 1.0, still Falling, and the fifth 1.25, which gives Tumble.
        fallTime_ += dt;
    } else {
        movingDown_ = false;
        fallTime_ = 0;
        player->sendEvent("onMovingUp");
    }

    const bool still = v.x > -0.1f && v.x < 0.1f;
    const bool embiggen = findActivePowerup("embiggenate") != nullptr;
    const float f = static_cast<float>(Motion::sharedInstance()->getAccelerometerData().x);
    if (v.y > 0) {
        pending_ = risingState(f, embiggen, isBoosting());
    } else if (v.y < 0) {
        pending_ = embiggen ? EmbiggFall : fallTime_ > 1.0f ? Tumble : Falling;
    } else if (still) {
        pending_ = Idle;
    } else {
        const int previous = pending_;
        pending_ = v.x < 0 ? RunLeft : RunRight;
        // The lesson on steering ends after the fourth change of running direction.
        const bool switched = (previous == RunLeft || previous == RunRight) && previous != pending_;
        // An Idle frame between two directions breaks the pair, so that change is not counted.
        // Testing for exactly 4 posts the notification once, though the counter may go on.
        if (switched && !RunHooks::shared().isTutorialOver() && ++changeCount_ == 4) NotificationHub::shared().postNotification(notification::moveFinsh, nullptr);
    }
}

void ZL2PlayerAnimation::updateAnimation() {
    GameObject* player = getGameObject();
    if (!player || pending_ == current_) return;
    Node* visual = player->getVisualNode();
    // pending_ is chosen anew on later steps, so a state that came and went during the wait is not
    // shown afterwards.
    if (isTransitionalState(current_) && visual && visual->numberOfRunningActions() > 0) return;
    // The state advances even without a visual node or an animation of that name, so risingState
    // goes on from the new state although nothing plays.
    current_ = pending_;
    if (!visual) return;
    visual->stopAllActions();
    Dictionary* animations = player->getAnimations();
    if (auto* animation = animations ? animations->objectForKeyAs<NodeAction>(kMoveStateNames[current_]) : nullptr)
        visual->runAction(animation);
}

}  // namespace zl::actions
