// The fixture of the adventure tests: the fixture catalog and mission sequence, a fresh
// inventory and settings store, and the adventures forgotten before and after each test.
#pragma once

#include <gtest/gtest.h>

#include "app/SettingsManager.h"
#include "progress/Adventures.h"
#include "tests/goods/GoodsTestSupport.h"

namespace zl::test {

class AdventuresTest : public GoodsTest {
protected:
    AdventuresTest() : GoodsTest({"goods", "goods/vgs-config", "progress/dlc/payloads"}) {}

    void SetUp() override {
        GoodsTest::SetUp();
        Adventures::purgeSharedInstance();
        VGSInventory::initializeInventory();
        SettingsManager::sharedSettingsManager()->setStringForKey("selected-character", goods::kDefaultCharacter);
    }
    void TearDown() override {
        Adventures::purgeSharedInstance();
        GoodsTest::TearDown();
    }

    /// The adventures as start-up leaves them: created, then the sequence loaded.
    Adventures& load() {
        Adventures* adventures = Adventures::sharedInstance();
        adventures->loadMissionProgress();
        return *adventures;
    }
    /// Forgets the adventures in memory and loads them again from what was saved.
    Adventures& reload() {
        Adventures::purgeSharedInstance();
        return load();
    }
    /// Owns the skip items of the given tasks (1-based) of a mission (1-based).
    static void ownTasks(int mission, std::initializer_list<int> tasks) {
        for (int t : tasks) VGSInventory::modifyGameItem(Adventures::itemIdentifierForMission(mission - 1, t - 1), 1);
    }
    static void report(const std::string& verb, const std::string& subject, const std::string& floor,
                       const std::string& increment) {
        Adventures::postAdventuresNotification(verb, subject, floor, increment);
    }
};

}  // namespace zl::test
