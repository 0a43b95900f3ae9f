// GameObjectContactFilter: decides which fixtures may collide: both objects must have
// "collisionsEnabled" true and one of them must accept the other's type. It also reports the
// adventure progress of items collected and platforms bounced on, by the type of the second
// object of the pair, when their boxes start to overlap.
#pragma once

#include <string>

#include <box2d/b2_world_callbacks.h>

namespace zl {

/// The contact filter of the world.
class GameObjectContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    /// Reports the progress rows that match the type name `type`, in table order.
    static void reportProgressForType(const std::string& type);
};

}  // namespace zl
