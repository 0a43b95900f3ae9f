/*
 * Hands the step after the results to SceneFlow when that header is part of the build; otherwise
 * fades to the first destination that can be made.
 */
#include "screens/award/ResultsExit.h"

#if __has_include("gui/SceneFlow.h")
#include "gui/SceneFlow.h"
#define ZL_HAS_SCENE_FLOW 1
#endif
#include "gui/ObjFromName.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TransitionFade.h"
#include "world/RunHooks.h"

namespace zl {

namespace {
constexpr float kFade = 0.5f;  // seconds
}

void leaveResultsForStore() {
#ifdef ZL_HAS_SCENE_FLOW
    SceneFlow::goToStore();
#else
    SceneManager& scenes = SceneManager::shared();
    // The order is the preference: the main menu is tried only when "StoreScene" yields no Scene.
    for (const char* name : {"StoreScene", "MainMenuScene"}) {
        if (auto* scene = dynamic_cast<Scene*>(ObjFromName::Create(name))) {
            scenes.replaceScene(TransitionFade::create(kFade, scene));
            return;
        }
    }
    RunHooks& hooks = RunHooks::shared();
    // An unset hook and a hook that returns null both end the program.
    if (Scene* next = hooks.nextRun ? hooks.nextRun() : nullptr) scenes.replaceScene(TransitionFade::create(kFade, next));
    else scenes.end();
#endif
}

}  // namespace zl
