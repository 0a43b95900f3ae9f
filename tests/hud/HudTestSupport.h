// The fixture of the interface tests: the built content pack (its layouts, atlases and
// icons), a 320 x 480 window, a fresh settings store and wallet, the teaching over, and a
// running scene to put the interface in. Frames are stepped by hand at 60 a second.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SettingsManager.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "gui/LayoutWidgets.h"
#include "hud/GUIToasterManager.h"
#include "hud/HudWidgets.h"
#include "hud/NewTeachingManager.h"
#include "hud/StorePictures.h"
#include "hud/UILayer.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/events/NotificationHub.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/io/FileSystem.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "progress/PlayerScore.h"
#include "tests/support/TestSupport.h"
#include "world/RunHooks.h"

namespace zl::test {

// Gives each interface test a clean, repeatable world and the helpers to drive it. Set-up clears
// the shared managers, points the file system at the content pack and a temporary save folder,
// rebuilds the singletons and starts an empty scene; tear-down undoes this so that little carries
// over. Tests then put an interface into the scene, send it notices through the notification hub
// and advance time with step(). Since the managers are process-wide, a derived fixture must call
// both base methods, its own set-up after the base's and its own clean-up before it.
class HudTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        setLogEcho(false);
        View& view = SceneManager::shared().getView();
        view.setFrameSize(Size(320, 480));
        // Frame and design size are equal, so nothing is stretched and a layout coordinate needs
        // no scaling.
        view.setDesignResolutionSize(Size(320, 480), ResolutionPolicy::ExactFit);
        SceneManager::shared().reset();
        ActionManager::shared().removeAllActions();
        Scheduler::shared().unscheduleAll();
        // A fixed clock keeps results independent of how fast the machine runs; TearDown returns
        // to the wall clock.
        Clock::shared().startFixed(1000);
        FileSystem& files = FileSystem::shared();
        files.setResourceRoot(ZL_CONTENT_PACK);
        files.setSearchPaths({""});
        files.setSearchResolutionsOrder({});
        // The save folder is set before the catalogue, the inventory and the teaching state are
        // touched below, so that what they store goes to this test's folder.
        files.setWritablePath(saves.path());
        VGSInAppPurchaseCatalog::purgeSharedCatalog();
        // Released before it is initialized, so that a wallet left by an earlier test is not
        // carried on.
        VGSInventory::releaseInventory();
        VGSInventory::initializeInventory();
        PlayerScore::purgeInstance();
        GUIToasterManager::purgeInstance();
        StorePictures::purge();
        RunHooks::shared().reset();
        registerLayoutWidgets();
        registerHudWidgets();
        // With the teaching over no lesson gets in the way. A test about lessons has to save
        // kInProgress itself.
        NewTeachingManager::shareInstance()->saveCurrentType(NewTeachingManager::kOver);
        scene = Scene::create();
        SceneManager::shared().runWithScene(scene.get());
        step(kDt);
    }
    void TearDown() override {
        // Drops the callbacks registered with the fixture as their owner. They may capture it, and
        // a later notice would call into a destroyed object.
        NotificationHub::shared().removeAllObservers(this);
        SceneManager::shared().reset();
        GUIToasterManager::purgeInstance();
        ActionManager::shared().removeAllActions();
        Scheduler::shared().unscheduleAll();
        TouchDispatcher::shared().removeAllDelegates();
        // Work still queued runs now rather than during the next test, while the inventory and the
        // score have not yet been released.
        MainThreadQueue::shared().drain();
        StorePictures::purge();
        PlayerScore::purgeInstance();
        VGSInventory::releaseInventory();
        VGSInAppPurchaseCatalog::purgeSharedCatalog();
        Clock::shared().useWallClock();
        drainAutoreleasePool();
    }
    /// A run's interface layer, added to the scene and shown (null when its layout does not load).
    RefPtr<UILayer> showHud() {
        // Check the result before using it: a failed creation comes back as null and nothing is
        // added to the scene.
        RefPtr<UILayer> hud = UILayer::create();
        if (!hud) return hud;
        scene->addChild(hud.get());
        hud->showLayer();
        return hud;
    }
    /// Runs frames for `seconds`.
    static void step(float seconds) {
        // The small tolerance absorbs rounding in the summed time, so that step(kDt) is one frame
        // and step(2 * kDt) two. A part of a frame is rounded up: 0.02 seconds runs two frames.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) SceneManager::shared().mainLoop(kDt);
    }
    static void setGems(int gems) {
        // The wallet takes a change, not a total, so the difference is passed: from 30 gems,
        // setGems(100) adds 70 and setGems(5) adds -25.
        VGSInventory::modifyCurrency("com.fernwick.zorblift2.gems", gems - VGSInventory::amountOfCurrency("com.fernwick.zorblift2.gems"));
    }
    static int gems() { return VGSInventory::amountOfCurrency("com.fernwick.zorblift2.gems"); }
    /// Posts `name` with { "notificationName", "userInfo": info } as the scripts do.
    static void post(const std::string& name, Dictionary* info = nullptr) {
        RefPtr<Dictionary> notice = RefPtr<Dictionary>::adopt(new Dictionary());
        notice->setString(name, "notificationName");
        if (info) notice->setObject(info, "userInfo");
        // Observers run before this returns, so a test can check their effect on its next line.
        // The local reference keeps the notice alive meanwhile.
        NotificationHub::shared().postNotification(name, notice.get());
    }
    static Dictionary* info(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        Dictionary* d = Dictionary::create();
        // setString takes the value first and the key second, the reverse of the pairs given here.
        for (const auto& [key, value] : pairs) d->setString(value, key);
        return d;
    }
    /// Posts a click of `button` as the button itself does.
    static void click(Node* button, const std::string& name) {
        RefPtr<Dictionary> notice = RefPtr<Dictionary>::adopt(new Dictionary());
        notice->setString("QLBBounceButtonClicked", "notificationName");
        notice->setString(name, "buttonName");
        // A null button leaves the key out, so a click can be sent by name alone.
        if (button) notice->setObject(button, "button");
        NotificationHub::shared().postNotification("QLBBounceButtonClicked", notice.get());
    }

    // Declared before the scene, so the folder is destroyed after the fixture's reference to the
    // scene is gone.
    TempDir saves;
    RefPtr<Scene> scene;
};

}  // namespace zl::test
