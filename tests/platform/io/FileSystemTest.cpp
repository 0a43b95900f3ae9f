// The content search (order, sub-directories, the name's own directory, the cache), file
// reading, and the writable directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"
#include "tests/platform/io/IoTestSupport.h"

namespace zl {
namespace {

// Lays out small directory trees in temporary directories, points the shared FileSystem at them
// and checks which path a name resolves to. Search directories are tried in their given order, and
// inside each one the sub-directories come before the directory itself. Answers are remembered, so
// a test that adds files later must purge, report the write or install new paths to see them. The
// instance is shared by the whole process, and the fixture therefore resets its settings after
// each test.
class FileSystemSearch : public ::testing::Test {
protected:
    void SetUp() override {
        fs.setResourceRoot(root.path());
        // One name comes without its slash and one with it; both forms must lead to the same kind
        // of path.
        fs.setSearchResolutionsOrder({"hd", "sd/"});
        // A relative directory with its slash, one without, an absolute one, the root itself.
        fs.setSearchPaths({"loc/", "pay", other.path() + "abs", ""});
    }
    // Without this, later tests would search directories that belong to this one.
    void TearDown() override {
        fs.setSearchPaths({""});
        fs.setSearchResolutionsOrder({});
        fs.setResourceRoot("");
    }
    FileSystem& fs = FileSystem::shared();
    test::TempDir root, other;
};

TEST_F(FileSystemSearch, FollowsDirectoryThenSubDirectoryOrder) {
    for (const char* file : {"loc/a.png", "pay/a.png", "pay/hd/a.png",   // localized wins everywhere
                             "pay/b.png", "pay/sd/b.png",                 // a sub-directory beats its directory
                             "pay/sd/c.png", "pay/hd/c.png",              // sub-directories in order
                             "pay/x/hd/d.png", "pay/hd/x/d.png",          // the name's directory comes first
                             "dlc/payloads/kit/coin.plist"})              // found under the root itself
        root.write(file, file);
    // Exists only under the absolute search path, which shows that sub-directories are tried there
    // too.
    other.write("abs/sd/e.png", "e");
    // hd is tried before pay itself, so this directory would win if a matching name were enough.
    std::filesystem::create_directories(root.path() + "pay/hd/f.png");  // a directory is no file
    root.write("pay/f.png", "f");

    struct Case { const char* name; std::string expected; };
    const Case cases[] = {
        {"a.png", root.path() + "loc/a.png"},
        {"b.png", root.path() + "pay/sd/b.png"},
        {"c.png", root.path() + "pay/hd/c.png"},
        {"x/d.png", root.path() + "pay/x/hd/d.png"},
        {"e.png", other.path() + "abs/sd/e.png"},
        {"f.png", root.path() + "pay/f.png"},
        {"dlc/payloads/kit/coin.plist", root.path() + "dlc/payloads/kit/coin.plist"},
        {"missing.png", "missing.png"},
        {"/nowhere/abs.png", "/nowhere/abs.png"},
        {"", ""},
    };
    // For x/d.png the parts join as pay/ + x/ + hd/ + d.png, which is why pay/hd/x/d.png is passed
    // over. A missing, absolute or empty name comes back unchanged, so the result alone does not
    // prove that a file exists.
    for (const Case& c : cases) EXPECT_EQ(fs.fullPathForFilename(c.name), c.expected) << c.name;
}

// Hits and misses are both remembered: a name asked again costs no file-system look-up. A miss
// is forgotten when the program writes a file of that name, or when the cache is purged.
TEST_F(FileSystemSearch, CachesHitsAndMissesUntilPurgedOrWritten) {
    root.write("pay/g.png", "payload");
    EXPECT_EQ(fs.fullPathForFilename("g.png"), root.path() + "pay/g.png");
    // loc is searched before pay, so a fresh search would pick this file; the old answer shows
    // that none was made.
    root.write("loc/g.png", "localized");
    EXPECT_EQ(fs.fullPathForFilename("g.png"), root.path() + "pay/g.png") << "first answer kept";
    fs.purgeCachedEntries();
    EXPECT_EQ(fs.fullPathForFilename("g.png"), root.path() + "loc/g.png");

    EXPECT_EQ(fs.fullPathForFilename("late.png"), "late.png");
    // Read once late.png has been missed and g.png found, so the questions below can be answered
    // without touching the disk.
    const uint64_t lookUps = fs.lookUps();
    EXPECT_EQ(fs.fullPathForFilename("late.png"), "late.png");
    EXPECT_FALSE(fs.isFileExist("late.png"));
    EXPECT_TRUE(fs.isFileExist("g.png"));
    EXPECT_EQ(fs.lookUps(), lookUps) << "answered from the cache";
    std::filesystem::create_directories(root.path() + "pay");
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // next question.
    std::ofstream(root.path() + "pay/late.png") << "behind the cache's back";
    EXPECT_EQ(fs.fullPathForFilename("late.png"), "late.png") << "the content roots do not change under a run";
    // Takes the full path, yet it clears the miss remembered under the short name.
    fs.noteFileWritten(root.path() + "pay/late.png");
    EXPECT_EQ(fs.fullPathForFilename("late.png"), root.path() + "pay/late.png");

    // Installing search paths or sub-directories starts afresh.
    root.write("pay/hd/late.png", "hd");
    // The remembered pay/late.png would otherwise hide the new file in hd.
    fs.setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(fs.fullPathForFilename("late.png"), root.path() + "pay/hd/late.png");
    // Given without a slash, which the search supplies itself while the getter returns the text
    // untouched.
    fs.setSearchPaths({"loc"});
    EXPECT_EQ(fs.fullPathForFilename("g.png"), root.path() + "loc/g.png");
    EXPECT_EQ(fs.getSearchPaths(), (std::vector<std::string>{"loc"})) << "kept as given";
    EXPECT_EQ(fs.getSearchResolutionsOrder(), (std::vector<std::string>{"hd"}));
}

TEST_F(FileSystemSearch, ReadsResolvedFiles) {
    root.write("pay/sd/h.txt", "hello");
    root.write("pay/empty.txt", "");
    EXPECT_TRUE(fs.isFileExist("h.txt"));
    EXPECT_FALSE(fs.isFileExist("nope.txt"));
    EXPECT_FALSE(fs.isFileExist("pay")) << "directories are not files";
    EXPECT_EQ(fs.getStringFromFile("h.txt"), "hello");
    // A missing file reads as an empty string here; callers that must tell it from an empty file
    // need getDataFromFile, which returns no value.
    EXPECT_EQ(fs.getStringFromFile("nope.txt"), "");
    ASSERT_TRUE(fs.getDataFromFile("empty.txt").has_value());
    EXPECT_TRUE(fs.getDataFromFile("empty.txt")->empty());
    EXPECT_FALSE(fs.getDataFromFile("nope.txt").has_value());
    // An absolute path skips the search and is read directly.
    const auto data = fs.getDataFromFile(root.path() + "pay/sd/h.txt");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), "hello");
}

