// GameObject: the one entity class of the world. An object is built from its type's
// definition (GameObjectDef) and an instance entry (a pattern's object entry or a spawn
// request); it owns an optional visual node (a child) and an optional Box2D body, carries
// variables, and reacts to events with the actions its definitions bind.
//
// Life: created (type, entry, definition) → attached under a world and pattern (it finds its
// World and Pattern ancestors each time it enters the scene, and so do its children) → initialised
// the first time it enters a running scene (visual node, body, animations, actions, "hasa"
// children, then "onSpawn") → updated every frame → dead: "onDie" is sent in one update and
// the object removed in the next, so bodies are never destroyed inside a physics step.
//
// Body-driven geometry: with a body, position and rotation are the body's (points = metres ×
// PTM ratio; node rotation in degrees clockwise = −body angle). The node's own position and
// rotation are kept equal to the body's (after each step, each set, and before each update
// and draw), so every Node operation sees where the body is.
//
// Files: GameObject.cpp (creation, initialisation, update, life, targets, queries),
// GameObjectBody.cpp (body, shape, geometry, mirroring), GameObjectEvents.cpp (event table,
// sending, contacts).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <box2d/b2_body.h>

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"
#include "world/QLBContactListenerDelegate.h"

class b2Fixture;
class b2Shape;

namespace zl {

class Dictionary;
class Array;
class AtlasParticleSystem;
class GameObjectAction;
class GameObjectDef;
class NodeAction;
class Pattern;
class String;
class World;

/// The event names objects send themselves.
namespace event {
inline constexpr char onSpawn[] = "onSpawn";
inline constexpr char onTick[] = "onTick";
inline constexpr char onTickLate[] = "onTickLate";
inline constexpr char onBeginDrawing[] = "onBeginDrawing";
inline constexpr char onEndDrawing[] = "onEndDrawing";
inline constexpr char onDie[] = "onDie";
inline constexpr char onDamaged[] = "onDamaged";
inline constexpr char onHealed[] = "onHealed";
inline constexpr char onTargetAcquired[] = "onTargetAcquired";
inline constexpr char onTargetLost[] = "onTargetLost";
inline constexpr char onBeginContact[] = "onBeginContact";
inline constexpr char onBeginContactWith[] = "onBeginContactWith:";  // + the other's type
inline constexpr char onBeginContactWithTarget[] = "onBeginContactWithTarget";
inline constexpr char onBeginContactWithSpawner[] = "onBeginContactWithSpawner";
inline constexpr char onEndContact[] = "onEndContact";
inline constexpr char onEndContactWith[] = "onEndContactWith:";  // + the other's type
inline constexpr char onEndContactWithTarget[] = "onEndContactWithTarget";
inline constexpr char onEndContactWithSpawner[] = "onEndContactWithSpawner";
inline constexpr char onContactsBegan[] = "onContactsBegan";
inline constexpr char onPatternCreated[] = "onPatternCreated";
inline constexpr char onGameStart[] = "onGameStart";
}  // namespace event

/// An object of the world.
class GameObject : public Node, public QLBContactListenerDelegate {
public:
    // --- Creation -------------------------------------------------------------------------
    /// A new autoreleased plain object for `entry` (the factory, GameObjectCache, picks the
    /// class for a type), or null.
    static GameObject* gameObjectWithDefinition(Dictionary* entry);
    /// Keeps the entry and the definition of entry["type"] ("powerup-end-boost" becomes
    /// "random-all"). Nothing else is built until the object enters the scene.
    virtual bool initWithDefinition(Dictionary* entry);
    GameObject();
    ~GameObject() override;

    /// The instance entry's value for `key`, else the definition's: an entry overrides any
    /// definition key.
    Ref* getAttribute(std::string_view key) const;
    /// The dictionary getAttribute finds `key` in (the entry or the definition), or null; its
    /// typed reads say which file holds a value of the wrong kind.
    const Dictionary* attributeSource(std::string_view key) const;

    // --- Health and life ------------------------------------------------------------------
    /// Health to 0 and the object no longer exempt: it dies at its next update.
    void kill();
    /// Health below 1 and not exempt (an object without health cannot die of damage).
    bool dead() const;
    /// Adds `delta` to "health" (written back as "%d"); sends "onDamaged" / "onHealed".
    void modifyHealth(int delta);
    bool isDying() const { return dying_; }

    // --- Targets --------------------------------------------------------------------------
    /// Sets the target and sends "onTargetAcquired".
    void acquireTarget(GameObject* object);
    /// Clears the target and sends "onTargetLost".
    void loseTarget();
    /// Loses the target when it is dead.
    void stopTargettingDeadTargets();
    /// The current target, or null (also once the target is gone).
    GameObject* getTarget() const { return target_.get(); }
    /// The object that spawned this one, or null (also once the spawner is gone).
    GameObject* getSpawner() const { return spawner_.get(); }
    void setSpawner(GameObject* spawner) { spawner_ = spawner; }

