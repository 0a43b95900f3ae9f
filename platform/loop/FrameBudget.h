// FrameBudget: what both drivers share about when a run is over, and how it ends.
#pragma once

#include <cstdint>

#include "platform/scene/SceneManager.h"

namespace zl {

/// Counts the frames of a run against its limit and ends the run cleanly.
class FrameBudget {
public:
    /// `limit` frames at most (0: no limit).
    explicit FrameBudget(uint64_t limit) : limit_(limit), start_(SceneManager::shared().getTotalFrames()) {}

    /// Frames run since the budget was made.
    uint64_t framesRun() const { return SceneManager::shared().getTotalFrames() - start_; }
    /// False once the scene manager has ended or the limit is reached.
    bool allowsAnotherFrame() const {
        return !SceneManager::shared().hasEnded() && (limit_ == 0 || framesRun() < limit_);
    }
    /// Takes every scene down (their exit steps run) unless the program ended already.
    static void endRun() {
        SceneManager& manager = SceneManager::shared();
        if (manager.hasEnded()) return;
        manager.end();
        manager.mainLoop(0);
    }

private:
    uint64_t limit_;
    uint64_t start_;
};

}  // namespace zl
