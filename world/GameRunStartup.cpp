#include "world/GameRunStartup.h"

#include "app/GameApplication.h"
#include "app/PlayerSettings.h"
#include "app/QLB2d.h"
#include "gui/ObjFromName.h"
#include "gui/SceneFlow.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/loop/LaunchOptions.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/scene/SceneManager.h"
#include "world/Game.h"
#include "world/GameObjectCache.h"
#include "world/RandomTheme.h"
#include "world/RunHooks.h"
#include "world/ZL2GameObjectCache.h"

namespace zl {

namespace {

// The atlases the first scene loads for every screen after it.
constexpr const char* kSharedAtlases[] = {"gui-s9.plist", "gui-atlas.plist", "particles.plist"};

}  // namespace

void GameRunStartup::install() { addLaunchOptionsStep(&GameRunStartup::applyLaunchOptions); }

bool GameRunStartup::applyLaunchOptions(const LaunchOptions& options) {
    if (options.scene.empty()) return true;
    if (options.scene != "game") {
        // Any other registered screen (the store, the bank, a side screen) starts on its own.
        const std::string name = options.scene;
        if (!ObjFromName::isRegistered(name)) {
            log("--scene %s: no such scene (\"game\" or a registered screen class)", name.c_str());
            return false;
        }
        GameApplication::setFirstSceneFactory([name]() -> Scene* {
            prepare();
            auto* scene = dynamic_cast<Scene*>(ObjFromName::Create(name));
            return scene && scene->init() ? scene : nullptr;
        });
        return true;
    }
    GameApplication::setFirstSceneFactory([]() -> Scene* {
        prepare();
        // A run straight from the command line skips the menus, where the tutorial begins.
        if (RunHooks::shared().skipTutorial) RunHooks::shared().skipTutorial();
        return Game::create();
    });
    // Played in a window, one run follows another until the window closes; a headless run
    // (a test, a demonstration) ends with its run. The next run comes through the loading
    // scene: made only once the last run has faded out, it finds the camera and the theme
    // free, and the loading chooses its theme.
    if (!options.headless) RunHooks::shared().nextRun = &GameRunStartup::nextRun;
    return true;
}

Scene* GameRunStartup::nextRun() {
    if (Scene* loading = SceneFlow::makeLoadingScene(SceneFlow::kGame, SceneFlow::kToGameList)) return loading;
    return Game::create();
}

void GameRunStartup::prepare() {
    // The run is made while the launch is still running the first scene, before it installs
    // the content search and the design resolution: do both now, as the menus would have.
    QLB2d::sharedInstance()->initDesignResolution();
    PlayerSettings::sharedInstance();
    FrameAtlasStore& frames = FrameAtlasStore::shared();
    for (const char* atlas : kSharedAtlases)
        if (FileSystem::shared().isFileExist(atlas)) frames.addSpriteFramesWithFile(atlas);
    static ZL2GameObjectCache loaders;  // the object factory's delegate for the process
    GameObjectCache::sharedInstance()->setupWithDelegate(&loaders);
    RunHooks& hooks = RunHooks::shared();
    if (hooks.toasterNode) SceneManager::shared().setNotificationNode(hooks.toasterNode());
    if (hooks.loadProgress) hooks.loadProgress();
    RandomTheme::sharedInstance()->randomTheme();
}

}  // namespace zl
