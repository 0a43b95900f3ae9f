// SaveWriter: the one background thread that puts the game's saves on the disk.
//
// The game's in-memory state is the truth at once; a save hands the writer the bytes of a
// whole file, or a builder of them (a captured property list whose text is built on the
// writer's thread, so the main thread never pays for it), and returns. The writer keeps only the newest bytes queued for each file (a write
// queued while an earlier one of the same file waits replaces it), lets a burst of changes
// settle for kSettleSeconds, and writes each file the safe way (SafeFile::write: temporary
// file, flush, rename, previous good copy kept) on its own thread, so nothing on the frame
// path waits for the disk.
//
// The game waits for the writer only where a lost write would cost the player something:
// going to the background, exit, a credited real-money purchase, a run's end
// (waitUntilWritten). A write that fails keeps its bytes and is tried again at the next wait or
// the next save of that file; the failure is reported once per file in the log, on the main
// thread, until a write of that file succeeds again.
//
// Lines added to a log file (append) are written in order, as soon as the thread is free.
//
// Reads of a file through SafeFile first wait for that file's queued write, so a file read
// back always holds the newest state.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zl {

/// The background writer of the game's save files (one per process).
class SaveWriter {
public:
    /// How long the writer lets queued changes settle before writing them (seconds). A crash
    /// loses at most this much more than the write in flight.
    static constexpr double kSettleSeconds = 0.1;

    static SaveWriter& shared();

    /// Queues `bytes` as the whole new content of `path`, replacing any bytes queued for it
    /// and not yet taken. Returns at once (any thread, main thread in the game).
    void write(const std::string& path, std::string bytes);

    /// Builds a file's whole content on the writer's thread. It owns what it builds from and
    /// touches no engine object (their counts are main-thread only).
    using Builder = std::function<std::string()>;
    /// Like write(path, bytes), with the bytes built by `build` on the writer's thread just
    /// before the file is written; a newer save of `path` replaces it unbuilt. A builder that
    /// answers nothing leaves the file as it was, reported like a failed write.
    void write(const std::string& path, Builder build);

    /// Queues `bytes` to be added to the end of `path` (a log of events), after what was
    /// queued for it before. Returns at once.
    void append(const std::string& path, std::string_view bytes);

    /// Blocks until every queued write has been tried, writing at once without the settling
    /// delay; failed writes are tried once more. `reason` ("background", "exit", "purchase",
    /// "run-end") goes to the trace. True when every file holds its newest state.
    bool waitUntilWritten(const char* reason);
    /// Blocks until `path` has no queued or unfinished write (before reading it back).
    void waitForFile(const std::string& path);

    /// Logs the failures and recoveries the writer found since the last report (main thread;
    /// the frame loop and every wait call it).
    void reportProblems();

    /// Writes finished (successfully or not) and saves handed over since start, for figures.
    uint64_t writesDone() const;
    uint64_t savesQueued() const;
    /// Paths whose last write failed and that wait for another try.
    std::vector<std::string> failingFiles() const;

    /// Forgets the bytes of every failed write (tests; a directory given up for good).
    void dropFailedWrites();

    /// Runs `hook(path)` on the writer's thread before each write (tests: holds a write in
    /// flight). An empty hook removes it.
    void setBeforeWriteHook(std::function<void(const std::string& path)> hook);
    /// Sets the settling delay (tests; seconds, 0 writes as soon as possible).
    void setSettleSeconds(double seconds);

    /// Finishes every queued write and stops the thread (exit). A later write starts it again.
    void shutdown();

private:
    SaveWriter();
    void startLocked();
    void run();
    bool idleLocked() const;
    void finishWrite(const std::string& path, std::string bytes, bool ok, const std::string& problem, bool keepBytes);
    bool appendNextLocked(std::unique_lock<std::mutex>& lock);

    void queue(const std::string& path, std::string bytes, Builder build);

    struct Queued {
        std::string bytes;
        Builder build;  // when set, makes `bytes` on the writer's thread
        double queuedAt = 0;  // steady seconds
    };

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // work queued, a wait begun, or stopping
    std::condition_variable idle_;  // a write finished
    std::map<std::string, Queued> queued_;
    std::map<std::string, std::string> appends_;  // lines waiting to be added to files
    std::map<std::string, std::string> failed_;  // bytes of failed writes, kept for another try
    std::map<std::string, bool> failing_;        // files whose failure was reported
    std::set<std::string> unbuilt_;              // files whose newest state built to nothing
    std::vector<std::string> reports_;           // lines for the main thread's log
    std::string inFlight_;                        // the file being written, "" when none
    std::function<void(const std::string&)> beforeWrite_;
    std::thread thread_;
    double settleSeconds_ = kSettleSeconds;
    int waiting_ = 0;  // waits in progress: write at once
    bool stopping_ = false;
    uint64_t writesDone_ = 0;
    uint64_t savesQueued_ = 0;
};

}  // namespace zl
