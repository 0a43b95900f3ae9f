// Shared by the scene manager, layer and transition tests: scenes that write their life-cycle
// calls to a journal, and a fixture that leaves the scene manager and dispatcher as new.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "tests/support/TestSupport.h"

namespace zl::test {

using Journal = std::vector<std::string>;

/// A scene that records "<name>.enter", ".entered" (transition finished), ".exiting"
/// (transition started), ".exit" and ".cleanup".
class JournalScene : public Scene {
public:
    static JournalScene* create(const std::string& name, Journal& journal) {
        return createAutoreleased<JournalScene>([&](JournalScene& s) {
            s.name_ = name;
            s.journal_ = &journal;
            return s.init();
        });
    }
    void onEnter() override { note("enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { note("entered"); Scene::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("exiting"); Scene::onExitTransitionDidStart(); }
    void onExit() override { note("exit"); Scene::onExit(); }
    void cleanup() override { note("cleanup"); Scene::cleanup(); }

private:
    void note(const char* what) { journal_->push_back(name_ + "." + what); }
    std::string name_;
    Journal* journal_ = nullptr;
};

/// Every test starts and ends with no scene, no overlay, no timers and no touch delegates.
class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll() {
        SceneManager::shared().reset();
        Scheduler::shared().unscheduleAll();
        ActionManager::shared().removeAllActions();
        TouchDispatcher::shared().removeAllDelegates();
        TouchDispatcher::shared().setDispatchEvents(true);
        drainAutoreleasePool();
    }

    /// Runs `frames` frames of `dt` seconds.
    static void frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) SceneManager::shared().mainLoop(dt);
    }

    SceneManager& manager = SceneManager::shared();
    Journal journal;
};

}  // namespace zl::test
