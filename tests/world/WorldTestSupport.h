// Shared by the object and scripting tests: building content values inline, a recording test
// action, and a fixture with a running world, one pattern with an "objects" group, and
// definitions written to a throw-away content directory.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/KeyValueStore.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/Texture.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/Scheduler.h"
#include "scripting/ActionCatalogue.h"
#include "tests/support/TestSupport.h"
#include "world/GameObject.h"
#include "world/GameObjectAction.h"
#include "world/GameObjectCache.h"
#include "world/NodeVariables.h"
#include "world/GameobjectDefCache.h"
#include "world/ObjectHooks.h"
#include "world/Pattern.h"
#include "world/PatternLayer.h"
#include "world/World.h"
#include "world/ZL2GameObjectCache.h"

namespace zl::test {

// --- Content values ------------------------------------------------------------------------

inline String* S(const std::string& text) { return String::create(text); }

using KeyValue = std::pair<std::string, Ref*>;

/// A new autoreleased Dictionary with the entries in order.
inline Dictionary* D(std::initializer_list<KeyValue> entries) {
    Dictionary* d = Dictionary::create();
    for (const auto& [key, value] : entries) d->setObject(value, key);
    return d;
}

/// A new autoreleased Array.
inline Array* A(std::initializer_list<Ref*> items) {
    Array* a = Array::create();
    for (Ref* item : items) a->addObject(item);
    return a;
}

/// { "action": name, more... }
inline Dictionary* act(const std::string& name, std::initializer_list<KeyValue> more = {}) {
    Dictionary* d = D(more);
    Dictionary* out = D({{"action", S(name)}});
    for (const auto& [key, value] : *d) out->setObject(value.get(), key);
    return out;
}

/// { "action": "Record", "label": label }
inline Dictionary* record(const std::string& label) { return act("Record", {{"label", S(label)}}); }

// --- Recording action ----------------------------------------------------------------------

/// The lines Record actions wrote, in order.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

/// A test action: when its event starts it, it writes "<object type>:<label>" to the journal
/// (the moment of the sending). With "run" set it also writes "<object type>:<label>!" when
/// the action manager steps it (the moment it does its work).
class Record : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(Record)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override {
        GameObjectActionInstant::initWithDef(definition, def);
        label_ = definition->valueForKey("label")->text();
        logRun_ = definition->valueForKey("run")->boolValue();
        return true;
    }
    void startWithTarget(Node* target) override {
        GameObjectActionInstant::startWithTarget(target);
        if (GameObject* o = getGameObject()) journal().push_back(o->getType() + ":" + label_);
    }
    void update(float) override {
        GameObject* o = getGameObject();
        if (o && logRun_) journal().push_back(o->getType() + ":" + label_ + "!");
    }

private:
    std::string label_;
    bool logRun_ = false;
};

/// An interval test action that counts its steps (key "duration").
class CountSteps : public GameObjectActionInterval {
public:
    ZL_ACTION_CLASS(CountSteps)
    void update(float t) override {
        ++steps;
        lastT = t;
    }
    int steps = 0;
    float lastT = -1;
};

// --- Contacts and pictures ---------------------------------------------------------------------

/// Tells the two objects of each contact about it, as the world's listener does.
class ObjectContacts : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        GameObject* a = GameObject::fromBody(contact->GetFixtureA()->GetBody());
        GameObject* b = GameObject::fromBody(contact->GetFixtureB()->GetBody());
        if (a) a->beginContact(contact, b);
        if (b) b->beginContact(contact, a);
    }
    void EndContact(b2Contact* contact) override {
        GameObject* a = GameObject::fromBody(contact->GetFixtureA()->GetBody());
        GameObject* b = GameObject::fromBody(contact->GetFixtureB()->GetBody());
        if (a) a->endContact(contact, b);
        if (b) b->endContact(contact, a);
    }
};

/// A blank `width` x `height` picture (content scale 1).
inline Texture* blankTexture(int width, int height, const std::string& path = "") {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    return Texture::createWithSurface(surface, path, 1);  // autoreleased
}

/// Puts a blank frame called `name` into the FrameAtlasStore.
inline void addBlankFrame(const std::string& name, int width, int height) {
    FrameAtlasStore::shared().addSpriteFrame(SpriteFrame::createWithTexture(blankTexture(width, height)), name);
}

// --- Fixture -----------------------------------------------------------------------------------

/// A running world (gravity (0, -10), 32 points per metre) with one pattern whose "objects"
/// group takes the objects, and a content directory the test writes definitions into.
class ObjectWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        FileSystem::shared().setSearchPaths({content.path()});
        FileSystem::shared().setWritablePath(saves.path());
        KeyValueStore::shared().setFilePath(saves.path() + "UserDefault.plist");
        GameobjectDefCache::sharedInstance()->removeAllDefinitions();
        ObjectHooks::shared().reset();
        registerBehaviourActions();
        Record::registerClass();
        CountSteps::registerClass();
        GameObjectCache::sharedInstance()->setupWithDelegate(&loaders_);
        journal().clear();

        root = Node::create();
        root->onEnter();
        world = World::create();
        world->initPhysicsWithGravity(Vec2(0, -10), 32);
        root->addChild(world.get());
        pattern = Pattern::patternWithWorld(world.get());
        world->addPattern(pattern.get());
        pattern->addGroupNode("objects");
    }

    void TearDown() override {
        if (root) {
            root->removeAllChildren();
            root->onExit();
        }
        pattern.reset();
        world.reset();
        root.reset();
        GameObjectCache::sharedInstance()->setupWithDelegate(nullptr);
        ObjectHooks::shared().reset();
        resetEngine();
    }

    static void resetEngine() {
        ActionManager::shared().removeAllActions();
        Scheduler::shared().unscheduleAll();
        drainAutoreleasePool();
    }

    /// Writes the definition of `type` ("<type>.plist").
    void define(const std::string& type, Dictionary* definition) {
        ASSERT_TRUE(definition->writeToFile(content.path() + type + ".plist"));
    }

    /// Creates an object from `entry` in the pattern's "objects" group (it initialises at once).
    GameObject* spawn(Dictionary* entry) { return pattern->loadAndAddGameObject(entry, "objects"); }
    GameObject* spawn(const std::string& type, float x = 0, float y = 0) {
        return spawn(D({{"type", S(type)}, {"x", S(std::to_string(x))}, {"y", S(std::to_string(y))}}));
    }

    /// Runs whole frames of the engine (actions, updates, the physics step).
    static void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) {
            Scheduler::shared().update(dt);
            drainAutoreleasePool();
        }
    }

    /// The text of a variable of `node`, or "(null)".
    static std::string var(const Node& node, const std::string& name) {
        const String* v = dynamic_cast<const String*>(NodeVariables::variableForKey(node, name));
        return v ? v->text() : "(null)";
    }

    static std::vector<std::string> takeJournal() {
        std::vector<std::string> lines;
        lines.swap(journal());
        return lines;
    }

    TempDir content, saves;
    RefPtr<Node> root;
    RefPtr<World> world;
    RefPtr<Pattern> pattern;

private:
    ZL2GameObjectCache loaders_;
};

}  // namespace zl::test
