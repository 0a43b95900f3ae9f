#include "app/GameApplication.h"

#include "app/QLB2d.h"
#include "app/QLBAudioEngine.h"
#include "app/QLBScene.h"
#include "app/RunningGame.h"
#include "platform/base/Log.h"
#include "platform/io/SaveWriter.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {

constexpr double kAnimationInterval = 1.0 / 60;  // seconds per frame

struct LaunchHooks {
    GameApplication::SceneFactory firstScene;
    GameApplication::LaunchStep platformServices;
    GameApplication::LaunchStep goods;
};

LaunchHooks& hooks() {
    static LaunchHooks installed;
    return installed;
}

RunningGame* asRunningGame(Scene* scene) { return dynamic_cast<RunningGame*>(scene); }

}  // namespace

void GameApplication::setFirstSceneFactory(SceneFactory factory) { hooks().firstScene = std::move(factory); }
void GameApplication::setPlatformServicesStep(LaunchStep step) { hooks().platformServices = std::move(step); }
void GameApplication::setGoodsStep(LaunchStep step) { hooks().goods = std::move(step); }

bool GameApplication::applicationDidFinishLaunching() {
    // The driver has already given the scene manager's View the window's frame.
    SceneManager& scenes = SceneManager::shared();
    scenes.setDisplayStats(false);
    setAnimationInterval(kAnimationInterval);

    // The first scene enters on the first frame, after this hook returns, so everything below
    // is in place before it loads anything.
    Scene* first = hooks().firstScene ? hooks().firstScene() : nullptr;
    if (!first && hooks().firstScene) {
        // A blank screen would look like a game that hangs: say so and end with an error.
        log("The first scene could not be made (the lines above say why); the game cannot start");
        return false;
    }
    if (!first) first = QLBScene::create();
    scenes.runWithScene(first);

    QLB2d::sharedInstance()->initQLB2d();

    if (hooks().platformServices) hooks().platformServices();
    if (hooks().goods) hooks().goods();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    SceneManager& scenes = SceneManager::shared();
    scenes.stopAnimation();
    QLBAudioEngine::sharedEngine()->pauseBackgroundMusic();
    if (RunningGame* game = asRunningGame(scenes.getRunningScene())) {
        game->pauseGame();
        game->setHomeButton(false);
    }
    // The system may end a program in the background without a word: the saves go first.
    SaveWriter::shared().waitUntilWritten("background");
}

void GameApplication::applicationWillEnterForeground() {
    SceneManager& scenes = SceneManager::shared();
    scenes.startAnimation();
    if (RunningGame* game = asRunningGame(scenes.getRunningScene())) {
        if (game->isPaused()) game->homeResumeGame();  // the run decides whether to resume
        else QLBAudioEngine::sharedEngine()->resumeBackgroundMusic();
        return;
    }
    // A screen pushed over a paused run (the store, the bank): the music stays paused.
    for (const RefPtr<Scene>& scene : scenes.getScenesStack())
        if (asRunningGame(scene.get())) return;
    QLBAudioEngine::sharedEngine()->resumeBackgroundMusic();
}

void GameApplication::applicationFrameSizeChanged(const Size& pixels) { QLB2d::sharedInstance()->initDesignResolution(); }

}  // namespace zl
