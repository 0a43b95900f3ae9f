#include "app/QLBScene.h"

#include "platform/events/NotificationHub.h"
#include "platform/media/TextureStore.h"

namespace zl {

namespace {
QLBScene::EnterHook& perGameReset() {
    static QLBScene::EnterHook hook;
    return hook;
}
}  // namespace

QLBScene* QLBScene::create() {
    return createAutoreleased<QLBScene>([](QLBScene& scene) { return scene.init(); });
}

bool QLBScene::init() { return Scene::init(); }

void QLBScene::onEnter() {
    Scene::onEnter();
    if (perGameReset()) perGameReset()();
}

void QLBScene::onEnterTransitionDidFinish() { Scene::onEnterTransitionDidFinish(); }

void QLBScene::onExit() {
    // Subclasses register with `this` as they see it; that is this base or, when a subclass
    // puts another base first, the whole object. Both are removed.
    NotificationHub& hub = NotificationHub::shared();
    hub.removeAllObservers(this);
    hub.removeAllObservers(dynamic_cast<const void*>(this));
    TextureStore::shared().removeUnusedTextures();
    Scene::onExit();
}

void QLBScene::onExitTransitionDidStart() { Scene::onExitTransitionDidStart(); }

void QLBScene::setPerGameResetHook(EnterHook hook) { perGameReset() = std::move(hook); }

}  // namespace zl
