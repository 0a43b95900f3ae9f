// The background writer: the newest state wins, a save queued while a write is in flight is
// written after it, a process killed in the middle of writing leaves a whole file and a whole
// backup, and a file that cannot be written is reported once and kept for another try.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/io/SafeFile.h"
#include "platform/io/SaveWriter.h"
#include "tests/platform/io/IoTestSupport.h"

extern char** environ;

namespace zl {
namespace {

SaveWriter& writer() { return SaveWriter::shared(); }

TEST(SaveWriter, TheNewestStateWinsAndABurstIsOneWrite) {
    test::TempDir dir;
    const std::string a = dir.path() + "a.plist", b = dir.path() + "b.plist";
    test::HeldSaves held;
    const uint64_t before = writer().writesDone();
    for (int version = 1; version <= 5; ++version) writer().write(a, "a" + std::to_string(version));
    writer().write(b, "b1");
    EXPECT_EQ(test::readNow(a), "") << "nothing written before the burst settles or a wait";
    EXPECT_TRUE(writer().waitUntilWritten("test"));
    EXPECT_EQ(test::readNow(a), "a5");
    EXPECT_EQ(test::readNow(b), "b1");
    EXPECT_EQ(writer().writesDone() - before, 2u) << "one write per file";
}

TEST(SaveWriter, ABuilderRunsOnTheWritersThreadAndOnlyTheNewestIsBuilt) {
    test::TempDir dir;
    const std::string path = dir.path() + "UserDefault.plist";
    test::HeldSaves held;
    std::vector<std::string> built;  // read after the wait, which orders the writer's steps before it
    std::vector<std::thread::id> threads;
    auto builder = [&](std::string text) {
        return [&, text]() {
            built.push_back(text);
            threads.push_back(std::this_thread::get_id());
            return text;
        };
    };
    writer().write(path, builder("old"));
    writer().write(path, builder("new"));
    EXPECT_TRUE(built.empty()) << "nothing built on the caller's thread";
    EXPECT_TRUE(writer().waitUntilWritten("test"));
    EXPECT_EQ(test::readNow(path), "new");
    EXPECT_EQ(built, std::vector<std::string>{"new"}) << "the replaced state is never built";
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id());

    // A builder that answers nothing leaves the file as it was, says so once, and the wait
    // does not claim the newest state is on disk until a newer one is written.
    LogCapture capture;
    writer().write(path, [] { return std::string(); });
    EXPECT_FALSE(writer().waitUntilWritten("test"));
    EXPECT_EQ(test::readNow(path), "new");
    EXPECT_EQ(capture.count(path), 1u);
    writer().write(path, builder("newer"));
    EXPECT_TRUE(writer().waitUntilWritten("test"));
    EXPECT_EQ(test::readNow(path), "newer");
}

TEST(SaveWriter, LinesAreAddedInTheirOrder) {
    test::TempDir dir;
    const std::string log = dir.path() + "events.jsonl";
    test::HeldSaves held;  // lines do not wait for a burst to settle
    for (int n = 1; n <= 3; ++n) writer().append(log, std::to_string(n) + "\n");
    writer().waitForFile(log);
    writer().append(log, "4\n");
    EXPECT_TRUE(writer().waitUntilWritten("test"));
    EXPECT_EQ(test::readNow(log), "1\n2\n3\n4\n");
}

TEST(SaveWriter, ASaveQueuedDuringAWriteFollowsIt) {
    test::TempDir dir;
    const std::string path = dir.path() + "udfo.plist";
    writer().setSettleSeconds(0);
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    bool first = true;
    writer().setBeforeWriteHook([&, released](const std::string&) {
        if (!first) return;
        first = false;
        entered.set_value();
        released.wait();
    });
    const uint64_t before = writer().writesDone();
    writer().write(path, "one");
    entered.get_future().wait();  // "one" is in flight
    writer().write(path, "two");
    writer().write(path, "three");
    std::thread reader([&] { writer().waitForFile(path); });  // a read waits for the newest state
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(test::readNow(path), "");
    release.set_value();
    reader.join();
    EXPECT_EQ(test::readNow(path), "three");
    EXPECT_EQ(test::readNow(path + ".bak"), "one") << "the previous good copy";
    EXPECT_EQ(writer().writesDone() - before, 2u);
    writer().setBeforeWriteHook(nullptr);
    writer().setSettleSeconds(SaveWriter::kSettleSeconds);
}

TEST(SaveWriter, AFileThatCannotBeWrittenIsReportedOnceAndTriedAgain) {
    test::TempDir dir;
    const std::string blocked = test::unwritableDirectory(dir) + "inv0.plist";
    LogCapture capture;
    for (int attempt = 0; attempt < 3; ++attempt) {
        writer().write(blocked, "coins " + std::to_string(attempt));
        EXPECT_FALSE(writer().waitUntilWritten("test"));
    }
    MainThreadQueue::shared().drain();  // the writer's own report arrives there too
    EXPECT_EQ(capture.count(blocked), 1u);
    EXPECT_EQ(writer().failingFiles(), std::vector<std::string>{blocked});
    writer().dropFailedWrites();
}

// The child process: writes versions of one file as fast as it can until it is killed.
// Every version is "v<N>:" + filler + ":end", so a torn file is easy to see.
constexpr const char* kChildDirectory = "ZL_SAVE_WRITER_CRASH_DIR";
std::string version(int n) { return "v" + std::to_string(n) + ":" + std::string(200000, 'x') + ":end"; }
bool whole(const std::string& bytes) {
    return bytes.size() > 8 && bytes[0] == 'v' && bytes.compare(bytes.size() - 4, 4, ":end") == 0 &&
           bytes.find(':') != std::string::npos && bytes.size() - bytes.find(':') == 200000 + 5;
}

TEST(SaveWriterCrash, Child) {
    const char* directory = std::getenv(kChildDirectory);
    if (!directory) GTEST_SKIP() << "runs only as the child of KilledDuringAWrite";
    writer().setSettleSeconds(0);
    for (int n = 2;; ++n) {
        writer().write(std::string(directory) + "save.plist", version(n));
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}

TEST(SaveWriterCrash, KilledDuringAWriteLeavesAWholeFileAndBackup) {
    test::TempDir dir;
    const std::string path = dir.path() + "save.plist";
    ASSERT_TRUE(SafeFile::write(path, version(0)));
    ASSERT_TRUE(SafeFile::write(path, version(1)));
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string environment = std::string(kChildDirectory) + "=" + dir.path();
    for (int delayMs : {5, 15, 30, 60, 90}) {
        SCOPED_TRACE(delayMs);
        char filter[] = "--gtest_filter=SaveWriterCrash.Child";
        char* argv[] = {self, filter, nullptr};
        std::vector<char*> env;
        for (char** e = environ; *e; ++e) env.push_back(*e);
        env.push_back(const_cast<char*>(environment.c_str()));
        env.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(::posix_spawn(&child, self, nullptr, nullptr, argv, env.data()), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_TRUE(whole(test::readNow(path))) << "the file is the old or a new version, never torn";
        EXPECT_TRUE(whole(test::readNow(path + ".bak"))) << "and so is its backup";
    }
}

}  // namespace
}  // namespace zl
