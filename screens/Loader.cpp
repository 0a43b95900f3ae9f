/*
 * Runs the start-up scene as a chain of timed steps. When the entry transition has finished, the
 * pictures are set up and the per-frame update is switched on; its first tick does the process
 * preparation and books the preloading, and the preloading ends with the fade to the main menu.
 * The logo is taken away by a timer of its own, independent of that chain.
 */
#include "screens/Loader.h"

#include "gui/SceneFlow.h"
#include "platform/media/TextureStore.h"
#include "platform/render/GradientLayer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"
#include "screens/QLBLoader.h"
#include "world/GameRunStartup.h"

namespace zl {

namespace {
constexpr Color4B kLogoBackground{47, 82, 20, 255};
}  // namespace

Loader* Loader::create() {
    return createAutoreleased<Loader>([](Loader& scene) { return scene.init(); });
}

bool Loader::init() { return QLBScene::init(); }

void Loader::onEnterTransitionDidFinish() {
    QLBScene::onEnterTransitionDidFinish();
    scheduleUpdate();
    setup();
}

void Loader::setup() {
    const Size window = SceneManager::shared().getWinSize();
    SpriteNode* splash = SpriteNode::createWithTexture(TextureStore::shared().addImage(kSplash));
    splash->setPosition(Vec2(window.width / 2, window.height / 2));
    addChild(splash);
    TextLabel* loading = TextLabel::create("loading...", kFont, kFontSize);
    loading->setPosition(Vec2(window.width * 0.5f, window.height * 0.2f));
    splash->addChild(loading);

    GradientLayer* logoLayer = GradientLayer::create(kLogoBackground, window.width, window.height);
    SpriteNode* logo = SpriteNode::createWithTexture(TextureStore::shared().addImage(kLogo));
    logo->setPosition(Vec2(window.width / 2, window.height / 2));
    const float logoWidth = logo->getContentSize().width;
    // The width check avoids a division by zero. A logo 512 wide in a window 320 wide gets 0.9 *
    // 320 / 512 = 0.5625 and is drawn 288 wide.
    if (logoWidth > 0) logo->setScale(kLogoWidthShare * window.width / logoWidth);
    logoLayer->addChild(logo);
    // Order 1 draws the layer over the splash, and the tag is how removeWexo1Image() finds it
    // again.
    addChild(logoLayer, 1, kLogoTag);
    scheduleOnce(&Loader::logoShown, kLogoSeconds);
}

void Loader::removeWexo1Image() { removeChildByTag(kLogoTag); }
void Loader::logoShown(float) { removeWexo1Image(); }
void Loader::prepared(float) { loadAssets(); }

void Loader::update(float) {
    // Without this the preparation would run again on the next frame.
    unscheduleUpdate();
    goLoad();
    scheduleOnce(&Loader::prepared, kPreloadDelay);
}

void Loader::goLoad() { GameRunStartup::prepare(); }

void Loader::loadAssets() {
    QLBLoader::preloadGameParticleCollection();
    QLBLoader::preloadGamePatternCollection();
    QLBLoader::preloadGameThemeCollection();  // about 30 ms a theme, decoding its pictures
    initializeGame();
}

void Loader::initializeGame() { SceneFlow::goToMainMenu(SceneFlow::kMenuFade); }

}  // namespace zl