TEST_F(FileSystemSearch, ListsTheFilesOfAContentDirectoryInEverySearchDirectory) {
    root.write("loc/sfx/b.ogg", "");
    root.write("pay/sfx/a.ogg", "");
    root.write("pay/sfx/b.ogg", "");  // the same name in another search directory: once
    root.write("pay/sfx/notes.txt", "");
    // Lies one level further down and must not be listed, as the listing does not descend.
    root.write("pay/sfx/deeper/c.ogg", "");
    other.write("abs/sfx/d.ogg", "");
    const uint64_t lookUps = fs.lookUps();
    // Sorted by name rather than by search order, which would put b.ogg from loc first.
    EXPECT_EQ(fs.contentFileNamesIn("sfx", ".ogg"), (std::vector<std::string>{"a.ogg", "b.ogg", "d.ogg"}));
    // An empty ending lets every file through, and the slash after the directory makes no
    // difference.
    EXPECT_EQ(fs.contentFileNamesIn("sfx/", ""), (std::vector<std::string>{"a.ogg", "b.ogg", "d.ogg", "notes.txt"}));
    EXPECT_TRUE(fs.contentFileNamesIn("nowhere", "").empty());
    EXPECT_EQ(fs.lookUps(), lookUps) << "no file-status call: the content index and directory listings answer";
}

// A root given relative to the working directory (--resources cp1): the paths the search hands
// out are found again when asked for, as every reader of a resolved path does.
TEST(FileSystemRelativeRoot, ResolvedPathsAreFoundAgain) {
    test::TempDir work;
    work.write("pack/dlc/a.plist", "a");
    // The working directory belongs to the whole process, so it is saved here and restored before
    // the test ends.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    FileSystem& fs = FileSystem::shared();
    fs.setResourceRoot("pack");
    fs.setSearchPaths({"dlc", ""});
    const std::string found = fs.fullPathForFilename("a.plist");
    // The answer is absolute although the root was given as "pack", so it cannot be joined to the
    // root a second time.
    EXPECT_EQ(found, work.path() + "pack/dlc/a.plist");
    EXPECT_TRUE(fs.isFileExist(found));
    EXPECT_EQ(fs.getStringFromFile(found), "a");
    std::filesystem::current_path(before);
    fs.setSearchPaths({""});
    fs.setResourceRoot("");
}

TEST(FileSystemWritable, CreatesTheDirectoryOrSaysWhyNot) {
    FileSystem& fs = FileSystem::shared();
    test::TempDir dir;
    fs.setWritablePath(dir.path() + "deep/er/saves");
    // Missing parents are created, and a slash is added so that a file name can be appended
    // directly.
    EXPECT_EQ(fs.getWritablePath(), dir.path() + "deep/er/saves/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "deep/er/saves"));

    LogCapture capture;
    // write() returns the path of a regular file. A directory cannot be made beneath that, so
    // creation fails.
    const std::string blocked = dir.write("file", "x") + "/saves";
    fs.setWritablePath(blocked);
    // The failure is reported in a single line that names the path.
    EXPECT_EQ(capture.count(blocked), 1u);
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(FileSystemWritable, DefaultFollowsXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because the pointers from getenv may no longer be valid after setenv. From here on
    // the pointers themselves serve only to tell whether a variable was set.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(FileSystem::defaultWritablePath(), "/data/xdg/zorblift2/");
    // Not an absolute path, so the choice falls through to HOME, just as when the variable is
    // unset.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(FileSystem::defaultWritablePath(), "/home/player/.local/share/zorblift2/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(FileSystem::defaultWritablePath(), "/home/player/.local/share/zorblift2/");

    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
    // The variable has just been unset, so nothing is left to do if it was not set at the start.
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

}  // namespace
}  // namespace zl