    // --- Events (GameObjectEvents.cpp) -----------------------------------------------------
    /// Runs the actions the object's own type binds to `name`.
    void sendEvent(std::string_view name);
    /// The same, after sending it to every descendant object first when `toChildren`.
    void sendEvent(std::string_view name, bool toChildren);
    /// The same with event data, handed to every bound action.
    void sendEvent(std::string_view name, Dictionary* data);
    void sendEvent(std::string_view name, bool toChildren, Dictionary* data);
    /// The general form: runs the actions that the definition of `typeName` (this object's
    /// type or one of its ancestors) binds to `name`. An action still running from an earlier
    /// sending is not run again; data reaches it anyway.
    void sendEvent(std::string_view name, bool toChildren, Dictionary* data, std::string_view typeName);
    /// Sends `name` to each child object (not further down, no data).
    void sendEventToChildren(std::string_view name);
    /// Builds an action from `actionDef` and appends it to the actions `def`'s type binds to
    /// `eventName`; it gets the next tag of this object.
    void addAction(Dictionary* actionDef, std::string_view eventName, GameObjectDef* def);
    /// The same with the object's own definition.
    void addAction(Dictionary* actionDef, std::string_view eventName);
    /// A new autoreleased action built from `actionDef` ("action" names its class), declared
    /// in `def`; null, with one log line, when no class has that name.
    Ref* actionForDef(Dictionary* actionDef, GameObjectDef* def);
    /// Builds an action with the object's own definition and runs it on the object now.
    void runActionForDef(Dictionary* actionDef);
    /// Empties the event table.
    void removeAllActions();
    /// The actions `typeName`'s definition binds to `eventName`, in order (empty when none).
    std::vector<Ref*> actionsForEvent(std::string_view typeName, std::string_view eventName) const;
    /// Takes `action` out of the actions `typeName`'s definition binds to `eventName` (an action
    /// added at run time that has finished); false when it was not there. The caller keeps the
    /// action alive while it still uses it.
    bool removeActionForEvent(std::string_view typeName, std::string_view eventName, const Ref* action);

    // --- Geometry (GameObjectBody.cpp) -----------------------------------------------------
    /// Points, parent space: the body's position × PTM with a body, else the node's.
    Vec2 getPosition() const;
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    /// Degrees: the body angle (counter-clockwise positive) with a body, else the node rotation.
    float rotation() const;
    /// Degrees clockwise; turns the body to −degrees.
    void setRotation(float degrees) override;
    /// Turns the object to face `point` (parent space).
    void pointAt(const Vec2& point);
    /// Scales the node; a circle collider follows; children re-apply their own scale.
    void setScale(float scale) override;
    /// The object's world position in its pattern's node space.
    Vec2 getPatternPosition() const;
    /// Box2D units (metres per second); (0, 0) without a body.
    Vec2 getLinearVelocity() const;
    void setLinearVelocity(const Vec2& velocity);
    /// A unit vector, or (0, 0).
    Vec2 facingDirection() const { return facing_; }
    void setFacingDirection(const Vec2& direction);
    /// Moves the node to where the body is (the world does it after each step).
    void syncNodeWithBody();
    /// Points per Box2D metre of the object's world (1 outside a world).
    float ptmRatio() const { return ptm_; }

    // --- Mirroring -------------------------------------------------------------------------
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool flipped);
    void setFlipY(bool flipped);
    /// The own flip toggled once per ancestor object that is flipped.
    bool worldFlipX() const;
    bool worldFlipY() const;
    /// Re-mirrors a polygon collider for the world flips, then asks the child objects.
    void updateBodyFlip();

    // --- Structure and queries -------------------------------------------------------------
    /// The name of the pattern group the object lives in, or null.
    const std::string* group() const;
    /// Creates an object from `entry` through the factory and adds it as the last child;
    /// returns it (null when none was made).
    GameObject* addChildWithDef(Dictionary* entry);
    /// Whether `type` is one of the types of the object's definition chain.
    bool isTypeOfGameObject(std::string_view type) const;
    /// True with an empty collide-with list, else when a type of `other` is listed.
    bool canCollideWith(const GameObject* other) const;
    /// Appends `type` to the collide-with list unless it is listed.
    void addCollideWith(const std::string& type);
    const std::vector<std::string>& getCollideWith() const { return collideWith_; }
    /// Whether the first fixture a ray from this object to `other` hits is other's.
    bool canSeeGameObject(const GameObject* other) const;
    /// "body-type": static (also for anything unknown), kinematic or dynamic.
    b2BodyType physicsBodyType() const;
    /// The collider shape from physics "shape" (built once, in Box2D units), or null.
    b2Shape* physicsShape();
    /// The visual node for a "node" block ("Sprite" or "Particle"), or null.
    Node* nodeForDef(Dictionary* node);
    /// A new autoreleased, emitting particle effect of the list `file` (the current theme's,
    /// else the particle payload's), at half scale; null when neither reads.
    static AtlasParticleSystem* particleWithFile(const std::string& file);
    /// The type (for logs and traces).
    const std::string& detailText() const { return type_; }

