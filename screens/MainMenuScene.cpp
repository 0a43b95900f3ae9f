/*
 * Owns the menu layer and answers the commands it passes up. The layer is made on entry and then
 * kept, while the usage event goes out on every entry. Play depends on the tutorial: once it is
 * over the way leads to the store or the run, and before that the shield and the level records are
 * stored first and the run follows directly.
 */
#include "screens/MainMenuScene.h"

#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "bridge/Analytics.h"
#include "goods/VGSInventory.h"
#include "gui/SceneFlow.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TransitionFade.h"
#include "screens/MainMenuLayer.h"
#include "world/RunHooks.h"

namespace zl {

namespace {
constexpr char kProductPrefix[] = "com.fernwick.zorblift2.";
constexpr char kFirstEnemyLesson[] = "TeachingType1Enemy";
}  // namespace

const std::vector<std::string>& MainMenuScene::teachingPowerups() {
    static const std::vector<std::string> names = {"powerup.magnet", "powerup.embiggenate", "powerup.fireball",
                                                   "powerup.doublescore", "powerup.fever"};
    return names;
}

MainMenuScene* MainMenuScene::create() {
    return createAutoreleased<MainMenuScene>([](MainMenuScene& scene) { return scene.init(); });
}

bool MainMenuScene::init() { return QLBScene::init(); }

void MainMenuScene::onEnter() {
    QLBScene::onEnter();
    // Entry happens again whenever a pushed screen is popped, and this check keeps the layer from
    // being added twice. If the layer could not be made the pointer stays null, so the next entry
    // tries again.
    if (!menuLayer_) {
        if (MainMenuLayer* layer = MainMenuLayer::create()) {
            menuLayer_ = layer;
            addChild(layer);
            layer->setMenuDelegate(this);
        }
        QLBAudioEngine* audio = QLBAudioEngine::sharedEngine();
        if (!audio->isBackgroundMusicPlaying()) audio->playBackgroundMusic(kMusic, true);
    }
    Analytics::trackCustomEvent(kEnteredEvent);
}

void MainMenuScene::menuPlay() {
    if (RunHooks::shared().isTutorialOver()) {
        // The store's loading scene; while no store is built, the run.
        if (SceneFlow::exists(SceneFlow::kStore)) SceneFlow::goToStore();
        else SceneFlow::goToGame();
        return;
    }
    // The shield and the records are written before goToGame(), so they are in place when the run
    // is started.
    VGSInventory::modifyGameItem(kTeachingShield, 1);
    initData(teachingPowerups());
    QLBAudioEngine::sharedEngine()->stopBackgroundMusic();
    SceneFlow::goToGame();
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    if (!settings->getBoolForKey(kFirstEnemyLesson)) settings->setBoolForKey(kFirstEnemyLesson, true);
}

void MainMenuScene::initData(const std::vector<std::string>& names) {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    for (std::string name : names) {
        // The loop works on a copy of the name and removes every occurrence of the prefix. sizeof
        // also counts the terminating zero, hence the minus 1: 23 characters go, and
        // "com.fernwick.zorblift2.powerup.magnet" becomes "powerup.magnet".
        for (size_t at; (at = name.find(kProductPrefix)) != std::string::npos;) name.erase(at, sizeof kProductPrefix - 1);
        const std::string key = name + "1";
        // The record's value is its own key, so "powerup.magnet1" is stored under
        // "powerup.magnet1".
        if (settings->getStringForKey(key).empty()) settings->setStringForKey(key, key);
    }
}

void MainMenuScene::menuAddCurrency() {
    Scene* coins = SceneFlow::makeScene("FreeCoinScene");
    if (!coins) {
        log("Main menu: there is no free-coins screen");
        return;
    }
    SceneManager::shared().pushScene(TransitionFade::create(kFreeCoinsFade, coins, Color3B{6, 129, 213}));
}

}  // namespace zl
