/*
 * Builds a new object in the acting object's pattern and sets it moving. initWithDef copies the
 * settings out of the definition; each run then goes through spawnObject, which works out place
 * and rotation from the spawner's facing direction, hands the pattern a small text entry and
 * finishes what comes back. SpawnObjectAtTarget turns the spawner first, so that the same step
 * aims at the target.
 */
#include "scripting/spawning/SpawnObject.h"

#include <cmath>
#include <numbers>

#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "scripting/motion/Ellipse.h"
#include "scripting/motion/FollowActions.h"
#include "world/GameObject.h"
#include "world/NodeVariables.h"
#include "world/Pattern.h"

namespace zl::actions {

bool SpawnObject::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    createdAt_ = Clock::shared().seconds();
    // Without a definition type_ stays empty, and spawnObject then returns null.
    if (!definition) return true;
    type_ = definition->valueForKey("type")->text();
    hasGroup_ = definition->containsKey("group");
    group_ = definition->valueForKey("group")->text();
    spawnRate_ = definition->floatForKey("spawn-rate");
    angle_ = definition->floatForKey("angle");
    if (const Dictionary* offset = definition->dictionaryForKey("offset"))
        offset_ = Vec2(offset->floatForKey("x"), offset->floatForKey("y"));
    offsetRadius_ = definition->floatForKey("offset-radius");
    includeRotation_ = definition->boolForKey("include-rotation");
    return true;
}

void SpawnObject::update(float) { spawnObject(); }

GameObject* SpawnObject::spawnObject() {
    GameObject* spawner = getGameObject();
    Pattern* pattern = spawner ? spawner->getPattern() : nullptr;
    if (!pattern || type_.empty()) return nullptr;

    const Vec2 q = spawner->getPatternPosition() + offset_;
    const Vec2 facing = spawner->facingDirection();
    const float facingDegrees = std::atan2(facing.y, facing.x) * 57.29578f;
    // Angles of the ellipse start below the centre: 90 degrees on is the facing direction.
    RefPtr<Ellipse> ring = Ellipse::ellipseWithPosition(q, offsetRadius_);
    const Vec2 position = ring->getPositionOfAngle(90 + facingDegrees);
    // With angle_ 30 and a spawner facing (0, 1), facingDegrees is 90 and the rotation is -60.
    const float rotation = includeRotation_ ? angle_ - facingDegrees : 0;

    Dictionary* entry = Dictionary::create();
    entry->setString(type_, "type");
    entry->setString(formatString("%f", position.x), "x");
    entry->setString(formatString("%f", position.y), "y");
    entry->setString(formatString("%f", rotation), "rotation");
    std::string group = group_;
    // Only a missing "group" key falls back to the spawner's group; a key with empty text stays
    // empty.
    if (!hasGroup_) group = spawner->group() ? *spawner->group() : std::string();
    GameObject* spawned = pattern->loadAndAddGameObject(entry, group);
    if (!spawned) return nullptr;

    spawned->setSpawner(spawner);
    const Vec2 v = spawned->getLinearVelocity();
    // Tested after loading, so a velocity the object was built with is kept.
    if (std::fabs(v.x) <= 0.0001f && std::fabs(v.y) <= 0.0001f) {
        const float a = angle_ * std::numbers::pi_v<float> / 180;
        // Turns the facing direction counter-clockwise: (1, 0) with angle_ 90 gives about (0, 1),
        // and a move-speed of 50 then makes the velocity (0, 50).
        const Vec2 d(facing.x * std::cos(a) - facing.y * std::sin(a), facing.x * std::sin(a) + facing.y * std::cos(a));
        spawned->setLinearVelocity(d * static_cast<float>(NodeVariables::intForKey(*spawned, "move-speed")));
    }
    return spawned;
}

void SpawnObjectAtTarget::update(float) {
    GameObject* spawner = getGameObject();
    GameObject* target = spawner ? spawner->getTarget() : nullptr;
    if (!target) return;
    // Must come before spawnObject, which reads the facing direction for place, rotation and
    // velocity. The spawner is not turned back afterwards.
    spawner->setFacingDirection((worldPositionOf(target) - worldPositionOf(spawner)).normalized());
    spawnObject();
}

}  // namespace zl::actions
