// What the goods, progress and bridge tests share: a fresh writable directory, the fixture
// catalog on the search paths, every goods singleton forgotten, and a recorder of notifications.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "goods/LuckyBox.h"
#include "goods/PurchaseHelper.h"
#include "goods/StorePlatform.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "goods/VGSStore.h"
#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace zl::test {

/// Records the names (and objects) of the notifications it listens to, in arrival order.
class NotificationRecorder {
public:
    explicit NotificationRecorder(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            NotificationHub::shared().addObserver(this, name, [this, name](Ref* object) {
                posted.push_back(name);
                objects.emplace_back(object);
            });
    }
    ~NotificationRecorder() { NotificationHub::shared().removeAllObservers(this); }
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    std::vector<std::string> posted;
    std::vector<RefPtr<Ref>> objects;
};

/// A test with the fixture content of `contentRoots` (directories under tests/fixtures, each a
/// search path) and an empty writable directory.
class GoodsTest : public ::testing::Test {
protected:
    explicit GoodsTest(std::vector<std::string> searchPaths = {"goods", "goods/vgs-config"})
        : searchPaths_(std::move(searchPaths)) {}

    void SetUp() override {
        setLogEcho(false);
        FileSystem& fs = FileSystem::shared();
        fs.setResourceRoot(fixturePath(""));
        fs.setSearchPaths(searchPaths_);
        fs.setSearchResolutionsOrder({});
        fs.setWritablePath(writable.path());
        forgetGoods();
        VGSStore::initializeStore();
    }

    void TearDown() override {
        MainThreadQueue::shared().drain();
        forgetGoods();
        drainAutoreleasePool();
    }

    static void forgetGoods() {
        MainThreadQueue::shared().drain();
        VGSInAppPurchaseCatalog::purgeSharedCatalog();
        VGSInventory::releaseInventory();
        LuckyBox::purgeSharedInstance();
        LuckyBox::setItemMaxedTest(nullptr);
        LuckyBox::setRandomSource(nullptr);
        PurchaseHelper::instance()->clearPendingPurchases();
        StorePlatform::install(nullptr);
    }

    VGSInAppPurchaseCatalog& catalog() { return *VGSInAppPurchaseCatalog::sharedCatalog(); }

    TempDir writable;

private:
    std::vector<std::string> searchPaths_;
};

}  // namespace zl::test
