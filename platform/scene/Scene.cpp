/*
 * Makes an autoreleased root node that pivots on its centre; init copies the window size once,
 * without following later changes.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/SceneManager.h"

namespace zl {

Scene* Scene::create() {
    return createAutoreleased<Scene>([](Scene& scene) { return scene.init(); });
}

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Scene::init() {
    setContentSize(SceneManager::shared().getWinSize());
    return true;
}

}  // namespace zl
