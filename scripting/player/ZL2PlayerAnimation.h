// ZL2PlayerAnimation: chooses the character's animation every frame from its motion and the
// device tilt, and tells scripts when it starts rising ("onMovingUp") or falling
// ("onMovingDown"). Meant for a per-frame event such as "onTick".
//
// The state machine has 33 move states (kMoveState): jumping left or right by four tilt steps,
// boosting, the enlarged ("embiggenate") forms, falling and tumbling, running and idle. A
// boost or enlarge start animation is never cut short: while the current state is
// transitional and the visual node still plays, the next state waits. Nothing changes while
// a one-shot animation plays ("isAnimating").
#pragma once

#include "platform/base/RefPtr.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// The player's animation chooser.
class ZL2PlayerAnimation : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ZL2PlayerAnimation)

    /// The move states; each is the animation of the same name in the table of kMoveStateNames.
    enum kMoveState : int {
        Idle = 0, Left1, Left2, Left3, Left4, Right1, Right2, Right3, Right4, Jump, JumpIdle,
        Boost, BoostIdle, BoostLeft1, BoostLeft2, BoostLeft3, BoostLeft4, BoostRight1, BoostRight2, BoostRight3,
        BoostRight4, BoostStop, RunLeft, RunRight, EmbiggJump, EmbiggJumpIdle, EmbiggLeft1, EmbiggLeft2,
        EmbiggRight1, EmbiggRight2, EmbiggFall, Falling, Tumble, kMoveStateCount
    };
    /// The animation name of each move state.
    static const char* const kMoveStateNames[kMoveStateCount];

    ZL2PlayerAnimation();
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void step(float dt) override;

    /// Rise and fall events, then the pending state from velocity and tilt (dt in seconds).
    void updateState(float dt);
    /// Moves to the pending state and plays its animation, unless a start animation still plays.
    void updateAnimation();
    /// Rising at "boost-velocity" or more, or a fireball or fever is on.
    bool isBoosting() const;
    static bool isBoostingState(int state) { return state >= Boost && state <= BoostRight4; }
    static bool isTransitionalState(int state) { return isBoostingState(state) || state == BoostStop || state == EmbiggJump; }
    /// The first child object whose type contains `name`, or null.
    GameObject* findActivePowerup(const std::string& name) const;

    int getCurrentState() const { return current_; }
    int getPendingState() const { return pending_; }
    float getFallTime() const { return fallTime_; }

private:
    int risingState(float tilt, bool embiggen, bool boosting) const;

    int current_ = Idle, pending_ = Idle;
    bool movingDown_ = false, hasRisen_ = false;
    float fallTime_ = 0;  // seconds
    int changeCount_ = 0;
    RefPtr<Dictionary> maxVelocity_;  // read, not used
    float boostVelocity_ = 0;         // metres per second
};

}  // namespace zl::actions
