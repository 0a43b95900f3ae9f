// QLBContactListener: turns Box2D contacts into the objects' contact events and the world's
// contact records. Begin and end tell object A about B, then B about A; the records are
// handed out after the step as "onContactsBegan".
#pragma once

#include <box2d/b2_world_callbacks.h>

namespace zl {

class World;

/// The contact listener of the world.
class QLBContactListener : public b2ContactListener {
public:
    /// Reports to `world` (not owned: the world owns the listener).
    explicit QLBContactListener(World* world) : world_(world) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    World* world_;
};

}  // namespace zl
