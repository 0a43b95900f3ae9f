/*
 * Turns the physics world's metres into the points the bot reckons in, by the metre ratio times
 * the world's scale; positions come from the node tree instead.
 */
#include "world/AutopilotSight.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "world/GameObject.h"
#include "world/World.h"

namespace zl::autopilot {

Vec2 worldPositionOf(const GameObject& object) {
    const Node* parent = object.getParent();
    return parent ? parent->convertToWorldSpace(object.getPosition()) : object.getPosition();
}

Size halfSizeOf(const World& world, const GameObject& object) {
    const b2Body* body = object.getBody();
    const b2Fixture* fixture = body ? body->GetFixtureList() : nullptr;
    if (!fixture) return Size(0, 0);
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    // The halving sits in the factor: a box 2 metres wide at 32 points per metre gives 2 * 16 =
    // 32.
    const float half = world.getPtmRatio() * world.getScale() / 2;
    return Size((box.upperBound.x - box.lowerBound.x) * half, (box.upperBound.y - box.lowerBound.y) * half);
}

Flight flightOf(const World& world, const GameObject& player, float y) {
    const float pointsPerMetre = world.getPtmRatio() * world.getScale();
    const b2Body* body = player.getBody();
    // Flight counts downward acceleration as positive, so the sign is dropped; a gravity scale of
    // 0 makes its rise and fall time 0.
    const float gravity = std::fabs(world.getGravity().y) * (body ? body->GetGravityScale() : 1.0f);
    return Flight{y, player.getLinearVelocity().y * pointsPerMetre, gravity * pointsPerMetre};
}

}  // namespace zl::autopilot
