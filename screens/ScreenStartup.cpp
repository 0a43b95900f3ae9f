/*
 * Turns the "--scene" option into the factory of the program's first scene, and connects the
 * autopilot to the input replay. install() registers applyLaunchOptions() as a launch step; that
 * step resolves the name through sceneClassFor() and sets the factory. It also sets the hook that
 * leads from a run back to the menu, except for a layout preview, a "game" start or an unknown
 * name.
 */
#include "screens/ScreenStartup.h"

#include <map>

#include "app/GameApplication.h"
#include "gui/ObjFromName.h"
#include "gui/SceneFlow.h"
#include "gui/ScreenAutopilot.h"
#include "platform/base/RefPtr.h"
#include "platform/loop/InputReplay.h"
#include "platform/loop/LaunchOptions.h"
#include "platform/scene/Scene.h"
#include "screens/Loader.h"
#include "screens/ScreenClasses.h"
#include "world/GameRunStartup.h"
#include "world/RunHooks.h"

namespace zl {

namespace {

const std::map<std::string, std::string>& shortNames() {
    static const std::map<std::string, std::string> names = {
        {"splash", "Loader"},       {"menu", "MainMenuScene"}, {"loading", "QLBLoadingScene"},
        {"game", "Game"},           {"store", "StoreScene"},   {"extras", "ExtrasLayer"},
    };
    return names;
}

// Whether the class factory makes a scene under `className` (made and dropped, not set up).
bool isSceneClass(const std::string& className) {
    // A name does not tell a scene from a row or a list, so an object is made and its type tested.
    // A null object fails the cast too, and the RefPtr drops the trial object on return.
    RefPtr<Ref> object = ObjFromName::Create(className);
    return dynamic_cast<Scene*>(object.get()) != nullptr;
}

// After a run, the main menu (the store and the award sequence lead there too).
void loopThroughTheMenu() {
    RunHooks::shared().nextRun = []() -> Scene* { return SceneFlow::makeScene(SceneFlow::kMainMenu); };
}

}  // namespace

void ScreenStartup::install() {
    addLaunchOptionsStep(&ScreenStartup::applyLaunchOptions);
    addScreenAutopilotChoosers();
    InputReplay::setButtonFinder([](const std::string& name) { return ScreenAutopilot::reachableCentre(name); });
    InputReplay::setLookHandler([](const std::string&) { ScreenAutopilot::choose(); });
}

std::string ScreenStartup::sceneClassFor(const std::string& name) {
    const auto known = shortNames().find(name);
    // "menu" becomes "MainMenuScene", while "BankLayer" is not a short name and is tried as a
    // class name itself.
    const std::string className = known != shortNames().end() ? known->second : name;
    return isSceneClass(className) ? className : std::string();
}

bool ScreenStartup::applyLaunchOptions(const LaunchOptions& options) {
    if (options.scene.empty()) {
        if (!options.layout.empty()) return true;  // the layout preview is the whole program
        GameApplication::setFirstSceneFactory([]() -> Scene* { return Loader::create(); });
        loopThroughTheMenu();
        return true;
    }
    const std::string className = sceneClassFor(options.scene);
    if (className.empty()) {
        reportLaunchUsageError("--scene " + options.scene + ": no such screen (menu, game, loading, splash, extras" +
                               std::string(ObjFromName::isRegistered("StoreScene") ? ", store" : "") + ")");
        return false;
    }
    // Handled before the menu hook is set, so what follows a single run is left to GameRunStartup.
    if (className == SceneFlow::kGame) return GameRunStartup::applyLaunchOptions(options);
    // The name is captured by copy because the factory outlives this call. Preparation waits until
    // the scene is made, and the splash is left out because it prepares for itself.
    GameApplication::setFirstSceneFactory([className]() -> Scene* {
        if (className != "Loader") GameRunStartup::prepare();
        return SceneFlow::makeScene(className);
    });
    loopThroughTheMenu();
    return true;
}

}  // namespace zl
