// PlayAnimation and StopAnimation: play one of the object's named animations on its visual
// node, and stop whatever the visual node plays.
//
// A one-shot animation keeps the object's "isAnimating" variable at "true" while it plays and
// sends "onFinishAnimation:<name>" when it ends; a looping one never ends. Starting any
// animation sends "onPlayAnimation:<name>".
#pragma once

#include <string>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Plays the animation "animation".
class PlayAnimation : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(PlayAnimation)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

    /// Stops the visual node's actions and plays `object`'s animation `name` (nothing more
    /// when it has no such animation).
    static void doPlayAnimationNamed(const std::string& name, GameObject* object);
    /// The end of a one-shot animation: "isAnimating" back to "false", "onFinishAnimation:<name>".
    static void callBlock(GameObject* object, const std::string& name);

private:
    std::string animation_;
};

/// Stops the visual node's animation.
class StopAnimation : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(StopAnimation)
    void update(float t) override;
};

}  // namespace zl::actions
