// SceneManager: the stack, the pending change, and the frame.
#include "platform/scene/SceneManager.h"

#include <cxxabi.h>  // the trace names a scene by its class

#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/base/Trace.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/TransitionScene.h"

namespace zl {

SceneManager& SceneManager::shared() {
    static SceneManager* manager = new SceneManager();
    return *manager;
}

// --- Scenes ----------------------------------------------------------------------------------

void SceneManager::runWithScene(Scene* scene) {
    if (!scene) {
        log("SceneManager: runWithScene without a scene");
        return;
    }
    // The stack is tested, not the running scene, so a second call is refused even before the
    // first scene has entered.
    if (!stack_.empty()) {
        log("SceneManager: runWithScene while a scene is running; use replaceScene");
        return;
    }
    ended_ = false;
    pushScene(scene);
    // Has to follow pushScene, which has just written "push" here.
    pendingChange_ = "replace";  // the first scene replaces nothing, as a replace on no scene
    startAnimation();
}

// Only the stack and the request change here; setNextScene does the switch. The last request of a
// frame wins: pushing A and then B leaves both on the stack, but only B enters.
void SceneManager::pushScene(Scene* scene) {
    if (!scene) {
        log("SceneManager: pushScene without a scene");
        return;
    }
    ended_ = false;
    sendCleanupToScene_ = false;
    stack_.emplace_back(scene);
    nextScene_ = scene;
    pendingChange_ = "push";
}

void SceneManager::popScene() {
    if (stack_.empty()) {
        log("SceneManager: popScene with no scene");
        return;
    }
    stack_.pop_back();
    // The last scene, if it was running, is still held by runningScene_ until the next mainLoop
    // takes it down.
    if (stack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = stack_.back();
    pendingChange_ = "pop";
}

void SceneManager::removeSceneFromStack(Scene* scene) {
    if (!scene || stack_.empty() || stack_.back().get() == scene) return;
    for (auto it = stack_.begin(); it != stack_.end(); ++it) {
        if (it->get() != scene) continue;
        RefPtr<Scene> removed = *it;
        stack_.erase(it);
        removed->cleanup();
        return;
    }
}

void SceneManager::popToSceneStackLevel(size_t level) {
    if (level == 0) {
        end();
        return;
    }
    if (level >= stack_.size()) return;
    // Unlike popScene, this lets scenes leave at once: with four on the stack and level 2, the
    // fourth and then the third are popped and cleaned up, and the second becomes next.
    while (stack_.size() > level) {
        RefPtr<Scene> current = stack_.back();
        stack_.pop_back();
        if (current->isRunning()) {
            current->onExitTransitionDidStart();
            current->onExit();
        }
        current->cleanup();
    }
    nextScene_ = stack_.back();
    // The popped scenes were cleaned up in the loop, so setNextScene must not do it again.
    sendCleanupToScene_ = false;
    pendingChange_ = "pop";
}

void SceneManager::replaceScene(Scene* scene) {
    if (!scene) {
        log("SceneManager: replaceScene without a scene");
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    sendCleanupToScene_ = true;
    stack_.back() = scene;
    nextScene_ = scene;
    pendingChange_ = "replace";
}

void SceneManager::end() { endRequested_ = true; }

void SceneManager::setNextScene() {
    // Emptied before any scene is called, so that a change asked for in onExit or onEnter is kept
    // as the request for the next frame.
    RefPtr<Scene> next = std::move(nextScene_);
    nextScene_ = nullptr;
    if (next == runningScene_) return;  // e.g. a push and a pop in one frame: nothing changes
    const bool runningIsTransition = dynamic_cast<TransitionScene*>(runningScene_.get()) != nullptr;
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    // A transition coming in keeps the current scene running: it exits it itself.
    RefPtr<Scene> leaving = runningScene_;
    if (!nextIsTransition && leaving) {
        if (leaving->isRunning()) {  // a scene popped to a level has left already
            leaving->onExitTransitionDidStart();
            leaving->onExit();
        }
        if (sendCleanupToScene_) leaving->cleanup();
    }
    // A transition later replaces itself by a request of its own, which overwrites pendingChange_.
    // Keeping its change here lets a pushed fade be recorded as "push" when its scene takes over.
    if (nextIsTransition) transitionChange_ = pendingChange_;
    const char* change = runningIsTransition ? transitionChange_ : pendingChange_;
    runningScene_ = next;
    if (runningScene_ && !nextIsTransition && Trace::shared().isOpen()) {
        Trace::shared().record("scene", {{"name", sceneClassName(*runningScene_)}, {"change", std::string(change)}});
    }
    // A transition going out has entered its incoming scene itself.
    if (!runningIsTransition && runningScene_) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

std::string SceneManager::sceneClassName(const Scene& scene) {
    const char* mangled = typeid(scene).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    const size_t colons = name.rfind("::");
    // For "zl::MainMenuScene" the last colons are at 2, so the name is cut from 4:
    // "MainMenuScene".
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void SceneManager::takeDown() {
    if (runningScene_) {
        RefPtr<Scene> leaving = runningScene_;
        if (leaving->isRunning()) {
            leaving->onExitTransitionDidStart();
            leaving->onExit();
        }
        leaving->cleanup();
    }
    // Covered scenes have left already; their timers and actions still need to go.
    std::vector<RefPtr<Scene>> stack = std::move(stack_);
    // Emptied first, so code called during the clean-up sees no scenes on the stack.
    stack_.clear();
    for (const RefPtr<Scene>& scene : stack)
        if (scene != runningScene_) scene->cleanup();
    // Cleared only after the loop, which compares against it to avoid cleaning the running scene
    // twice.
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    if (RefPtr<Node> overlay = std::move(notificationNode_)) {
        notificationNode_ = nullptr;
        if (overlay->isRunning()) overlay->onExit();
        overlay->cleanup();
    }
    paused_ = false;
    // Cleared last, so an end() called while scenes leave does not end the next run.
    endRequested_ = false;
}

// --- Frames ----------------------------------------------------------------------------------

void SceneManager::setAnimationInterval(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) animationInterval_ = seconds;
}

void SceneManager::mainLoop(float dt) {
    // Tested before animating_, so a stopped loop can still end. This call counts no frame and
    // does not advance the clock.
    if (endRequested_) {
        takeDown();
        ended_ = true;
        AutoreleasePool::shared().clear();
        return;
    }
    if (!animating_) return;
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;

    MainThreadQueue::shared().drain();
    // Only the updates see the zero step; the clock below still advances by the full dt.
    deltaTime_ = nextDeltaTimeZero_ ? 0 : dt;
    nextDeltaTimeZero_ = false;
    if (!paused_) Scheduler::shared().update(deltaTime_);
    // Runs while paused too, so a scene can change then. A request made by the updates above is
    // carried out in this same call.
    if (nextScene_) setNextScene();
    // Touches and updates meet the children in drawing order, and placed where drawing would
    // place them, even on frames that draw nothing.
    forEachDrawnNode([](Node& node) { node.prepareVisibleTree(); });
    if (renderer_) draw();

    ++totalFrames_;
    Trace::shared().setFrame(totalFrames_);  // what the next frame records is stamped with it
    Clock::shared().advance(dt);
    AutoreleasePool::shared().clear();
}

template <typename Visit>
void SceneManager::forEachDrawnNode(const Visit& visit) {
    if (runningScene_) {
        // The scenes a pushed dialog shows behind itself, bottom first.
        size_t first = stack_.size() - 1;  // the running scene's place when it tops the stack
        // With A, B, C stacked, C running and both B and C showing what is below, first goes 2, 1,
        // 0, and A, B, C are visited in that order. If B does not, it stops at 1.
        if (!stack_.empty() && stack_.back() == runningScene_)
            while (first > 0 && stack_[first]->showsSceneBelow()) --first;
        // With an empty stack, as after the last scene is popped, first has wrapped to the largest
        // size_t; i + 1 wraps to 0, so the loop never indexes.
        for (size_t i = first; i + 1 < stack_.size(); ++i) visit(*stack_[i]);
        visit(*runningScene_);
    }
    if (notificationNode_) visit(*notificationNode_);
}

void SceneManager::draw() {
    const AffineTransform root = AffineTransform::identity();
    forEachDrawnNode([&](Node& node) { node.visit(*renderer_, root); });
}

// --- Overlay, sizes ----------------------------------------------------------------------------

void SceneManager::setNotificationNode(Node* node) {
    if (node == notificationNode_.get()) return;
    // Keeps the old overlay alive for its onExit. It leaves without clean-up, unlike in takeDown.
    RefPtr<Node> old = notificationNode_;
    notificationNode_ = node;
    if (old && old->isRunning()) old->onExit();
    if (node && !node->isRunning()) {
        node->onEnter();
        node->onEnterTransitionDidFinish();
    }
}

void SceneManager::setContentScaleFactor(float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) {
        log("SceneManager: content scale factor %f refused", scale);
        return;
    }
    contentScaleFactor_ = scale;
    TextureStore::shared().setContentScale(scale);
}

void SceneManager::reset() {
    takeDown();
    view_ = View();
    contentScaleFactor_ = 1;
    // The field is set directly above, so the texture store has to be told separately.
    TextureStore::shared().setContentScale(1);
    animationInterval_ = 1.0 / 60;
    deltaTime_ = 0;
    totalFrames_ = 0;
    sendCleanupToScene_ = false;
    animating_ = true;
    nextDeltaTimeZero_ = false;
    ended_ = false;
    displayStats_ = false;
    renderer_ = nullptr;
    // Last, so it also releases what the scenes autoreleased while leaving.
    AutoreleasePool::shared().clear();
}

}  // namespace zl
