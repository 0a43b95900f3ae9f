/*
 * Checks the settings store and the player settings that build on it. Text values go obscured into
 * UserDefault.plist, while whole objects go in the clear into udfo.plist. Values are held in
 * memory and saved through SaveWriter, so the tests look at both sides: what a getter returns and
 * what the file contains. They also cover damaged files, a directory that cannot be written, and
 * switching directories, which forces a fresh read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/EncrytionUtil.h"
#include "app/ObscuringKey.h"
#include "app/PlayerSettings.h"
#include "app/SettingsManager.h"
#include "app/UserEncrytionUtil.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/SaveWriter.h"
#include "tests/app/AppTestSupport.h"

namespace zl {
namespace {

using SettingsManagerTest = test::WritableDirTest;

SettingsManager& settings() { return *SettingsManager::sharedSettingsManager(); }

// Reads a file by its full path, for files outside the test's own directory. A file that cannot be
// opened gives an empty string, so callers that need content check for it.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST_F(SettingsManagerTest, TypedValuesConvertThroughTheirTexts) {
    settings().setIntegerForKey("games-played", -42);
    settings().setFloatForKey("f", 3.14159f);
    // Floats are stored with two decimals and doubles with four: 3.14159 becomes "3.14" and
    // 2.718281828 becomes "2.7183". Reading parses that text, so the lost digits do not come back.
    settings().setDoubleForKey("d", 2.718281828);
    settings().setBoolForKey("b", true);
    EXPECT_EQ(settings().getStringForKey("games-played"), "-42");
    EXPECT_EQ(settings().getIntegerForKey("games-played"), -42);
    EXPECT_EQ(settings().getStringForKey("f"), "3.14");
    EXPECT_FLOAT_EQ(settings().getFloatForKey("f"), 3.14f);  // only two decimals survive
    EXPECT_EQ(settings().getStringForKey("d"), "2.7183");
    EXPECT_DOUBLE_EQ(settings().getDoubleForKey("d"), 2.7183);
    EXPECT_TRUE(settings().getBoolForKey("b"));

    // A bool is true only for exactly "true"; a missing key reads as the empty value.
    for (const char* text : {"TRUE", "1", "yes", ""}) {
        settings().setStringForKey("b", text);
        EXPECT_FALSE(settings().getBoolForKey("b")) << text;
    }
    EXPECT_EQ(settings().getStringForKey("missing"), "");
    // A missing key reads as empty text, and empty text converts to zero.
    EXPECT_EQ(settings().getIntegerForKey("missing"), 0);
    EXPECT_EQ(settings().getDoubleForKey("missing"), 0.0);
}

TEST_F(SettingsManagerTest, KeysAndValuesAreStoredObscuredAndFlushedAtOnce) {
    settings().setStringForKey("selected-character", "com.fernwick.zorblift2.char.rosie");
    const std::string onDisk = dir.read("UserDefault.plist");
    EXPECT_EQ(onDisk.find("selected-character"), std::string::npos);
    EXPECT_EQ(onDisk.find("rosie"), std::string::npos);
    // This lookup works because Encryt gives the same result for the same text and key; the stored
    // name can therefore be computed again.
    EXPECT_NE(onDisk.find(EncrytionUtil::Encryt("selected-character", obscuringKey())), std::string::npos);

    // A fresh read of the file (a new process) finds the value.
    KeyValueStore::shared().setFilePath(dir.path() + "UserDefault.plist");
    EXPECT_EQ(settings().getStringForKey("selected-character"), "com.fernwick.zorblift2.char.rosie");
    // The lower-level helper must agree with the manager when it gets the same store and key, and
    // a null store gives an empty value.
    EXPECT_EQ(UserEncrytionUtil::getStringForKey(&KeyValueStore::shared(), "selected-character", obscuringKey()),
              "com.fernwick.zorblift2.char.rosie");
    EXPECT_EQ(UserEncrytionUtil::getStringForKey(nullptr, "selected-character", obscuringKey()), "");
}

TEST_F(SettingsManagerTest, EmptyValueIsStoredAndReadsBackEmpty) {
    settings().setStringForKey("music", "");
    // The getter returns "" for a missing key too, so only hasKey can show that the empty value
    // was really stored.
    EXPECT_TRUE(KeyValueStore::shared().hasKey(EncrytionUtil::Encryt("music", obscuringKey())));
    EXPECT_EQ(settings().getStringForKey("music"), "");
    EXPECT_FALSE(settings().getBoolForKey("music"));
}

TEST_F(SettingsManagerTest, NameSharingBytesWithTheKeyKeepsThemAndReadsBack) {
    // Built from the key in use instead of a fixed text, so the overlap also holds when the key
    // has been overridden.
    const std::string name = std::string(obscuringKey()).substr(0, 4) + "-x";  // first four bytes equal the key's
    std::string obscured = name;
    EncrytionUtil::XORM(obscured, 0, static_cast<int>(obscured.size()) - 1, obscuringKey());
    // XORM leaves a byte alone when it equals its key byte, so the start of the name stays
    // readable. The check after it shows that such a name can still be used as a key.
    EXPECT_EQ(obscured.substr(0, 4), name.substr(0, 4));
    settings().setStringForKey(name, "kept");
    EXPECT_EQ(settings().getStringForKey(name), "kept");
}

TEST_F(SettingsManagerTest, ReadingAnObjectFirstCreatesAnEmptyFile) {
    EXPECT_EQ(settings().getObjectForKey("missions"), nullptr);
    // The file is saved in the background, so the test waits before it looks for it.
    test::waitForSaves();
    ASSERT_TRUE(std::filesystem::exists(dir.path() + "udfo.plist"));
    // The closing bracket is left out so that both "<dict>" and "<dict/>" match.
    EXPECT_NE(dir.read("udfo.plist").find("<dict"), std::string::npos);
}

TEST_F(SettingsManagerTest, ObjectsAreWrittenInTheClearAndReadBackInANewDirectory) {
    auto* rewards = Array::createWithStrings({"com.fernwick.zorblift2.gems"});
    settings().setObjectForKey("adventure-rewards-q", rewards);
    EXPECT_NE(dir.read("udfo.plist").find("com.fernwick.zorblift2.gems"), std::string::npos);

    test::TempDir other;  // switching directories drops the held dictionary; switching back reads the file
    useWritableDirectory(other.path());
    EXPECT_EQ(settings().getObjectForKey("adventure-rewards-q"), nullptr);
    useWritableDirectory(dir.path());
    // The getter returns a general object; the cast gives null for a missing value and for one of
    // another type, and the assertion below catches both.
    auto* read = dynamic_cast<Array*>(settings().getObjectForKey("adventure-rewards-q"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->stringAtIndex(0)->text(), "com.fernwick.zorblift2.gems");
}

// A damaged "udfo.plist" beside a good previous copy: the good copy is used, the damaged file
// is kept aside, and one log line names the file.
TEST_F(SettingsManagerTest, DamagedObjectFileFallsBackToItsGoodCopy) {
    const std::string goodBytes = readFile(test::fixturePath("app/udfo-good.plist"));
    // An empty fixture would make the first damaged version empty as well, and the cases would
    // prove nothing.
    ASSERT_FALSE(goodBytes.empty());
    std::string randomBytes;
    // The bytes look random but are the same in every run: 41, 114, 187, 4 and so on. As 73 is
    // odd, the first 256 steps produce each byte value once.
    for (int i = 0; i < 300; ++i) randomBytes += static_cast<char>((i * 73 + 41) % 256);
    // One version is a plist cut off in the middle, the other is no plist at all.
    const std::string damaged[] = {goodBytes.substr(0, goodBytes.size() / 2), randomBytes};

    for (const std::string& bytes : damaged) {
        // Each case gets a new directory, so the damaged file is set aside as "corrupt-1" both
        // times.
        test::TempDir fresh;
        fresh.write("udfo.plist", bytes);
        fresh.write("udfo.plist.bak", goodBytes);
        useWritableDirectory(fresh.path());

        LogCapture log;
        // This read is what loads the file, so the log capture has to be in place before it.
        auto* missions = dynamic_cast<Dictionary*>(settings().getObjectForKey("missions"));
        ASSERT_NE(missions, nullptr);
        EXPECT_EQ(missions->valueForKey("current")->text(), "3");
        EXPECT_GE(log.count("udfo.plist"), 1u);
        EXPECT_EQ(fresh.read("udfo.plist.corrupt-1"), bytes) << "the damaged file is kept, not deleted";
    }
}

TEST_F(SettingsManagerTest, ObjectFileWithoutAnyGoodCopyIsReplacedByAnEmptyOne) {
    dir.write("udfo.plist", "<plist><dict><key>missions");
    LogCapture log;
    EXPECT_EQ(settings().getObjectForKey("missions"), nullptr);
    EXPECT_GE(log.count("udfo.plist"), 1u);
    EXPECT_EQ(dir.read("udfo.plist.corrupt-1"), "<plist><dict><key>missions");
    // After the damaged file has been set aside, the store must accept and save new objects as
    // usual.
    settings().setObjectForKey("missions", String::create("x"));
    EXPECT_NE(dir.read("udfo.plist").find("missions"), std::string::npos);
}

// A writable directory under a regular file cannot be created or written, even by root. The
// values stay in memory; each file that cannot be saved is reported once, however often it is
// tried, and written as soon as the directory can take it.
TEST_F(SettingsManagerTest, UnwritableDirectoryKeepsValuesInMemory) {
    const std::string blocker = dir.write("blocker", "a regular file");
    useWritableDirectory(blocker + "/saves/");

    LogCapture log;
    settings().setObjectForKey("missions", String::create("first"));
    // Waiting reports failure here, because the parent of the save directory is a regular file.
    EXPECT_FALSE(SaveWriter::shared().waitUntilWritten("test"));
    settings().setObjectForKey("missions", String::create("in memory"));
    settings().setStringForKey("sounds", "true");
    EXPECT_FALSE(SaveWriter::shared().waitUntilWritten("test"));
    settings().setStringForKey("sounds", "false");
    EXPECT_FALSE(SaveWriter::shared().waitUntilWritten("test"));
    // Three waits fail in total, but there are only two files, the object file and the text
    // values, and each may add one line.
    EXPECT_EQ(log.count("Could not save"), 2u) << "each file reported once";
    EXPECT_EQ(log.count("Could not save " + blocker + "/saves/udfo.plist"), 1u);
    auto* kept = dynamic_cast<String*>(settings().getObjectForKey("missions"));
    ASSERT_NE(kept, nullptr);
    // The second value counts, not the "first" that also failed to reach the disk.
    EXPECT_EQ(kept->text(), "in memory");
    EXPECT_EQ(settings().getStringForKey("sounds"), "false");

    // The way is cleared: the next wait writes the newest state of both files.
    std::filesystem::remove(blocker);
    std::filesystem::create_directories(blocker + "/saves/");
    // Drops the failure lines, so the count below sees only what the recovery logs.
    log.clear();
    // No setter is called after the directory becomes usable; the wait itself has to try the
    // failed files again.
    EXPECT_TRUE(SaveWriter::shared().waitUntilWritten("test"));
    EXPECT_EQ(log.count("again"), 2u);
    EXPECT_NE(readFile(blocker + "/saves/udfo.plist").find("in memory"), std::string::npos);
    EXPECT_TRUE(SaveWriter::shared().failingFiles().empty());
}

TEST_F(SettingsManagerTest, FirstStartMakesTheDefaultCharacterSelectedAndOwned) {
    // Stored before init runs, so the star count must come from the settings and not from a
    // starting value.
    settings().setIntegerForKey("savestars", 3);
    PlayerSettings& player = *PlayerSettings::sharedInstance();
    // PlayerSettings is a shared object, so init is called explicitly to load the values of this
    // test.
    ASSERT_TRUE(player.init());
    EXPECT_EQ(player.getCharacter()->text(), PlayerSettings::kDefaultCharacter);
    EXPECT_EQ(settings().getStringForKey("selected-character"), PlayerSettings::kDefaultCharacter);
    EXPECT_EQ(settings().getStringForKey("character"), PlayerSettings::kDefaultCharacter);
    // Ownership is stored under the character's own identifier, with "1" as the value. A first
    // start thus writes three entries: the two that name the character and this one.
    EXPECT_EQ(settings().getStringForKey(PlayerSettings::kDefaultCharacter), "1");
    EXPECT_EQ(player.getSaveStars(), 3);
}

TEST_F(SettingsManagerTest, SelectedCharacterIsKeptWithoutTouchingTheDefault) {
    settings().setStringForKey("selected-character", "com.fernwick.zorblift2.char.rosie");
    PlayerSettings& player = *PlayerSettings::sharedInstance();
    ASSERT_TRUE(player.init());
    EXPECT_EQ(player.getCharacter()->text(), "com.fernwick.zorblift2.char.rosie");
    // With a character already selected, the first-start step must not run, so the default one has
    // no ownership entry.
    EXPECT_EQ(settings().getStringForKey(PlayerSettings::kDefaultCharacter), "");
}

}  // namespace
}  // namespace zl
