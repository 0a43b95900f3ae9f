/*
 * Chains main-thread tasks: each posted step runs, then is posted again if it returned true.
 */
#include "bridge/desktop/FrameDelay.h"

#include <memory>

#include "platform/base/MainThreadQueue.h"

namespace zl {

namespace {
void postStep(std::shared_ptr<std::function<bool()>> step) {
    MainThreadQueue::shared().post([step] {
        if ((*step)()) postStep(step);
    });
}
}  // namespace

void runEachFrame(std::function<bool()> step) { postStep(std::make_shared<std::function<bool()>>(std::move(step))); }

void runAfterFrames(int frames, std::function<void()> task) {
    auto left = std::make_shared<int>(frames);
    runEachFrame([left, task = std::move(task)] {
        // Tested before it drops: with 2 frames, two drains return true and the third runs the
        // task.
        if ((*left)-- > 0) return true;
        task();
        return false;
    });
}

}  // namespace zl
