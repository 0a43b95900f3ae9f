/*
 * Checks what a QLBScene does as it enters and leaves the screen: it runs a reset hook on entry,
 * and on exit drops its notification observers and purges unused textures. Scene changes are only
 * requested at first and happen in the next mainLoop call, so these tests run a frame before they
 * look. The rest covers visibility, the default menu answers and a layer that merely stores its
 * game pointer.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "app/GameDelegate.h"
#include "app/MenuDelegate.h"
#include "app/QLBLayer.h"
#include "app/QLBScene.h"
#include "platform/events/NotificationHub.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

// A screen that observes a notification on enter, as every screen does.
class ObservingScene : public GameDelegate, public QLBScene {
public:
    static ObservingScene* create() { return createAutoreleased<ObservingScene>([](ObservingScene& s) { return s.init(); }); }
    void onEnter() override {
        QLBScene::onEnter();
        // The callback holds a bare this, so it must be gone before the scene is. As GameDelegate
        // is the first base, the QLBScene part can start at another address than the whole object,
        // and the removal on exit still has to match this observer.
        NotificationHub::shared().addObserver(this, "test.ping", [this](Ref*) { ++pings; });
    }
    int pings = 0;
};

class QLBSceneTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::shared().reset(); }
    void TearDown() override {
        // The hook captures a local counter of the test, so it is cleared before the scenes are
        // reset.
        QLBScene::setPerGameResetHook(nullptr);
        SceneManager::shared().reset();
        test::drainAutoreleasePool();
    }
};

TEST_F(QLBSceneTest, EnterRunsTheResetHookAndExitDropsObservations) {
    int resets = 0;
    QLBScene::setPerGameResetHook([&resets] { ++resets; });
    SceneManager& scenes = SceneManager::shared();
    // The RefPtr keeps the screen alive after it is replaced, so its ping count can still be read.
    RefPtr<ObservingScene> screen = ObservingScene::create();
    scenes.runWithScene(screen.get());
    scenes.mainLoop(0);
    EXPECT_EQ(resets, 1);
    NotificationHub::shared().postNotification("test.ping");
    EXPECT_EQ(screen->pings, 1);

    scenes.replaceScene(QLBScene::create());
    scenes.mainLoop(0);
    EXPECT_EQ(resets, 2) << "every screen entry resets";
    EXPECT_EQ(NotificationHub::shared().observerCount("test.ping"), 0u);
    NotificationHub::shared().postNotification("test.ping");
    EXPECT_EQ(screen->pings, 1) << "a screen that is not on screen hears nothing";
}

TEST_F(QLBSceneTest, ExitPurgesTexturesNothingUses) {
    test::TempDir dir;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface, (dir.path() + "unused.png").c_str()), 0);
    SDL_FreeSurface(surface);

    SceneManager& scenes = SceneManager::shared();
    scenes.runWithScene(QLBScene::create());
    scenes.mainLoop(0);
    ASSERT_NE(TextureStore::shared().addImage(dir.path() + "unused.png"), nullptr);
    test::drainAutoreleasePool();  // now only the store holds it
    // Replacing the running scene makes it exit, and that exit is what triggers the purge.
    scenes.replaceScene(QLBScene::create());
    scenes.mainLoop(0);
    EXPECT_EQ(TextureStore::shared().textureForKey(dir.path() + "unused.png"), nullptr);
}

TEST_F(QLBSceneTest, HideShowAndTheDoNothingHooks) {
    QLBScene* scene = QLBScene::create();
    scene->hideScene();
    EXPECT_FALSE(scene->isVisible());
    scene->showScene();
    EXPECT_TRUE(scene->isVisible());
    // The calls go through the interface, as a menu would make them. For menuPlay there is nothing
    // to compare; it only has to return.
    MenuDelegate& menu = *scene;
    menu.menuPlay();
    EXPECT_FALSE(menu.shouldShowExtrasButton());
}

TEST_F(QLBSceneTest, LayerKeepsItsGameWithoutOwningIt) {
    auto* game = reinterpret_cast<Game*>(static_cast<uintptr_t>(0x1000));  // never dereferenced
    QLBLayer* layer = QLBLayer::layerWithGame(game);
    ASSERT_NE(layer, nullptr);
    // Any attempt to retain the game or read from it would touch the made-up address.
    EXPECT_EQ(layer->getGame(), game);
    EXPECT_EQ(layer->getContentSize(), SceneManager::shared().getWinSize());
}

}  // namespace
}  // namespace zl
