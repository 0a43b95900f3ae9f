// What the screen tests share: the built content pack as resource root with the game's search
// paths, a fresh writable directory (settings, inventory), the interface atlases loaded, the
// goods and adventures forgotten between tests, and a trace file to read records back from.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/ContentDirectories.h"
#include "app/SettingsManager.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/PurchaseHelper.h"
#include "goods/StorePlatform.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "goods/VGSStore.h"
#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/base/Trace.h"
#include "platform/io/FileSystem.h"
#include "platform/io/KeyValueStore.h"
#include "platform/events/NotificationHub.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/scene/SceneManager.h"
#include "progress/Adventures.h"
#include "screens/ScreenRegistrations.h"
#include "gui/LayoutWidgets.h"
#include "tests/support/TestSupport.h"

namespace zl::test {

/// A platform store that records what it was asked to buy.
class RecordingStore : public StorePlatform {
public:
    void purchaseSku(const std::string& productId) override { asked.push_back(productId); }
    std::optional<std::string> priceForSku(const std::string&) override { return std::nullopt; }
    bool isGooglePlayServicesAvailable() override { return false; }
    bool purchaseAvailable() override { return false; }
    void trackRevenueEventAll(const std::string&) override {}
    std::vector<std::string> asked;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(std::getenv("ZL_TEST_LOG") != nullptr);
        registerLayoutWidgets();
        registerStoreScreens();
        registerBankScreens();
        registerSideScreens();
        FileSystem& files = FileSystem::shared();
        files.setResourceRoot(ZL_CONTENT_DIR);
        std::vector<std::string> paths = gameSearchDirectories();
        paths.push_back("");  // the pack's root, as the game's start-up leaves it
        files.setSearchPaths(paths);
        files.setSearchResolutionsOrder(gameSearchSubDirectories());
        files.setWritablePath(dir.path());
        KeyValueStore::shared().setFilePath(dir.path() + "UserDefault.plist");
        SceneManager::shared().reset();
        forget();
        VGSStore::initializeStore();
        VGSInventory::initializeInventory();
        StorePlatform::install(&platformStore);
        for (const char* atlas : {"dlc/payloads/com.fernwick.zorblift2.gui/gui-atlas.plist",
                                  "dlc/payloads/com.fernwick.zorblift2.gui/gui-s9.plist"})
            FrameAtlasStore::shared().addSpriteFramesWithFile(files.fullPathForFilename(atlas));
        Trace::shared().open(tracePath());
        platformStore.asked.clear();
        seen_.clear();
        Adventures::sharedInstance()->loadMissionProgress();  // as the game does at start-up
    }
    void TearDown() override {
        Trace::shared().close();
        SceneManager::shared().reset();
        forget();
        drainAutoreleasePool();
    }
    static void forget() {
        MainThreadQueue::shared().drain();
        PurchaseHelper::instance()->clearPendingPurchases();
        StorePlatform::install(nullptr);
        VGSInventory::releaseInventory();
        VGSInAppPurchaseCatalog::purgeSharedCatalog();
        Adventures::purgeSharedInstance();
    }
    /// Sets a currency to exactly `amount`.
    static void setWallet(const std::string& currency, int amount) {
        VGSInventory::modifyCurrency(currency, amount - VGSInventory::amountOfCurrency(currency));
    }
    static VGSInAppPurchase* product(const std::string& item) {
        return VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(item);
    }
    /// Runs `scene` and steps `frames` frames.
    static void run(Scene* scene, int frames = 2) {
        SceneManager::shared().runWithScene(scene);
        step(frames);
    }
    static void step(int frames = 2) {
        for (int i = 0; i < frames; ++i) SceneManager::shared().mainLoop(1.0f / 60);
    }
    static Scene* running() { return SceneManager::shared().getRunningScene(); }
    /// The trace lines written so far that contain every one of `parts`.
    std::vector<std::string> traced(std::initializer_list<std::string> parts) {
        Trace::shared().close();
        std::ifstream in(tracePath());
        for (std::string line; std::getline(in, line);) seen_.push_back(line);
        ++traceFiles_;
        Trace::shared().open(tracePath());
        std::vector<std::string> lines;
        for (const std::string& line : seen_) {
            bool all = true;
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            if (all) lines.push_back(line);
        }
        return lines;
    }
    std::string tracePath() const { return dir.path() + "trace" + std::to_string(traceFiles_) + ".jsonl"; }
    SettingsManager& settings() { return *SettingsManager::sharedSettingsManager(); }

    TempDir dir;
    RecordingStore platformStore;
    std::vector<std::string> seen_;
    int traceFiles_ = 0;
};

}  // namespace zl::test
