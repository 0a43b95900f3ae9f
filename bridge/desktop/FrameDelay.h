// FrameDelay: work for a later frame without blocking this one. Each step is a MainThreadQueue
// task that queues the next one, so a step runs once per frame, between frames.
#pragma once

#include <functional>

namespace zl {

/// Runs `task` between frames after `frames` more frames (0: at the next drain).
void runAfterFrames(int frames, std::function<void()> task);
/// Runs `step` between frames, once per frame, for as long as it returns true.
void runEachFrame(std::function<bool()> step);

}  // namespace zl
