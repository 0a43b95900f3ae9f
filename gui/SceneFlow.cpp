/*
 * Builds a scene from its class name, sets it up and hands it to the SceneManager, either in place
 * of the running scene or on top of it. Scenes come from makeScene, whose null result means the
 * move cannot happen as asked. The replacing moves then try a fallback, from store to main menu,
 * from main menu to run, and from loading scene straight to its target, while a push only reports
 * failure.
 */
#include "gui/SceneFlow.h"

#include <set>

#include "gui/LoadingScreen.h"
#include "gui/ObjFromName.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TransitionFade.h"

namespace zl {

namespace {

// A screen that does not exist (its module not built yet): one debug line per class for the
// process, and a trace record every time the flow steps around it.
void steppedAround(const std::string& missing, const char* instead) {
    static std::set<std::string> logged;
    // insert reports true only for a name not yet in the set, which limits the debug line to the
    // first time.
    if (logged.insert(missing).second) logDebug("Scene flow: there is no %s screen; going to %s instead", missing.c_str(), instead);
    Trace::shared().record("flow", {{"missing", missing}, {"instead", std::string(instead)}});
}

void replaceWith(Scene* scene, float fadeSeconds) {
    SceneManager& scenes = SceneManager::shared();
    // A fade needs a scene to fade from, so the first scene of the process goes in directly, as
    // does one whose transition could not be made.
    if (fadeSeconds > 0 && scenes.getRunningScene()) {
        if (Scene* fade = TransitionFade::create(fadeSeconds, scene)) {
            scenes.replaceScene(fade);
            return;
        }
    }
    scenes.replaceScene(scene);
}

}  // namespace

Scene* SceneFlow::makeScene(const std::string& className) {
    Ref* object = ObjFromName::Create(className);
    Scene* scene = dynamic_cast<Scene*>(object);
    // The cast of a null object is null too, so an unregistered class also ends here, but without
    // the log line.
    if (!scene) {
        if (object) log("Scene flow: %s is not a scene", className.c_str());
        return nullptr;  // an object that is not a scene goes with the autorelease pool
    }
    if (!scene->init()) {
        log("Scene flow: the %s screen could not be set up", className.c_str());
        return nullptr;
    }
    return scene;
}

bool SceneFlow::exists(const std::string& className) { return ObjFromName::isRegistered(className); }

bool SceneFlow::replaceScreen(const std::string& className, float fadeSeconds) {
    Scene* scene = makeScene(className);
    if (!scene) return false;
    replaceWith(scene, fadeSeconds);
    return true;
}

bool SceneFlow::goToMainMenu(float fadeSeconds) {
    if (replaceScreen(kMainMenu, fadeSeconds)) return true;
    steppedAround(kMainMenu, kGame);
    // The caller's fade applies to the menu only; the run uses its own.
    return replaceScreen(kGame, kGameFade);
}

bool SceneFlow::goToStore() {
    // Also falls through when there is no loading scene and the store itself fails to set up.
    if (exists(kStore) && goToLoading(kStore, kToStoreList)) return true;
    steppedAround(kStore, kMainMenu);
    return goToMainMenu();
}

bool SceneFlow::goToGame() { return goToLoading(kGame, kToGameList); }

Scene* SceneFlow::makeLoadingScene(const std::string& target, const std::string& list) {
    Scene* loading = makeScene(kLoading);
    LoadingScreen* loader = dynamic_cast<LoadingScreen*>(loading);
    // Null both when no loading scene could be made and when the class is a scene but not a
    // LoadingScreen.
    if (!loader) return nullptr;
    loader->buildLoader(target, list);
    return loading;
}

bool SceneFlow::goToLoading(const std::string& target, const std::string& list) {
    // Checked before anything is replaced, so a loading scene is not shown for a target that is
    // not registered.
    if (!exists(target)) return false;
    Scene* loading = makeLoadingScene(target, list);
    if (!loading) {
        steppedAround(kLoading, target.c_str());
        return replaceScreen(target, target == kGame ? kGameFade : 0);
    }
    replaceWith(loading, 0);
    return true;
}

bool SceneFlow::pushScreen(const std::string& className) {
    Scene* scene = makeScene(className);
    if (!scene) {
        log("Scene flow: there is no %s screen to open", className.c_str());
        return false;
    }
    SceneManager::shared().pushScene(scene);
    return true;
}

bool SceneFlow::popScreen() {
    SceneManager& scenes = SceneManager::shared();
    if (scenes.getScenesStack().size() > 1) {
        scenes.popScene();
        return true;
    }
    return goToMainMenu();
}

}  // namespace zl
