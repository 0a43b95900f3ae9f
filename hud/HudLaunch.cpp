/*
 * Fills the two shared hook tables with small functions, so that lower layers can reach the
 * interface without including it. Each function looks up its singleton or the running scene when
 * it is called, not when it is installed. Those that need a run go through runningGame.
 */
#include "hud/HudLaunch.h"

#include "bridge/BridgeHooks.h"
#include "hud/GUICurrencyTotal.h"
#include "hud/GUIToasterManager.h"
#include "hud/NewTeachingManager.h"
#include "platform/scene/SceneManager.h"
#include "progress/PlayerScore.h"
#include "world/Game.h"
#include "world/RunHooks.h"

namespace zl {

namespace {
// Null when nothing runs or when the running scene is not a Game, so callers test the result.
Game* runningGame() { return dynamic_cast<Game*>(SceneManager::shared().getRunningScene()); }
}  // namespace

void installHudHooks() {
    RunHooks& run = RunHooks::shared();
    run.toasterNode = []() -> Node* { return GUIToasterManager::instance(); };
    run.suppressToasters = [](bool suppressed) { GUIToasterManager::instance()->setSupressNotifications(suppressed); };
    run.tutorialIsOver = [] { return NewTeachingManager::shareInstance()->isOver(); };
    // The first run starts with the tilt lesson, the climber standing on the start ledge.
    run.moveTeaching = [](Game* game) { return NewTeachingManager::shareInstance()->moveTeaching(game); };
    run.tutorialGameOver = [] { NewTeachingManager::shareInstance()->saveCurrentType(NewTeachingManager::kOver); };
    run.skipTutorial = [] {
        NewTeachingManager* teaching = NewTeachingManager::shareInstance();
        teaching->reload();  // the settings store of this launch
        // A teaching that is already over is left alone, which saves a needless write to the
        // settings.
        if (!teaching->isOver()) teaching->saveCurrentType(NewTeachingManager::kOver);
    };

    BridgeHooks& bridge = BridgeHooks::shared();
    bridge.isGameScene = [] { return runningGame() != nullptr; };
    bridge.currentScore = [] { return PlayerScore::instance()->getCurrentScore(); };
    bridge.playAfterAd = [](int result) {
        // The result is dropped unless a Game is the running scene at this moment.
        if (Game* game = runningGame()) game->playAfterAd(result);
    };
    bridge.refreshCurrencyTotals = [] { GUICurrencyTotal::amountIsUpdat = true; };
}

}  // namespace zl
