#include "platform/io/SaveWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/base/Trace.h"
#include "platform/io/FileSystem.h"
#include "platform/io/SafeFile.h"

namespace zl {

namespace {

// Adds `bytes` to the end of `path` (created when missing); false with `problem` set.
bool appendToFile(const std::string& path, std::string_view bytes, std::string& problem) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = path + ": " + std::strerror(errno);
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SaveWriter& SaveWriter::shared() {
    // Never destroyed: the exit handler below finishes the writes and stops the thread, and no
    // static destructor may race with it.
    static SaveWriter* writer = new SaveWriter();
    return *writer;
}

SaveWriter::SaveWriter() {
    // Constructed before the exit handler is registered, so both outlive it.
    MainThreadQueue::shared();
    Trace::shared();
    FileSystem::shared();
    std::atexit([] { shared().shutdown(); });
}

void SaveWriter::startLocked() {
    if (thread_.joinable()) return;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
}

void SaveWriter::write(const std::string& path, std::string bytes) { queue(path, std::move(bytes), nullptr); }

void SaveWriter::write(const std::string& path, Builder build) {
    if (build) queue(path, std::string(), std::move(build));
}

void SaveWriter::queue(const std::string& path, std::string bytes, Builder build) {
    Builder replaced;  // an older builder is let go after the lock, like any other main-thread object
    std::lock_guard lock(mutex_);
    Queued& slot = queued_[path];
    if (slot.queuedAt == 0) slot.queuedAt = steadySeconds();  // a burst settles from its first change
    slot.bytes = std::move(bytes);
    replaced = std::exchange(slot.build, std::move(build));
    failed_.erase(path);  // the newer state replaces a failed one
    ++savesQueued_;
    startLocked();
    wake_.notify_all();
}

void SaveWriter::append(const std::string& path, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    appends_[path].append(bytes);
    ++savesQueued_;
    startLocked();
    wake_.notify_all();
}

bool SaveWriter::idleLocked() const { return queued_.empty() && appends_.empty() && inFlight_.empty(); }

bool SaveWriter::appendNextLocked(std::unique_lock<std::mutex>& lock) {
    if (appends_.empty()) return false;
    auto next = appends_.begin();
    const std::string path = next->first;
    std::string bytes = std::move(next->second);
    appends_.erase(next);
    inFlight_ = path;
    lock.unlock();

    std::string problem;
    const bool ok = appendToFile(path, bytes, problem);

    lock.lock();
    // Lines that could not be added are dropped (said once): trying again at once would spin.
    finishWrite(path, std::string(), ok, problem, /*keepBytes=*/false);
    inFlight_.clear();
    idle_.notify_all();
    return true;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty() || !appends_.empty(); });
        if (appendNextLocked(lock)) continue;  // lines added to a log file go first: no settling
        if (queued_.empty()) return;            // stopping with nothing left
        // The oldest queued change decides when the burst has settled.
        auto next = queued_.begin();
        for (auto it = queued_.begin(); it != queued_.end(); ++it)
            if (it->second.queuedAt < next->second.queuedAt) next = it;
        const double due = next->second.queuedAt + settleSeconds_;
        if (!stopping_ && waiting_ == 0 && steadySeconds() < due) {
            wake_.wait_for(lock, std::chrono::duration<double>(due - steadySeconds()));
            continue;  // look again: a wait may have begun, or more may have come
        }
        const std::string path = next->first;
        std::string bytes = std::move(next->second.bytes);
        Builder build = std::move(next->second.build);
        queued_.erase(next);
        inFlight_ = path;
        const auto hook = beforeWrite_;
        lock.unlock();

        if (hook) hook(path);
        std::string problem;
        bool ok = true;
        if (build) {
            bytes = build();
            build = nullptr;  // what it was built from goes now, on this thread
            // An empty file would not read back: the old one stays.
            if (bytes.empty()) {
                ok = false;
                problem = path + ": its content could not be built";
            }
        }
        if (ok) ok = SafeFile::write(path, bytes, &problem);

        lock.lock();
        const bool keep = !bytes.empty();  // nothing built is nothing to try again
        finishWrite(path, std::move(bytes), ok, problem, keep);
        inFlight_.clear();
        idle_.notify_all();
    }
}

void SaveWriter::finishWrite(const std::string& path, std::string bytes, bool ok, const std::string& problem,
                             bool keepBytes) {
    ++writesDone_;
    bool reported = false;
    // A state that built to nothing is not on disk: waits say so until a newer one is written.
    if (ok || keepBytes) unbuilt_.erase(path);
    else unbuilt_.insert(path);
    if (!ok) {
        // Keep the bytes for another try, unless newer ones are already queued.
        if (keepBytes && !queued_.count(path)) failed_[path] = std::move(bytes);
        if (!failing_[path]) {
            failing_[path] = true;
            reports_.push_back("Could not save " + problem + "; the game keeps it in memory and tries again");
            reported = true;
        }
    } else if (failing_.erase(path)) {
        reports_.push_back("Saved " + path + " again");
        reported = true;
    }
    if (reported) MainThreadQueue::shared().post([] { SaveWriter::shared().reportProblems(); });
}

bool SaveWriter::waitUntilWritten(const char* reason) {
    const double start = steadySeconds();
    bool allWritten = false;
    {
        std::unique_lock lock(mutex_);
        ++waiting_;
        // Failed writes get one more try: the disk may have room or rights again.
        for (auto& [path, bytes] : failed_) queued_[path] = Queued{std::move(bytes), nullptr, start};
        failed_.clear();
        if (!queued_.empty()) startLocked();
        wake_.notify_all();
        idle_.wait(lock, [this] { return idleLocked(); });
        --waiting_;
        allWritten = failed_.empty() && unbuilt_.empty();
    }
    reportProblems();
    Trace::shared().record("save-wait", {{"reason", std::string(reason ? reason : "")},
                                         {"ms", (steadySeconds() - start) * 1000.0},
                                         {"written", allWritten}});
    return allWritten;
}

void SaveWriter::waitForFile(const std::string& path) {
    std::unique_lock lock(mutex_);
    const auto settled = [&] { return !queued_.count(path) && !appends_.count(path) && inFlight_ != path; };
    if (settled()) return;
    ++waiting_;
    wake_.notify_all();
    idle_.wait(lock, settled);
    --waiting_;
}

void SaveWriter::reportProblems() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(reports_);
    }
    for (const std::string& line : lines) logLine(line);
}

uint64_t SaveWriter::writesDone() const {
    std::lock_guard lock(mutex_);
    return writesDone_;
}

uint64_t SaveWriter::savesQueued() const {
    std::lock_guard lock(mutex_);
    return savesQueued_;
}

std::vector<std::string> SaveWriter::failingFiles() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : failed_) paths.push_back(path);
    return paths;
}

void SaveWriter::dropFailedWrites() {
    std::lock_guard lock(mutex_);
    failed_.clear();
    failing_.clear();
}

void SaveWriter::setBeforeWriteHook(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(mutex_);
    beforeWrite_ = std::move(hook);
}

void SaveWriter::setSettleSeconds(double seconds) {
    std::lock_guard lock(mutex_);
    settleSeconds_ = seconds > 0 ? seconds : 0;
    wake_.notify_all();
}

void SaveWriter::shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        stopping_ = true;  // the thread writes what is queued without settling, then ends
        wake_.notify_all();
    }
    thread_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

}  // namespace zl
