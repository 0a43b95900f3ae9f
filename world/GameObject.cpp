// GameObject: creation, initialisation, the per-frame update, health and death, targets and
// structure queries. Body and geometry: GameObjectBody.cpp; events and contacts:
// GameObjectEvents.cpp.
#include "world/GameObject.h"

#include <box2d/b2_shape.h>

#include <algorithm>
#include <set>
#include <vector>

#include "gui/NodeGeometry.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/Prefetch.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/render/ParticleListCache.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/Animation.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/InstantActions.h"
#include "world/ClimberArt.h"
#include "world/GameObjectCache.h"
#include "world/GameObjectDef.h"
#include "world/GameObjectEventTable.h"
#include "world/GameobjectDefCache.h"
#include "world/NodeVariables.h"
#include "world/ObjectHooks.h"
#include "world/Particle.h"
#include "world/Pattern.h"
#include "world/PatternLayer.h"
#include "world/Sprite.h"
#include "world/TextOperations.h"
#include "world/World.h"

namespace zl {

namespace {

long long gNextTraceId = 1;

constexpr char kHealth[] = "health";

// Null stands both for a missing value and for one that is not text, so callers need a single
// check.
const String* textOf(const Ref* value) { return dynamic_cast<const String*>(value); }

}  // namespace

// --- Creation -----------------------------------------------------------------------------------

GameObject::GameObject() : traceId_(gNextTraceId++) {}

GameObject::~GameObject() {
    // Removed without clean-up and then freed: the body must not outlive its object.
    destroyBody();
}

GameObject* GameObject::gameObjectWithDefinition(Dictionary* entry) {
    return createAutoreleased<GameObject>([&](GameObject& o) { return o.initWithDefinition(entry); });
}

bool GameObject::initWithDefinition(Dictionary* entry) {
    if (!entry || !Node::init()) return false;
    type_ = entry->valueForKey("type")->text();
    // Only type_ is renamed: the entry keeps its own "type", so getAttribute("type") still returns
    // the original name while the definition lookup uses the new one.
    if (type_ == "powerup-end-boost") type_ = "random-all";
    forgetFrameEventLists();
    entry_ = entry;
    definition_ = GameobjectDefCache::sharedInstance()->objectDefForType(type_);
    return true;
}

Ref* GameObject::getAttribute(std::string_view key) const {
    if (entry_) {
        if (Ref* value = entry_->objectForKey(key)) return value;
    }
    return definition_ ? definition_->objectForKey(key) : nullptr;
}

// Searches in the same order as getAttribute(), entry first, so both agree on which value wins. It
// returns the dictionary rather than the value so that callers can use its typed reads.
const Dictionary* GameObject::attributeSource(std::string_view key) const {
    if (entry_ && entry_->containsKey(key)) return entry_.get();
    const Dictionary* composite = definition_ ? definition_->getCompositeDictionary() : nullptr;
    return composite && composite->containsKey(key) ? composite : nullptr;
}

// --- Entering and initialisation -----------------------------------------------------------------

void GameObject::findWorldAndPattern() {
    World* world = nullptr;
    Pattern* pattern = nullptr;
    // Climbs to the root and keeps the nearest ancestor of each kind. One that is not found ends
    // as null, which also clears a reference left from an earlier parent.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (!world) world = dynamic_cast<World*>(n);
        if (!pattern) pattern = dynamic_cast<Pattern*>(n);
    }
    world_ = world;
    pattern_ = pattern;
    if (world) ptm_ = world->getPtmRatio();
}

void GameObject::onEnter() {
    // Repeated on each enter, as the parent may have changed, and done before initGameObject() so
    // that what is built there sees the current world, pattern and ratio.
    findWorldAndPattern();
    Node::onEnter();
    if (!initialised_) {
        initialised_ = true;  // first: an initialisation that re-enters must not run twice
        initGameObject();
    }
    // Comes after the initialisation, so "onSpawn" has been sent before the first update. onExit()
    // undoes it, which makes each enter schedule anew.
    scheduleUpdateWithPriority(0, &GameObject::prefetchUpdate);
}

