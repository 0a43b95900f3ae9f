// The key-value store: its file in the writable directory, surviving a reload, recovering
// from a damaged file through its backup, and a flush that cannot write.
#include <gtest/gtest.h>

#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/SaveWriter.h"
#include "tests/platform/io/IoTestSupport.h"

namespace zl {
namespace {

class KeyValueStoreFile : public ::testing::Test {
protected:
    void SetUp() override { FileSystem::shared().setWritablePath(dir.path()); }
    void TearDown() override {
        // Leave no store pointing into a directory that is about to disappear.
        FileSystem::shared().setWritablePath(parking.path());
        test::drainAutoreleasePool();
    }
    KeyValueStore& store = KeyValueStore::shared();
    test::TempDir parking, dir;
    std::string path() const { return dir.path() + "UserDefault.plist"; }
};

TEST_F(KeyValueStoreFile, FollowsTheWritableDirectoryAndSurvivesAReload) {
    EXPECT_EQ(store.getFilePath(), path());
    EXPECT_EQ(store.getStringForKey("music", "fallback"), "fallback");
    EXPECT_FALSE(store.hasKey("music"));
    store.setStringForKey("music", "true");
    store.setStringForKey("coins", "500");
    store.setStringForKey("gone", "x");
    store.removeKey("gone");
    ASSERT_TRUE(store.flush());

    Dictionary* onDisk = Dictionary::createWithContentsOfFile(path());
    ASSERT_NE(onDisk, nullptr);
    EXPECT_EQ(onDisk->allKeys(), (std::vector<std::string>{"music", "coins"}));

    store.setFilePath(path());  // forget the memory, read the file again
    EXPECT_EQ(store.getStringForKey("music"), "true");
    EXPECT_EQ(store.getStringForKey("coins"), "500");
    EXPECT_FALSE(store.hasKey("gone"));

    test::TempDir elsewhere;
    FileSystem::shared().setWritablePath(elsewhere.path());
    EXPECT_EQ(store.getFilePath(), elsewhere.path() + "UserDefault.plist");
    EXPECT_FALSE(store.hasKey("music")) << "a new directory starts a new store";
}

TEST_F(KeyValueStoreFile, FlushingBeforeReadingKeepsWhatTheFileHeld) {
    Dictionary* saved = Dictionary::create();
    saved->setString("7", "gems");
    ASSERT_TRUE(saved->writeToFile(path()));
    store.setFilePath(path());
    store.setStringForKey("coins", "1");
    ASSERT_TRUE(store.flush());
    store.setFilePath(path());
    EXPECT_EQ(store.getStringForKey("gems"), "7");
    EXPECT_EQ(store.getStringForKey("coins"), "1");
}

TEST_F(KeyValueStoreFile, RecoversADamagedFileFromItsBackup) {
    store.setStringForKey("coins", "500");
    ASSERT_TRUE(store.flush());
    test::waitForSaves();
    store.setStringForKey("coins", "650");
    ASSERT_TRUE(store.flush());  // the file holds 650, its backup 500

    const std::string whole = dir.read("UserDefault.plist");
    dir.write("UserDefault.plist", whole.substr(0, whole.size() / 2));
    LogCapture capture;
    store.setFilePath(path());
    EXPECT_EQ(store.getStringForKey("coins"), "500");
    EXPECT_EQ(capture.count(path()), 1u) << "moved aside and restored: one line";
    EXPECT_EQ(dir.read("UserDefault.plist.corrupt-1"), whole.substr(0, whole.size() / 2)) << "never deleted";
    EXPECT_NE(Dictionary::createWithContentsOfFile(path()), nullptr) << "the good copy is the file again";

    // With the backup damaged too, the store starts empty and says so.
    dir.write("UserDefault.plist", "\x01\x02\x03 not a plist");
    dir.write("UserDefault.plist.bak", "");
    capture.clear();
    store.setFilePath(path());
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_EQ(capture.count("no usable copy"), 1u);
}

TEST_F(KeyValueStoreFile, AFlushThatCannotWriteKeepsTheValues) {
    const std::string blocked = test::unwritableDirectory(dir) + "UserDefault.plist";
    store.setFilePath(blocked);
    store.setStringForKey("best", "1234.5000");
    LogCapture capture;
    EXPECT_TRUE(store.flush()) << "handed to the writer";
    EXPECT_FALSE(SaveWriter::shared().waitUntilWritten("test"));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.count(blocked), 1u);
    EXPECT_EQ(store.getStringForKey("best"), "1234.5000");
    EXPECT_EQ(SaveWriter::shared().failingFiles(), std::vector<std::string>{blocked});

    // Pointed elsewhere, the new file is read afresh; the old one is still tried at each wait,
    // without another log line.
    capture.clear();
    store.setFilePath(path());
    EXPECT_FALSE(store.hasKey("best"));
    EXPECT_FALSE(SaveWriter::shared().waitUntilWritten("test"));
    EXPECT_EQ(capture.count(blocked), 0u);
    SaveWriter::shared().dropFailedWrites();
}

}  // namespace
}  // namespace zl
