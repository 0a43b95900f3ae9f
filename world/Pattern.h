// Pattern: one chunk of the world. Its objects live in named group layers (PatternLayer);
// the pattern indexes them by type, every "isa" ancestor type included, and answers type
// queries and pattern-wide events for them.
//
// A pattern made from a definition (PatternDef) creates the file's groups and objects in
// load(); one made without a definition starts empty (spawning and tests fill it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace zl {

class Array;
class Dictionary;
class GameObject;
class PatternDef;
class PatternLayer;
class World;

/// A chunk of the world and the objects in it.
class Pattern : public Node {
public:
    /// A new autoreleased, empty pattern of `world` (which it does not own).
    static Pattern* patternWithWorld(World* world);
    bool initWithWorld(World* world);
    /// A new autoreleased pattern of `def` in `world`, sized like the definition, not loaded.
    static Pattern* patternWithDef(PatternDef* def, World* world);
    bool initWithDef(PatternDef* def, World* world);
    ~Pattern() override;
    World* getWorld() const { return world_.get(); }
    PatternDef* getDefinition() const { return definition_.get(); }
    /// Creates the definition's groups and their objects, in file order.
    void load();
    /// The file name of the definition (for logs and traces).
    std::string detailText() const;
    Dictionary* getGroups() const { return groups_.get(); }

    /// Adds a group layer called `name` above the existing ones and records it.
    PatternLayer* addGroupNode(const std::string& name);
    /// The group layer called `name`, or null.
    PatternLayer* groupNamed(std::string_view name) const;
    /// Adds `node` to the group `group`, or to the pattern itself when there is no such group.
    void addChild(Node* node, std::string_view group);
    using Node::addChild;
    /// Puts `object` into `group` when it has no parent yet, and lists it under every type of
    /// its chain.
    void addGameObject(GameObject* object, std::string_view group);
    /// Creates an object from `entry` through the object factory and adds it to `group`;
    /// null when the factory makes none.
    GameObject* loadAndAddGameObject(Dictionary* entry, std::string_view group);
    /// Takes `object` off every type list and removes it, with clean-up, from the "objects"
    /// group.
    void removeGameObject(GameObject* object);

    /// The objects listed under `type` (its own type or an ancestor's), or null.
    Array* gameObjectsOfType(std::string_view type) const;
    /// The object of `type` whose world position is nearest to `from`'s (the first found
    /// wins ties; `from` itself counts), or null.
    GameObject* getNearestGameObjectTo(const GameObject* from, std::string_view type) const;
    /// Sends `name` to every object of every group, children before their parents.
    void sendEvent(std::string_view name);

private:
    RefPtr<PatternDef> definition_;
    WeakRef<World> world_;
    RefPtr<Dictionary> groups_;         // group name -> PatternLayer
    RefPtr<Dictionary> objectsByType_;  // type name -> Array of GameObject
};

}  // namespace zl