void GameObject::onExit() {
    // Leaving the scene only stops the updates here. The body, the variables and initialised_
    // stay, so entering again does not build the object twice; cleanup() does the tearing down.
    unscheduleUpdate();
    Node::onExit();
}

void GameObject::initGameObject() {
    // Set before the definition's keys are copied below, so a "collisionsEnabled" key there
    // replaces this default.
    NodeVariables::setVariableText(*this, "true", "collisionsEnabled");
    physics_ = dynamic_cast<Dictionary*>(getAttribute("physics"));
    animationDefs_ = dynamic_cast<Dictionary*>(getAttribute("animations"));

    // Reads from whichever dictionary wins for the key; a key found in neither gives 0.
    auto number = [this](std::string_view key) {
        const Dictionary* from = attributeSource(key);
        return from ? from->floatForKey(key) : 0.0f;
    };
    startPosition_ = Vec2(number("x"), number("y"));
    if (getAttribute("rotation")) startRotation_ = number("rotation");
    if (getAttribute("z")) startZOrder_ = static_cast<int>(number("z"));  // hasa children write "1.000000"

    // The cached tick lists point into the event table, so they have to be forgotten whenever it
    // is emptied.
    eventTable_.clear();
    forgetFrameEventLists();
    facing_ = Vec2();

    // Every definition key becomes a variable, with the instance entry's value where it has one.
    if (Dictionary* composite = definition_->getCompositeDictionary()) {
        // The loop runs over the definition's keys only: a key that stands in the instance entry
        // alone gets no variable here, though getAttribute() still finds it.
        for (const auto& entry : *composite) NodeVariables::setVariable(*this, getAttribute(entry.first), entry.first);
    }

    if (Dictionary* node = dynamic_cast<Dictionary*>(getAttribute("node"))) {
        visualNode_ = nodeForDef(node);
        if (visualNode_) addChild(visualNode_.get());
    }
    // The body has to exist before the start position and rotation are set below, since with a
    // body those are the body's own.
    if (physics_) createBody();
    if (animationDefs_) buildAnimations();

    const String* health = textOf(NodeVariables::variableForKey(*this, kHealth));
    // Exemption is decided once, from the starting value. Without "health", or with "0", the
    // object is exempt until kill(); with "3" it is mortal; with "-1" it is mortal and already
    // dead at its first update.
    cannotDie_ = !health || health->intValue() == 0;
    actionCounter_ = 0;

    bindEvents();

    if (const Dictionary* from = attributeSource("flip_horizontal")) setFlipX(from->boolForKey("flip_horizontal"));
    if (const Dictionary* from = attributeSource("flip_vertical")) setFlipY(from->boolForKey("flip_vertical"));
    // Runs before the "hasa" children exist. Each of them makes this call in its own
    // initialisation, when the flips of its ancestors are already settled.
    updateBodyFlip();

    setPosition(startPosition_);
    setRotation(startRotation_);
    // Replaces the z order given when the object was added, such as the child count
    // addChildWithDef() passes, with the "z" attribute, or 0 when there is none.
    if (Node* parent = getParent()) parent->reorderChild(this, startZOrder_);

    // Children initialise inside this call, so their "onSpawn" goes out before the parent's, and
    // the parent's "onSpawn" actions find them in place.
    addHasaChildren();
    sendEvent(event::onSpawn);
}

Node* GameObject::nodeForDef(Dictionary* node) {
    const String* type = node->valueForKey("type");
    if (type->text() == "Sprite") return Sprite::nodeWithGameObject(this);
    if (type->text() == "Particle") return Particle::nodeWithGameObject(this);
    // An unknown type is not fatal: the object goes on without a visual node, and update() then
    // skips the on-screen test.
    log("Object of type %s could not load node of type: %s", type_.c_str(), type->getCString());
    return nullptr;
}

