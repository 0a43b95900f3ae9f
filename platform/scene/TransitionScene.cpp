#include "platform/scene/TransitionScene.h"

#include "platform/base/Log.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/SceneManager.h"

namespace zl {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return createAutoreleased<TransitionScene>([&](TransitionScene& t) { return t.initWithDuration(duration, scene); });
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    Scene* running = SceneManager::shared().getRunningScene();
    if (running == scene) {
        log("TransitionScene: the incoming scene is the one running");
        return false;
    }
    duration_ = duration;
    inScene_ = scene;
    // Nothing running yet (a transition into the first scene): fade from an empty scene.
    outScene_ = running ? running : Scene::create();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Turned off here rather than when created, so that a transition made but never run
    // cannot leave touches off for good.
    TouchDispatcher::shared().setDispatchEvents(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    TouchDispatcher::shared().setDispatchEvents(true);
    if (outScene_->isRunning()) outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (sendCleanupToScene_) outScene_->cleanup();
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& transform) {
    outScene_->visit(renderer, transform);
    inScene_->visit(renderer, transform);
}

void TransitionScene::prepareToDraw() {
    outScene_->prepareVisibleTree();
    inScene_->prepareVisibleTree();
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::finish() {
    for (Scene* scene : {inScene_.get(), outScene_.get()}) {
        scene->setPosition(Vec2());
        scene->setScale(1);
        scene->setRotation(0);
    }
    hideOutShowIn();
    schedule(&TransitionScene::setNewScene, 0);
}

void TransitionScene::setNewScene(float dt) {
    unschedule(&TransitionScene::setNewScene);
    SceneManager& manager = SceneManager::shared();
    // Whether the outgoing scene is cleaned up is decided by the change that brought the
    // transition in (replace: yes; push: no), not by the replace below.
    sendCleanupToScene_ = manager.isSendCleanupToScene();
    manager.replaceScene(inScene_.get());
    outScene_->setVisible(true);  // it may be shown again (popped back to)
}

}  // namespace zl
