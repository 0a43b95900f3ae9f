// Atomic writes that keep the previous good copy, failed writes that change nothing, and the
// recovering read: damaged files moved aside, the backup used and written back.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "platform/base/Log.h"
#include "platform/io/SafeFile.h"
#include "tests/platform/io/IoTestSupport.h"

namespace zl {
namespace {

using Status = SafeFile::Status;

// A format that is easy to damage: "OK:" followed by the payload.
struct TestParser {
    // Stays empty until a parse succeeds, which is how the read cases see that nothing was
    // accepted.
    std::string payload;
    int calls = 0;
    // The returned function keeps a pointer to this object, so the TestParser must outlive the
    // read it is passed to.
    SafeFile::Parser get() {
        return [this](std::string_view bytes, std::string& problem) {
            ++calls;
            // substr shortens to what is there, so a file of fewer than three bytes, such as "OK",
            // is rejected instead of throwing.
            if (bytes.substr(0, 3) != "OK:") {
                problem = "no OK: header";
                return false;
            }
            // Copied, since a view does not own the bytes it points to.
            payload = std::string(bytes.substr(3));
            return true;
        };
    }
};

TEST(SafeFileWrite, ReplacesAndKeepsThePreviousCopy) {
    test::TempDir dir;
    const std::string path = dir.path() + "save.plist";
    ASSERT_TRUE(SafeFile::write(path, "one"));
    EXPECT_EQ(dir.read("save.plist"), "one");
    // The first write has no previous copy to keep, so no .bak appears.
    EXPECT_EQ(test::listNames(dir.path()), (std::vector<std::string>{"save.plist"}));
    ASSERT_TRUE(SafeFile::write(path, "two"));
    ASSERT_TRUE(SafeFile::write(path, "three"));
    EXPECT_EQ(dir.read("save.plist"), "three");
    // The backup goes back one version: "one" is gone once "three" is written.
    EXPECT_EQ(dir.read("save.plist.bak"), "two");
    EXPECT_EQ(test::listNames(dir.path()), (std::vector<std::string>{"save.plist", "save.plist.bak"}))
        << "no temporary file is left behind";
    // Empty contents are a normal write, and the backup moves on as usual.
    ASSERT_TRUE(SafeFile::write(path, ""));
    EXPECT_EQ(dir.read("save.plist"), "");
    EXPECT_EQ(dir.read("save.plist.bak"), "three");
}

TEST(SafeFileWrite, AFailedWriteChangesNothing) {
    test::TempDir dir;
    const std::string path = dir.path() + "save.plist";
    ASSERT_TRUE(SafeFile::write(path, "old"));
    ASSERT_TRUE(SafeFile::write(path, "current"));

    {  // No room for the new contents (a file size limit stands in for a full disk).
        LogCapture capture;
        rlimit saved;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process when a write crosses the limit. Ignored, it lets the
        // write call fail with an error that SafeFile can report.
        auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // The hard limit stays as it was, since an unprivileged process could not raise it again.
        // The 4096 bytes written below cannot fit into 64.
        small.rlim_cur = 64;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = SafeFile::write(path, std::string(4096, 'x'));
        // Limit and handler are put back before the checks, because test output going to a file
        // would hit the limit too.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_FALSE(written);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.count(path), 1u);
    }
    EXPECT_EQ(dir.read("save.plist"), "current");
    EXPECT_EQ(dir.read("save.plist.bak"), "old");
    EXPECT_EQ(test::listNames(dir.path()), (std::vector<std::string>{"save.plist", "save.plist.bak"}));

    // One directory refuses new files, the other does not exist, and write does not create it.
    // This comes after the listing above because unwritableDirectory adds an entry to dir.
    for (const std::string& target : {test::unwritableDirectory(dir) + "save.plist", dir.path() + "gone/save.plist"}) {
        LogCapture capture;
        EXPECT_FALSE(SafeFile::write(target, "anything")) << target;
        EXPECT_EQ(capture.lines().size(), 1u) << target;
        EXPECT_EQ(capture.count(target), 1u) << target;
    }
}

TEST(SafeFileRead, RecoversThroughTheBackup) {
    struct Case {
        const char* what;
        const char* file;    // nullptr: no file
        const char* backup;  // nullptr: no backup
        Status status;
        const char* payload;       // what the caller gets
        const char* fileAfter;     // nullptr: no file afterwards
        const char* asideAfter;    // contents of "<name>.corrupt-1", nullptr: none
        size_t logLines;
    };
    // In the truncated case "OK" fails the header check and moves to .corrupt-1, the backup parses
    // to "older", and its bytes "OK:older" become the file again, with one log line for the whole
    // recovery. Two damaged copies also give one line.
    const Case cases[] = {
        {"good file", "OK:main", "OK:older", Status::Loaded, "main", "OK:main", nullptr, 0},
        {"nothing there", nullptr, nullptr, Status::Absent, "", nullptr, nullptr, 0},
        {"truncated file, good backup", "OK", "OK:older", Status::Recovered, "older", "OK:older", "OK", 1},
        {"random bytes, good backup", "\x9c\x01zz", "OK:older", Status::Recovered, "older", "OK:older", "\x9c\x01zz", 1},
        {"file lost, good backup", nullptr, "OK:older", Status::Recovered, "older", "OK:older", nullptr, 1},
        {"random bytes, no backup", "\xff\xfe", nullptr, Status::Unusable, "", nullptr, "\xff\xfe", 1},
        {"both damaged", "bad", "worse", Status::Unusable, "", nullptr, "bad", 1},
        {"file lost, damaged backup", nullptr, "worse", Status::Unusable, "", nullptr, nullptr, 1},
    };
    for (const Case& c : cases) {
        // A new directory per case, so a damaged copy gets the number 1.
        test::TempDir dir;
        const std::string path = dir.path() + "data.plist";
        if (c.file) dir.write("data.plist", c.file);
        if (c.backup) dir.write("data.plist.bak", c.backup);
        LogCapture capture;
        TestParser parser;
        EXPECT_EQ(SafeFile::read(path, parser.get()), c.status) << c.what;
        EXPECT_EQ(parser.payload, c.payload) << c.what;
        EXPECT_EQ(capture.lines().size(), c.logLines) << c.what;
        EXPECT_EQ(capture.count(path), c.logLines) << c.what << ": every line names the file";
        EXPECT_EQ(std::filesystem::exists(path), c.fileAfter != nullptr) << c.what;
        if (c.fileAfter) {
            EXPECT_EQ(dir.read("data.plist"), c.fileAfter) << c.what;
        }
        EXPECT_EQ(std::filesystem::exists(path + ".corrupt-1"), c.asideAfter != nullptr) << c.what;
        if (c.asideAfter) {
            EXPECT_EQ(dir.read("data.plist.corrupt-1"), c.asideAfter) << c.what;
        }
        // The damaged backup is numbered under its own name, apart from the copies of the main
        // file.
        if (c.backup && c.status == Status::Unusable) {
            EXPECT_EQ(dir.read("data.plist.bak.corrupt-1"), c.backup) << c.what << ": a damaged backup is kept too";
        }
        // Restoring leaves the backup in place, so it can serve again if the file is damaged once
        // more.
        if (c.status == Status::Recovered) {
            EXPECT_EQ(dir.read("data.plist.bak"), c.backup) << c.what;
        }
    }
}

TEST(SafeFileRead, NeverOverwritesAnEarlierDamagedCopy) {
    test::TempDir dir;
    const std::string path = dir.path() + "data.plist";
    dir.write("data.plist.corrupt-1", "first damage");
    dir.write("data.plist.corrupt-2", "second damage");
    dir.write("data.plist", "third damage");
    TestParser parser;
    // There is no backup to fall back on, hence Unusable. Numbers 1 and 2 are taken, so the file
    // moves to 3.
    EXPECT_EQ(SafeFile::read(path, parser.get()), Status::Unusable);
    EXPECT_EQ(dir.read("data.plist.corrupt-1"), "first damage");
    EXPECT_EQ(dir.read("data.plist.corrupt-2"), "second damage");
    EXPECT_EQ(dir.read("data.plist.corrupt-3"), "third damage");

    // The next write starts a fresh file; a later damage of it takes the next free number.
    ASSERT_TRUE(SafeFile::write(path, "OK:fresh"));
    // Written directly and not through SafeFile::write, so "OK:fresh" is not kept as a backup and
    // the read below finds just damaged bytes.
    dir.write("data.plist", "fourth damage");
    SafeFile::read(path, parser.get());
    EXPECT_EQ(dir.read("data.plist.corrupt-4"), "fourth damage");
}

}  // namespace
}  // namespace zl