AtlasParticleSystem* GameObject::particleWithFile(const std::string& file) {
    ParticleListCache& lists = ParticleListCache::shared();
    std::string path = ObjectHooks::shared().pathForParticleFile(file);
    Dictionary* list = lists.listAt(path);
    if (!list) {
        path = Particle::payloadPath(file);
        list = lists.listAt(path);
        if (!list) {
            // Once per file: every object of the type asks again.
            static std::set<std::string> reported;
            // The order of the two tests matters: a file that exists but gave no list is neither
            // logged nor entered in the set.
            if (!FileSystem::shared().isFileExist(path) && reported.insert(file).second)
                log("Particle file %s was asked for but there is no such file", file.c_str());
            return nullptr;
        }
    }
    // Pictures the list names are looked for beside it.
    const std::string base = path::deletingLastComponent(TextOperations::deleteWhiteSpaceAndNewlineCharacter(path));
    AtlasParticleSystem* system = AtlasParticleSystem::createWithDictionary(list, base, path);
    if (system) system->setScale(0.5f);
    return system;
}

// Turns each animation block into an action ready to run, stored under its name. Blocks without a
// usable frame or a positive "fps" are left out, so a lookup by name can come back empty.
void GameObject::buildAnimations() {
    animations_ = Dictionary::create();
    FrameAtlasStore& atlas = FrameAtlasStore::shared();
    for (const auto& [name, value] : *animationDefs_) {
        const Dictionary* def = dynamic_cast<const Dictionary*>(value.get());
        if (!def) continue;
        std::vector<SpriteFrame*> frames;
        if (const Array* names = def->arrayForKey("frames")) {
            for (size_t i = 0; i < names->count(); ++i) {
                const String* frameName = names->stringAtIndex(i);
                if (SpriteFrame* frame = atlas.findSpriteFrame(ClimberArt::frameFor(frameName->text()))) {
                    frames.push_back(frame);
                } else {
                    // A missing frame is dropped and the others still play, which makes the
                    // animation shorter by one delay.
                    log("Object of type %s could not load animation frame: %s", type_.c_str(), frameName->getCString());
                }
            }
        }
        if (frames.empty()) continue;
        const float fps = def->floatForKey("fps");
        // Written as a negation so that NaN is refused along with 0 and negative values; the
        // division below needs a positive rate.
        if (!(fps > 0)) {
            log("Object of type %s: animation %s has no positive \"fps\"; it is left out", type_.c_str(), name.c_str());
            continue;
        }
        const float delay = 1.0f / fps;
        // The flip is the first step of the sequence, so each run, and each round of a loop, sets
        // the mirroring this animation wants whatever the previous one left.
        std::vector<FiniteTimeAction*> steps{FlipX::create(def->boolForKey("flipx")),
                                             Animate::create(Animation::createWithSpriteFrames(frames, delay))};
        if (def->boolForKey("ping-pong")) {
            // The reversed run repeats the end frames: A B C plays as A B C C B A, which at 10 fps
            // takes 0.6 seconds instead of 0.3.
            std::vector<SpriteFrame*> reversed(frames.rbegin(), frames.rend());
            steps.push_back(Animate::create(Animation::createWithSpriteFrames(reversed, delay)));
        }
        ActionInterval* animation = Sequence::create(steps);
        if (def->boolForKey("loop")) {
            animations_->setObject(RepeatForever::create(animation), name);
        } else {
            animations_->setObject(animation, name);
        }
    }
}

namespace {

// The types whose "hasa" children are being built, outermost first. Children initialise at
// once, inside their parent's initialisation, so a type reached again would recurse for ever.
std::vector<std::string>& hasaChain() {
    static std::vector<std::string> chain;
    return chain;
}

// "a -> b -> a": the chain from the first appearance of `type`, then `type`.
std::string describeHasaLoop(const std::string& type) {
    const auto& chain = hasaChain();
    std::string text;
    for (auto it = std::find(chain.begin(), chain.end(), type); it != chain.end(); ++it) text += *it + " -> ";
    return text + type;
}

}  // namespace

