// World: the node that holds a run's patterns and owns its Box2D world.
//
// This is the part of the world that game objects and their actions use: the physics world
// and its points-per-metre ratio, the physics step (with safe destruction of bodies that are
// removed while Box2D is stepping), the active patterns, world-wide events and type queries.
// Loading a world file and the pattern stream build on it.
//
// Units: node positions are points; Box2D positions are metres = points / PTM ratio.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

class b2Body;
class b2ContactFilter;
class b2ContactListener;
class b2World;

namespace zl {

class Array;
class GameObject;
class Pattern;

/// The node of a run's world.
class World : public Node {
public:
    /// The update priority of the physics step: after every default-priority update.
    static constexpr int kPhysicsPriority = 0x7FFFFFFF;
    /// Box2D iterations per step.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    static World* create();
    World();
    ~World() override;

    /// Creates the Box2D world with `gravity` (metres per second squared), or sets the gravity
    /// of the existing one; sleeping allowed, continuous collision on.
    void initPhysicsWithGravity(const Vec2& gravity, float ptmRatio);
    b2World* getBox2DWorld() const { return physics_.get(); }
    /// Points per Box2D metre.
    float getPtmRatio() const { return ptmRatio_; }
    Vec2 getGravity() const { return gravity_; }
    /// Installs the contact listener and filter Box2D calls during a step (not owned; null
    /// removes them).
    void setContactListener(b2ContactListener* listener);
    void setContactFilter(b2ContactFilter* filter);

    /// One physics step of `dt` seconds, then the bodies removed during it are destroyed and
    /// every object's node is moved to where its body went.
    void stepPhysics(float dt);
    /// Destroys `body` now, or right after the current step when Box2D is stepping (its user
    /// data is cleared at once so that no callback reaches its object again).
    void destroyBody(b2Body* body);

    /// Appends `pattern` to the active patterns and adds it as a child.
    void addPattern(Pattern* pattern);
    /// Takes `pattern` out of the active list and removes it with clean-up.
    void removePattern(Pattern* pattern);
    /// The last active pattern, or null.
    Pattern* currentPattern() const;
    const std::vector<RefPtr<Pattern>>& getActivePatterns() const { return patterns_; }

    /// Sends `name` to the objects of every active pattern, in order.
    void sendEvent(std::string_view name);
    /// Every object of `type` in the active patterns, in pattern order (a new autoreleased
    /// Array, empty when there is none).
    Array* gameObjectsOfType(std::string_view type) const;
    /// The nearest object of `type` to `from` over the active patterns, or null.
    GameObject* getNearestGameObjectTo(const GameObject* from, std::string_view type) const;

    void onEnter() override;
    void onExit() override;
    /// The physics step, at kPhysicsPriority.
    void update(float dt) override;

private:
    std::unique_ptr<b2World> physics_;
    float ptmRatio_ = 32;
    Vec2 gravity_;
    std::vector<RefPtr<Pattern>> patterns_;
    std::vector<b2Body*> doomedBodies_;  // removed during a step, destroyed after it
};

}  // namespace zl
