// World: the node that holds a run's patterns and owns its Box2D world.
//
// It holds the physics world and its points-per-metre ratio, the contact listener and filter,
// the physics step (with safe destruction of bodies removed while Box2D is stepping) and the
// per-step contact records handed to objects as "onContactsBegan" after it, the active
// patterns, world-wide events and type queries, and the camera eye the world is drawn from.
// The game's world (ZLWorld) adds the world file and the pattern stream.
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
#include "world/PointKeyDictionary.h"

class b2Body;
class b2ContactFilter;
class b2ContactListener;
class b2World;

namespace zl {

class Array;
class Dictionary;
class GameObject;
class Pattern;
class PatternDef;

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
    /// Installs a new QLBContactListener bound to this world and a new GameObjectContactFilter
    /// (owned), replacing earlier ones.
    void installContactHandlers();

    /// Records, for both directions, what `seer` and `seen` look like to each other.
    void noteContactBeganFor(GameObject* seer, GameObject* seen);
    void noteContactEndedFor(GameObject*, GameObject*) {}
    /// Sends each object that got records in the step "onContactsBegan" { "others": records }.
    void broadcastCollisionDetectionResults();
    const PointKeyDictionary& getContactRecords() const { return contactRecords_; }
    /// The record describing `object` to another: object, position, rotation, velocity, its
    /// variables and the world's (without "events", "node", "physics", "animations").
    Dictionary* contactRecordFor(GameObject* object) const;

    /// The camera eye (lower-left corner of the view, world points) and its distance.
    void setCameraEye(const Vec2& center, float eyeZ);
    Vec2 getCameraCenter() const { return cameraCenter_; }
    float getCameraEyeZ() const { return cameraEyeZ_; }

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
    /// The physics step, at kPhysicsPriority: records cleared, one step, records delivered.
    void update(float dt) override;
    /// Draws the content shifted by -camera centre (in the world's scaled coordinates).
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    const std::string& getWorldId() const { return worldId_; }
    Dictionary* getWorldDefinition() const { return worldDefinition_.get(); }
    /// The untiered pool plus every tiered definition.
    const std::vector<RefPtr<PatternDef>>& getPatternPool() const { return pool_; }

protected:
    PointKeyDictionary contactRecords_;
    std::vector<RefPtr<PatternDef>> pool_;
    std::string worldId_;
    RefPtr<Dictionary> worldDefinition_;

private:
    std::unique_ptr<b2ContactListener> listener_;
    std::unique_ptr<b2ContactFilter> filter_;
    Vec2 cameraCenter_;
    float cameraEyeZ_ = 1.0e-7f;
    std::unique_ptr<b2World> physics_;
    float ptmRatio_ = 32;
    Vec2 gravity_;
    std::vector<RefPtr<Pattern>> patterns_;
    std::vector<b2Body*> doomedBodies_;  // removed during a step, destroyed after it
};

}  // namespace zl
