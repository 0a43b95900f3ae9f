#include "scripting/ActionCatalogue.h"

#include "scripting/actions/AddAction.h"
#include "scripting/actions/Die.h"
#include "scripting/actions/IfStatement.h"
#include "scripting/actions/ModifyNumber.h"
#include "scripting/actions/PostNotification.h"
#include "scripting/actions/Print.h"
#include "scripting/actions/Random.h"
#include "scripting/actions/ScheduleActionOnTick.h"
#include "scripting/actions/SendEvent.h"
#include "scripting/actions/Sequence.h"
#include "scripting/actions/SetVariable.h"
#include "scripting/actions/Switch.h"
#include "scripting/actions/Tick.h"
#include "scripting/actions/Wait.h"

namespace zl {

const std::array<std::string_view, 88> kActionCatalogue = {
    // The repeating wrapper.
    "ScheduleActionOnTick",
    // Control flow, variables, messaging.
    "IfStatement", "Switch", "Random", "Sequence", "SetVariable", "ModifyNumber", "SendEvent", "PostNotification",
    "AddAction", "Tick", "Wait", "Print", "PrintVariables", "Die",
    // Motion and physics.
    "LinearMotor", "LinearVelocity", "LinearImpulse", "GravityScale", "LimitLinearVelocity", "ScreenWrap",
    "ConstrainToScreen", "MoveTowardsTarget", "MoveToTouch", "Orbit", "FollowParent", "FollowSpawner", "RotateBy",
    "ScaleTo", "ScaleNode", "ScaleCollider", "SetPosition", "PointAtTarget", "ForceTowardsAccelerometer",
    // Spawning and targeting.
    "SpawnObject", "SpawnObjectAtTarget", "SpawnObjectWithJoint", "SpawnObjectWithDistanceJoint",
    "SpawnObjectWithRevoluteJoint", "SpawnObjectWithWeldJoint", "SpawnChildObject", "RemoveChildObject",
    "TargetNearestObject", "LookForTarget", "LoseTarget", "TargetParent", "TargetSpawner", "AddCollideWith",
    // Presentation.
    "PlayAnimation", "StopAnimation", "AnimateByMovement", "AnimateByTarget", "PlaySound", "PreloadSound",
    "PlayParticle", "StopParticle", "ResetParticle", "PreloadParticle", "FadeTo", "TintTo", "BlendFunc", "ZOrder",
    "ZOrderByHeight", "DistanceFadeNotification", "LoadAtlas", "OpenURL",
    // The player.
    "ZL2PlayerTickAction", "ZL2PlayerCollisionResponse", "ZL2PlayerAnimation", "BoostToHeight",
    // Game state.
    "ModifyScore", "AddPointsToScore", "SetDesignerScoreMultiplier", "SetCoinMultiplier", "AddAdditiveMultiplier",
    "RemoveAdditiveMultiplier", "AddMultiplicativeMultiplier", "RemoveMultiplicativeMultiplier", "ModifyCurrency",
    "AddCoinsIventory", "ModifyInventory", "SetInventory", "ModifyHealth", "AddCameraTarget", "CameraTargetOffset",
    "CameraSpeed", "LoadTheme", "LoadPreviousTheme",
};

void registerBehaviourActions() {
    actions::ScheduleActionOnTick::registerClass();
    actions::IfStatement::registerClass();
    actions::Switch::registerClass();
    actions::Random::registerClass();
    actions::Sequence::registerClass();
    actions::SetVariable::registerClass();
    actions::ModifyNumber::registerClass();
    actions::SendEvent::registerClass();
    actions::PostNotification::registerClass();
    actions::AddAction::registerClass();
    actions::Tick::registerClass();
    actions::Wait::registerClass();
    actions::Print::registerClass();
    actions::PrintVariables::registerClass();
    actions::Die::registerClass();
}

}  // namespace zl
