// Object definitions: the input is a definition file; it is merged along its "isa" chain (into
// the pack's definitions when it names one), an object of it is built in a running world, and
// a second of frames is played, so that its events, actions and "hasa" children all run.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scheduler.h"
#include "world/GameCamera.h"
#include "world/GameObject.h"
#include "world/GameObjectCache.h"
#include "world/GameobjectDefCache.h"
#include "world/ObjectHooks.h"
#include "world/Pattern.h"
#include "world/World.h"
#include "world/ZL2GameObjectCache.h"

namespace {

void resetEngine() {
    zl::ActionManager::shared().removeAllActions();
    zl::Scheduler::shared().unscheduleAll();
    zl::AutoreleasePool::shared().clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zl::ZL2GameObjectCache loaders;
    zl::fuzz::setUp();
    zl::fuzz::writeInput("fuzz-object.plist", data, size);
    // Every input is a new type to the cache: forget the last input's definitions.
    zl::GameobjectDefCache::sharedInstance()->removeAllDefinitions();
    zl::GameObjectCache::sharedInstance()->setupWithDelegate(&loaders);
    zl::ObjectHooks::shared().reset();
    {
        zl::RefPtr<zl::Node> root = zl::Node::create();
        root->onEnter();
        zl::RefPtr<zl::World> world = zl::World::create();
        world->initPhysicsWithGravity(zl::Vec2(0, -10), 32);
        root->addChild(world.get());
        // The camera follows this world, as it follows a run's: the targets an input's actions
        // give it go with the world, instead of piling up from input to input.
        zl::GameCamera::sharedInstance()->setupWithWorld(world.get());
        zl::RefPtr<zl::Pattern> pattern = zl::Pattern::patternWithWorld(world.get());
        world->addPattern(pattern.get());
        pattern->addGroupNode("objects");
        zl::Dictionary* entry = zl::Dictionary::create();
        entry->setString("fuzz-object", "type");
        entry->setString("100", "x");
        entry->setString("100", "y");
        pattern->loadAndAddGameObject(entry, "objects");
        for (int frame = 0; frame < 60; ++frame) {
            zl::Scheduler::shared().update(1.0f / 60);
            zl::AutoreleasePool::shared().clear();
        }
        root->removeAllChildren();
        root->onExit();
    }
    zl::GameObjectCache::sharedInstance()->setupWithDelegate(nullptr);
    zl::ObjectHooks::shared().reset();
    resetEngine();
    zl::fuzz::endInput();
    return 0;
}