void GameObject::addHasaChildren() {
    const Array* hasa = dynamic_cast<const Array*>(getAttribute("hasa"));
    if (!hasa) return;
    std::vector<std::string>& chain = hasaChain();
    chain.push_back(type_);
    // Takes the type off the chain on every way out. A type left behind would make later objects
    // of that type look like loops.
    struct Pop {
        std::vector<std::string>& chain;
        ~Pop() { chain.pop_back(); }
    } pop{chain};
    for (const RefPtr<Ref>& item : *hasa) {
        const Dictionary* child = dynamic_cast<const Dictionary*>(item.get());
        if (!child) continue;
        const std::string childType = child->valueForKey("type")->text();
        // Only types still under construction count. Two "b" children under one "a" are fine,
        // because the first "b" has left the chain before the second is tested; an "a" inside that
        // "b" is skipped.
        if (std::find(chain.begin(), chain.end(), childType) != chain.end()) {
            // Once per loop: every object of the type meets it again.
            static std::set<std::string> reported;
            const std::string loop = describeHasaLoop(childType);
            if (reported.insert(loop).second)
                log("Object of type %s: hasa loops back (%s); the child is left out", type_.c_str(), loop.c_str());
            continue;
        }
        const Dictionary* position = child->dictionaryForKey("position");
        const float x = position ? position->floatForKey("x") : 0.0f;
        const float y = position ? position->floatForKey("y") : 0.0f;
        // The child gets a fresh, flat entry with just type, x, y and z; other keys of the "hasa"
        // block are not passed on. Numbers are written as text, so 12.5 becomes "12.500000".
        Dictionary* entry = Dictionary::create();
        entry->setObject(child->objectForKey("type"), "type");
        entry->setString(formatString("%f", x), "x");
        entry->setString(formatString("%f", y), "y");
        entry->setString(formatString("%f", child->floatForKey("z")), "z");
        addChildWithDef(entry);
    }
}

GameObject* GameObject::addChildWithDef(Dictionary* entry) {
    GameObject* child = GameObjectCache::sharedInstance()->gameObjectWithDefinition(entry);
    // An object that already has a parent is returned as it is and not added again. If this object
    // is running, the child initialises inside addChild(), before the caller gets the pointer.
    if (child && !child->getParent()) addChild(child, static_cast<int>(getChildrenCount()));
    return child;
}

// --- Per-frame update --------------------------------------------------------------------------

void GameObject::update(float dt) {
    // Death takes two updates. The first sends "onDie", to descendants before the object itself,
    // and sets dying_; the second removes the object. Neither reaches the sync or the tick events
    // below.
    if (dead()) {
        if (dying_) {
            // Announced last frame: leave the pattern and the scene. Clean-up destroys the body.
            if (Pattern* pattern = getPattern()) pattern->removeGameObject(this);
            // This may release the last reference to the object, so the pattern is told first and
            // nothing touches a member afterwards.
            removeFromParentAndCleanup(true);
            return;
        }
        sendEvent(event::onDie, true);
        dying_ = true;
        return;
    }
    // Synced before the on-screen test, which would otherwise judge the place the body has left.
    if (body_) syncNodeWithBody();
    if (visualNode_) {
        // The node's visible flag doubles as the memory of the last result, so the two drawing
        // events go out only on a change. Each is sent before the flag is switched.
        const bool onScreen = ObjectHooks::shared().isOnCamera(NodeGeometry::worldRect(*visualNode_));
        if (onScreen && !visualNode_->isVisible()) {
            sendEvent(event::onBeginDrawing);
            visualNode_->setVisible(true);
        } else if (!onScreen && visualNode_->isVisible()) {
            sendEvent(event::onEndDrawing);
            visualNode_->setVisible(false);
        }
    }
    sendEvent(event::onTick);
    // Late only with respect to this object: its own "onTick" has been sent, but objects updated
    // after it have not ticked yet.
    sendEvent(event::onTickLate);
}

// Each stage follows only pointers that an earlier stage has asked for: stage 0 uses nothing but
// the address, stage 1 reads the members, and later stages read the tick list. Reading ahead of
// that order would cause the very wait the hints are there to avoid.
void GameObject::prefetchUpdate(const void* target, int stage) {
    // The cast back goes through Ref because a void pointer must return to the type it was made
    // from, so the caller has to pass a Ref pointer.
    const auto* object = static_cast<const GameObject*>(static_cast<const Ref*>(target));
    if (stage == 0) {
        // The object itself, as far as its type name: its event lists, its body and its flags.
        const char* begin = reinterpret_cast<const char*>(object);
        // The range ends with type_, so it depends on the declaration order in the class: a member
        // declared after type_ is not covered.
        const char* end = reinterpret_cast<const char*>(&object->type_) + sizeof(object->type_);
        prefetchBytes(begin, static_cast<size_t>(end - begin));
        return;
    }
    // The cached pointer may be stale while frameListsKnown_ is false, and a later stage reads
    // through it, so it then counts as null.
    const EventActions* tick = object->frameListsKnown_ ? object->tickList_ : nullptr;
    if (stage == 1) {
        // What the object points at: its body (which the update syncs the node with), its
        // "onTick" list and its entry in the action manager.
        if (object->body_) prefetchBytes(object->body_, 2 * kCacheLineBytes);
        if (tick) __builtin_prefetch(tick);
    } else if (tick) {
        // The "onTick" actions the update wakes.
        prefetchBytes(tick->actions.data(), tick->actions.size() * sizeof(BoundAction));
    }
    ActionManager::prefetchTarget(object, stage);
}

