/*
 * A chunk's objects are held in two ways at once: as children of named group layers in the scene
 * tree, and in lists by type that serve the queries. addGameObject and removeGameObject update
 * both; taking an object straight out of its layer would leave it in the type lists. load() walks
 * the definition's groups, making each layer and then its objects. sendEvent follows the scene
 * tree, not the type lists.
 */
#include "world/Pattern.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/GameObjectCache.h"
#include "world/GameObjectDef.h"
#include "world/PatternDef.h"
#include "world/PatternLayer.h"
#include "world/World.h"

namespace zl {

namespace {

// The group the world places, mirrors and measures, and removes objects from.
constexpr char kObjectsGroup[] = "objects";

// A node's position is relative to its parent, so objects under different parents can be compared
// only after conversion. An object without a parent is taken to be in world space already.
Vec2 worldPositionOf(const GameObject& object) {
    const Node* parent = object.getParent();
    return parent ? parent->convertToWorldSpace(object.getPosition()) : object.getPosition();
}

}  // namespace

Pattern* Pattern::patternWithWorld(World* world) {
    return createAutoreleased<Pattern>([&](Pattern& p) { return p.initWithWorld(world); });
}

Pattern::~Pattern() = default;

bool Pattern::initWithWorld(World* world) {
    if (!Node::init()) return false;
    world_ = world;
    groups_ = Dictionary::create();
    objectsByType_ = Dictionary::create();
    return true;
}

Pattern* Pattern::patternWithDef(PatternDef* def, World* world) {
    return createAutoreleased<Pattern>([&](Pattern& p) { return p.initWithDef(def, world); });
}

bool Pattern::initWithDef(PatternDef* def, World* world) {
    if (!initWithWorld(world)) return false;
    definition_ = def;
    // A null definition is accepted and gives a pattern without a set size, for which load() does
    // nothing.
    if (def) setContentSize(def->getSize());
    return true;
}

void Pattern::load() {
    if (!definition_) return;
    // This reference keeps the definition, and with it the arrays being walked, alive until the
    // loop ends, whatever the creation of objects sets off.
    RefPtr<PatternDef> def = definition_;
    for (const RefPtr<Ref>& item : *def->getGroups()) {
        const Dictionary* group = dynamic_cast<const Dictionary*>(item.get());
        if (!group) continue;
        const String* name = group->valueForKey("name");
        const std::string groupName = name ? name->text() : std::string();
        // The layer has to exist before its objects are loaded, since addChild puts a node
        // directly under the pattern when it finds no such group. A group without an "objects"
        // array still gets its layer.
        addGroupNode(groupName);
        const Array* objects = group->arrayForKey("objects");
        if (!objects) continue;
        for (const RefPtr<Ref>& entry : *objects) {
            if (Dictionary* d = dynamic_cast<Dictionary*>(entry.get())) loadAndAddGameObject(d, groupName);
        }
    }
}

std::string Pattern::detailText() const { return definition_ ? path::lastComponent(definition_->getFile()) : std::string(); }

PatternLayer* Pattern::addGroupNode(const std::string& name) {
    PatternLayer* layer = PatternLayer::patternLayerWithName(name);
    // The number of children so far serves as the z-order: in an empty pattern the first layer
    // gets 0 and the second 1.
    Node::addChild(layer, static_cast<int>(getChildrenCount()));
    // If the name is already in use, the new layer takes over the entry while the older one
    // remains a child; groupNamed then finds the newer.
    groups_->setObject(layer, name);
    return layer;
}

PatternLayer* Pattern::groupNamed(std::string_view name) const { return groups_->objectForKeyAs<PatternLayer>(name); }

void Pattern::addChild(Node* node, std::string_view group) {
    if (PatternLayer* layer = groupNamed(group)) {
        layer->addChild(node);
    } else {
        Node::addChild(node);
    }
}

void Pattern::addGameObject(GameObject* object, std::string_view group) {
    if (!object) return;
    RefPtr<GameObject> keep(object);
    // An object that already has a parent stays where it is and is only indexed; the group is
    // ignored for it.
    if (!object->getParent()) addChild(object, group);
    // An object whose type has a parent and a grandparent goes into three lists, so a query for
    // the grandparent type finds it without following any chain.
    for (const GameObjectDef* def = object->getDefinition(); def; def = def->getParent()) {
        Array* list = objectsByType_->arrayForKey(def->getType());
        if (!list) {
            list = Array::create();
            objectsByType_->setObject(list, def->getType());
        }
        list->addObject(object);
    }
}

GameObject* Pattern::loadAndAddGameObject(Dictionary* entry, std::string_view group) {
    GameObject* object = GameObjectCache::sharedInstance()->gameObjectWithDefinition(entry);
    if (object) addGameObject(object, group);
    return object;
}

void Pattern::removeGameObject(GameObject* object) {
    if (!object) return;
    // The lists and the layer may hold the last other references. Without this one the object
    // could be destroyed partway through, while the loop and the layer removal still need it.
    RefPtr<GameObject> keep(object);
    for (const GameObjectDef* def = object->getDefinition(); def; def = def->getParent()) {
        if (Array* list = objectsByType_->arrayForKey(def->getType())) list->removeObject(object);
    }
    if (PatternLayer* layer = groupNamed(kObjectsGroup)) layer->removeChild(object, true);
}

Array* Pattern::gameObjectsOfType(std::string_view type) const { return objectsByType_->arrayForKey(type); }

GameObject* Pattern::getNearestGameObjectTo(const GameObject* from, std::string_view type) const {
    const Array* candidates = gameObjectsOfType(type);
    if (!from || !candidates) return nullptr;
    const Vec2 origin = worldPositionOf(*from);
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (const RefPtr<Ref>& item : *candidates) {
        // The cast is unchecked: it relies on addGameObject, the one place in this class that
        // fills these lists, accepting nothing but GameObject pointers.
        GameObject* candidate = static_cast<GameObject*>(item.get());
        const float distance = origin.distance(worldPositionOf(*candidate));
        // The first candidate is accepted whatever bestDistance holds. After that the strict
        // comparison keeps the earlier of equals: for distances 5, 3 and 3 the second object is
        // returned.
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

void Pattern::sendEvent(std::string_view name) {
    // Handlers may add or remove nodes, so both loops go by index and read the child count again
    // at each step, where an iterator could become invalid. The RefPtr copies keep the current
    // layer and child alive during the call.
    for (size_t i = 0; i < getChildrenCount(); ++i) {
        RefPtr<Node> layer = getChildren()[i];
        for (size_t j = 0; j < layer->getChildrenCount(); ++j) {
            RefPtr<Node> child = layer->getChildren()[j];
            if (GameObject* object = dynamic_cast<GameObject*>(child.get())) object->sendEvent(name, true);
        }
    }
}

}  // namespace zl