    // --- State -----------------------------------------------------------------------------
    const std::string& getType() const { return type_; }
    GameObjectDef* getDefinition() const { return definition_.get(); }
    Dictionary* getInstanceEntry() const { return entry_.get(); }
    World* getWorld() const { return world_.get(); }
    Pattern* getPattern() const { return pattern_.get(); }
    Node* getVisualNode() const { return visualNode_.get(); }
    b2Body* getBody() const { return body_; }
    b2Fixture* getFixture() const { return fixture_; }
    /// Animation name -> ready node action (played on the visual node).
    Dictionary* getAnimations() const { return animations_.get(); }
    Dictionary* getPhysics() const { return physics_.get(); }
    bool isInitialised() const { return initialised_; }
    /// A number that names the object in traces, unique within the run.
    long long traceId() const { return traceId_; }
    /// The object a body carries as user data, or null.
    static GameObject* fromBody(b2Body* body);
    /// Asks for what syncNodeWithBody will touch of the object `body` carries (a hint).
    static void prefetchSync(b2Body* body);
    /// Forgets the body without destroying it (its world is going away).
    void detachBody();

    // --- Node --------------------------------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    /// Asks for what update() reads of the object `target` names, ahead of it (Scheduler::Ahead).
    static void prefetchUpdate(const void* target, int stage);
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    // --- Contacts (inside the physics step) ----------------------------------------------------
    void beginContact(b2Contact* contact, GameObject* other) override;
    void endContact(b2Contact* contact, GameObject* other) override;

protected:
    /// Builds everything the definition describes; runs once, on the first enter.
    virtual void initGameObject();

private:
    struct BoundAction;
    struct EventActions;
    struct TypeEvents;

    void findWorldAndPattern();
    void createBody();
    void createFixture();
    void buildAnimations();
    void bindEvents();
    void addHasaChildren();
    void destroyBody();
    void runBoundActions(EventActions& list, Dictionary* data);
    EventActions* findEventActions(std::string_view typeName, std::string_view eventName) const;
    /// The object's own list for `eventName`; the two sent every frame without a search.
    EventActions* findOwnEventActions(std::string_view eventName);
    void forgetFrameEventLists() { frameListsKnown_ = false; }
    void sendContactEvents(const char* plain, const char* withType, const char* withTarget,
                           const char* withSpawner, const GameObject* other);

    // What every frame reads of thousands of objects sits together, right after the node's.
    b2Body* body_ = nullptr;
    RefPtr<Node> visualNode_;
    // The own lists of "onTick" and "onTickLate" (null: none), valid while frameListsKnown_;
    // each change of the table or of the type forgets them.
    EventActions* tickList_ = nullptr;
    EventActions* tickLateList_ = nullptr;
    float ptm_ = 1;
    int sendingDepth_ = 0;  // event sendings under way; the table is only erased at 0
    bool cannotDie_ = true;
    bool dying_ = false;
    bool frameListsKnown_ = false;
    WeakRef<GameObject> target_;

    bool flipX_ = false, flipY_ = false;
    std::unique_ptr<b2Shape> shape_;
    bool shapeBuilt_ = false;
    std::string type_;
    RefPtr<GameObjectDef> definition_;
    RefPtr<Dictionary> animations_;
    std::vector<TypeEvents> eventTable_;
    WeakRef<Pattern> pattern_;
    WeakRef<World> world_;
    WeakRef<GameObject> spawner_;
    unsigned actionCounter_ = 0;
    bool initialised_ = false;
    b2Fixture* fixture_ = nullptr;
    RefPtr<Dictionary> entry_;
    RefPtr<Dictionary> physics_;
    RefPtr<Dictionary> animationDefs_;
    Vec2 startPosition_;
    float startRotation_ = 0;
    int startZOrder_ = 0;
    Vec2 facing_;
    std::vector<std::string> collideWith_;
    float circleRadius_ = 0;             // points
    float boxHalfWidth_ = 0, boxHalfHeight_ = 0;  // points
    RefPtr<Array> vertices_;             // the shape's "vertices", kept for re-mirroring
    long long traceId_ = 0;
};

}  // namespace zl