void GameObject::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (body_) syncNodeWithBody();
    Node::visit(renderer, parentTransform);
}

// --- Health and life ---------------------------------------------------------------------------

void GameObject::kill() {
    // Sends no event itself; "onDie" follows from update(). Clearing the exemption is what lets an
    // object without health die.
    NodeVariables::setVariableText(*this, "0", kHealth);
    cannotDie_ = false;
}

bool GameObject::dead() const {
    return !cannotDie_ && NodeVariables::intForKey(*this, kHealth) < 1;
}

void GameObject::modifyHealth(int delta) {
    const int health = delta + NodeVariables::intForKey(*this, kHealth);
    // Stored before the event goes out, so the bound actions see the new health. Nothing is
    // clamped: 3 with a delta of -5 is stored as "-2". A delta of 0 sends no event.
    NodeVariables::setVariableText(*this, formatString("%d", health), kHealth);
    if (delta < 0) {
        sendEvent(event::onDamaged);
    } else if (delta > 0) {
        sendEvent(event::onHealed);
    }
}

// --- Targets -----------------------------------------------------------------------------------

void GameObject::acquireTarget(GameObject* object) {
    // Replaces an earlier target without sending "onTargetLost" for it.
    target_ = object;
    sendEvent(event::onTargetAcquired);
}

void GameObject::loseTarget() {
    // Cleared first, so getTarget() is already null while the "onTargetLost" actions are started.
    target_.reset();
    sendEvent(event::onTargetLost);
}

void GameObject::stopTargettingDeadTargets() {
    GameObject* target = getTarget();
    // Covers only a target that still exists; one already freed reads as null and sends no event
    // here.
    if (target && target->dead()) loseTarget();
}

// --- Structure and queries ---------------------------------------------------------------------

const std::string* GameObject::group() const {
    for (const Node* n = getParent(); n; n = n->getParent()) {
        // The pointer leads to the layer's own name, so it must not be kept beyond the life of the
        // layer.
        if (const PatternLayer* layer = dynamic_cast<const PatternLayer*>(n)) return &layer->getName();
    }
    return nullptr;
}

bool GameObject::isTypeOfGameObject(std::string_view type) const {
    return definition_ && definition_->isOfType(type);
}

// Looks at this object's list only, never at the other's. A listed type also matches objects whose
// definition descends from it. With an empty list even a null `other` gives true.
bool GameObject::canCollideWith(const GameObject* other) const {
    if (collideWith_.empty()) return true;
    if (!other) return false;
    for (const std::string& type : collideWith_) {
        if (other->isTypeOfGameObject(type)) return true;
    }
    return false;
}

void GameObject::addCollideWith(const std::string& type) {
    for (const std::string& listed : collideWith_) {
        if (listed == type) return;
    }
    // The first type added turns the object from colliding with everything into colliding with
    // listed types only.
    collideWith_.push_back(type);
}

// --- Clean-up ----------------------------------------------------------------------------------

void GameObject::cleanup() {
    target_.reset();
    spawner_.reset();
    // Done here and not left to the destructor, because other references may keep a removed object
    // alive for longer, and its body should not stay in the physics world meanwhile.
    destroyBody();
    collideWith_.clear();
    animations_.reset();
    removeAllActions();
    shape_.reset();
    physics_.reset();
    vertices_.reset();
    Node::cleanup();
}

}  // namespace zl
