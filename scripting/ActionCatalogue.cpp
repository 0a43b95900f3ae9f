/*
 * Holds the names of the behaviour actions and registers the classes behind them. The array is
 * plain data that can be read at any time, while registerBehaviourActions() does the work and has
 * to run before anything looks these classes up by name. The two are separate lists that nothing
 * here ties together, so they must be kept in step by hand. Both follow the same groups in the
 * same order, which lets them be compared side by side.
 */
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
#include "scripting/motion/FollowActions.h"
#include "scripting/motion/ForceTowardsAccelerometer.h"
#include "scripting/motion/ScreenActions.h"
#include "scripting/motion/TransformActions.h"
#include "scripting/motion/VelocityActions.h"
#include "scripting/player/BoostToHeight.h"
#include "scripting/player/PlayerActions.h"
#include "scripting/player/ZL2Player.h"
#include "scripting/player/ZL2PlayerAnimation.h"
#include "scripting/presentation/AnimateByDirection.h"
#include "scripting/presentation/DistanceFadeNotification.h"
#include "scripting/presentation/LoadAtlas.h"
#include "scripting/presentation/LookActions.h"
#include "scripting/presentation/ParticleActions.h"
#include "scripting/presentation/PlayAnimation.h"
#include "scripting/presentation/PlaySound.h"
#include "scripting/spawning/ChildObjects.h"
#include "scripting/spawning/SpawnJoints.h"
#include "scripting/spawning/SpawnObject.h"
#include "scripting/spawning/TargetActions.h"
#include "scripting/state/CameraThemeActions.h"
#include "scripting/state/GoodsActions.h"
#include "scripting/state/ScoreActions.h"

namespace zl {

// The size is written out, and the compiler guards it in one direction only. An 89th name without
// a larger size does not compile, but removing a name and leaving 88 compiles and puts an empty
// string_view at the end. The groups hold 1, 14, 19, 14, 18, 4 and 18 names, which add up to 88.
// Names are in group order, not alphabetical, so a lookup has to scan rather than use a binary
// search. The views point at string literals, so they stay valid for the whole run.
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

// To add an action, include its header, add its name and the array size above, and add its call
// here in the same group. A name without a call is listed but not registered here, and a call
// without a name is registered but not listed; neither slip stops the build. The function has no
// guard of its own, so a second call repeats each registration.
void registerBehaviourActions() {
    actions::ScheduleActionOnTick::registerClass();
    // The wrapper above is a group of its own at index 0 of the catalogue; the fourteen calls from
    // here to Die match indices 1 to 14.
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
    // Print and PrintVariables are separate classes, so each needs its own call. There are far
    // fewer headers than classes, as some headers declare several, so a new action does not always
    // need a new include.
    actions::PrintVariables::registerClass();
    actions::Die::registerClass();
    // Motion and physics.
    actions::LinearMotor::registerClass();
    // The motion group began with LinearMotor at catalogue index 15 and runs to
    // ForceTowardsAccelerometer at 33.
    actions::LinearVelocity::registerClass();
    actions::LinearImpulse::registerClass();
    actions::GravityScale::registerClass();
    actions::LimitLinearVelocity::registerClass();
    actions::ScreenWrap::registerClass();
    actions::ConstrainToScreen::registerClass();
    actions::MoveTowardsTarget::registerClass();
    actions::MoveToTouch::registerClass();
    actions::Orbit::registerClass();
    actions::FollowParent::registerClass();
    actions::FollowSpawner::registerClass();
    actions::RotateBy::registerClass();
    actions::ScaleTo::registerClass();
    actions::ScaleNode::registerClass();
    actions::ScaleCollider::registerClass();
    actions::SetPosition::registerClass();
    actions::PointAtTarget::registerClass();
    actions::ForceTowardsAccelerometer::registerClass();
    // Spawning and targeting.
    actions::SpawnObject::registerClass();
    // Each kind of spawn is a class with its own name, including the general joint and the
    // distance, revolute and weld joints, so none of these calls stands in for another. The group
    // covers indices 34 to 47 and ends with AddCollideWith.
    actions::SpawnObjectAtTarget::registerClass();
    actions::SpawnObjectWithJoint::registerClass();
    actions::SpawnObjectWithDistanceJoint::registerClass();
    actions::SpawnObjectWithRevoluteJoint::registerClass();
    actions::SpawnObjectWithWeldJoint::registerClass();
    actions::SpawnChildObject::registerClass();
    actions::RemoveChildObject::registerClass();
    actions::TargetNearestObject::registerClass();
    actions::LookForTarget::registerClass();
    actions::LoseTarget::registerClass();
    actions::TargetParent::registerClass();
    actions::TargetSpawner::registerClass();
    actions::AddCollideWith::registerClass();
    // Presentation.
    actions::PlayAnimation::registerClass();
    // The presentation group covers indices 48 to 65. Starting, stopping and preloading are
    // separate actions here, so a new effect with such a set needs one name and one call for each.
    actions::StopAnimation::registerClass();
    actions::AnimateByMovement::registerClass();
    actions::AnimateByTarget::registerClass();
    actions::PlaySound::registerClass();
    actions::PreloadSound::registerClass();
    actions::PlayParticle::registerClass();
    actions::StopParticle::registerClass();
    actions::ResetParticle::registerClass();
    actions::PreloadParticle::registerClass();
    actions::FadeTo::registerClass();
    actions::TintTo::registerClass();
    actions::BlendFunc::registerClass();
    actions::ZOrder::registerClass();
    actions::ZOrderByHeight::registerClass();
    actions::DistanceFadeNotification::registerClass();
    actions::LoadAtlas::registerClass();
    actions::OpenURL::registerClass();
    // The player: its class, which the object factory creates by name, and its actions.
    ZL2Player::registerClass();
    // ZL2Player, just above, is the one class registered here that is not in the catalogue, which
    // makes 89 calls for 88 names; a check that compares the two counts must allow for it. It
    // lives directly in zl, while the actions are in zl::actions and need the prefix. The four
    // player actions are indices 66 to 69.
    actions::ZL2PlayerTickAction::registerClass();
    actions::ZL2PlayerCollisionResponse::registerClass();
    actions::ZL2PlayerAnimation::registerClass();
    actions::BoostToHeight::registerClass();
    // Game state.
    actions::ModifyScore::registerClass();
    // Game state fills the last eighteen places, from ModifyScore at index 70 to LoadPreviousTheme
    // at 87.
    actions::AddPointsToScore::registerClass();
    actions::SetDesignerScoreMultiplier::registerClass();
    actions::SetCoinMultiplier::registerClass();
    // Additive and multiplicative multipliers each have an add and a remove action, four classes
    // in all, and each is registered separately.
    actions::AddAdditiveMultiplier::registerClass();
    actions::RemoveAdditiveMultiplier::registerClass();
    actions::AddMultiplicativeMultiplier::registerClass();
    actions::RemoveMultiplicativeMultiplier::registerClass();
    actions::ModifyCurrency::registerClass();
    // The spelling is the same in the catalogue string and in the class name, so a change to one
    // has to be made to the other as well.
    actions::AddCoinsIventory::registerClass();
    actions::ModifyInventory::registerClass();
    actions::SetInventory::registerClass();
    actions::ModifyHealth::registerClass();
    actions::AddCameraTarget::registerClass();
    actions::CameraTargetOffset::registerClass();
    actions::CameraSpeed::registerClass();
    actions::LoadTheme::registerClass();
    actions::LoadPreviousTheme::registerClass();
}

}  // namespace zl
