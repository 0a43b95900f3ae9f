// MainThreadQueue: work handed from a worker thread to the main thread. Workers post; the
// frame loop drains the queue once per frame, before the scheduler runs, so completions
// always arrive between frames on the main thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace zl {

/// A locked queue of tasks run on the main thread.
class MainThreadQueue {
public:
    static MainThreadQueue& shared();

    /// Queues `task` (any thread).
    void post(std::function<void()> task);
    /// Runs every task queued so far, in order (main thread). Tasks queued while running wait
    /// for the next drain. Returns how many ran.
    size_t drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace zl
