// Shared by the node, scheduler and action tests: a fixture that leaves the shared managers
// empty, a root node that is running, and a renderer reference for visit (which only passes it on).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scheduler.h"
#include "tests/support/TestSupport.h"

namespace zl::test {

/// Clears the shared scheduler, action manager and autorelease pool around each test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        root_.reset();
        reset();
    }

    /// A node that has entered, as a running scene would be.
    Node* runningRoot() {
        if (!root_) {
            root_ = Node::create();
            root_->onEnter();
        }
        return root_.get();
    }

    /// Runs `frames` frames of `dt` seconds.
    static void runFrames(int frames, float dt) {
        for (int i = 0; i < frames; ++i) Scheduler::shared().update(dt);
    }

private:
    static void reset() {
        ActionManager::shared().removeAllActions();
        Scheduler::shared().unscheduleAll();
        drainAutoreleasePool();
    }

    RefPtr<Node> root_;
};

/// visit takes a Renderer it never looks into; the scene tests have no real one.
inline Renderer& nullRenderer() {
    static char storage;
    return *reinterpret_cast<Renderer*>(&storage);
}

}  // namespace zl::test
