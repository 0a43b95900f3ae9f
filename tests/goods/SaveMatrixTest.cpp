// The three saved files (the settings store, "udfo.plist" and "inv0.plist") against every kind
// of damage a phone can leave behind: the game starts, one log line names the file and what
// happened, and whatever the previous good copy held is still there.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/SettingsManager.h"
#include "goods/GoodsIdentifiers.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/SaveWriter.h"
#include "tests/goods/GoodsTestSupport.h"

namespace zl {
namespace {

namespace fs = std::filesystem;

// A binary property list { "a\0": "x" }: a key libplist 2.2 aborts on.
std::string keyWithAZero() {
    std::string out = std::string("bplist00\xD1\x01\x02\x62\x00" "a\x00\x00\x51x\x08\x0b\x10", 21);
    out += std::string(6, '\0') + "\x01\x01";
    for (uint64_t v : {uint64_t(3), uint64_t(0), uint64_t(18)})
        for (int shift = 56; shift >= 0; shift -= 8) out += char(v >> shift & 0xFF);
    return out;
}

class SaveMatrix : public test::GoodsTest {
protected:
    void SetUp() override {
        GoodsTest::SetUp();
        VGSInventory::initializeInventory();
        // Each value is written twice, so that the backup holds it as well as the file.
        for (int i = 0; i < 2; ++i) {
            settings().setStringForKey("player-name", "Ana");
            Dictionary* progress = Dictionary::create();
            progress->setString("7", "level");
            settings().setObjectForKey("progress", progress);
            VGSInventory::serializeToDisk();
            flush();  // two separate writes, not one coalesced
        }
        VGSInventory::modifyCurrency(goods::kCoins, 123);  // 623, written ...
        flush();
        VGSInventory::serializeToDisk();                     // ... and kept as the backup
        flush();
    }

    /// Waits for the background writer, as the game does at a run's end.
    static void flush() { SaveWriter::shared().waitUntilWritten("test"); }

    static SettingsManager& settings() { return *SettingsManager::sharedSettingsManager(); }

    /// Forgets everything held in memory and reads the three files again, as a new start does.
    void restart() {
        test::TempDir elsewhere;
        FileSystem::shared().setWritablePath(elsewhere.path());
        settings().getObjectForKey("progress");  // lets go of the old object file
        FileSystem::shared().setWritablePath(writable.path());
        VGSInventory::releaseInventory();
        VGSInventory::initializeInventory();
    }

    void expectEverythingKept() {
        EXPECT_EQ(settings().getStringForKey("player-name"), "Ana");
        auto* progress = dynamic_cast<Dictionary*>(settings().getObjectForKey("progress"));
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->valueForKey("level")->text(), "7");
        EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 623);
    }
};

struct Damage {
    const char* what;
    std::function<void(const std::string& path)> apply;
};

const Damage kDamages[] = {
    {"truncated", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
    {"random bytes",
     [](const std::string& p) {
         std::string bytes;
         for (uint32_t x = 12345, i = 0; i < 300; ++i) bytes += char((x = x * 1103515245 + 12345) >> 16);
         FILE* f = std::fopen(p.c_str(), "wb");
         std::fwrite(bytes.data(), 1, bytes.size(), f);
         std::fclose(f);
     }},
    {"empty", [](const std::string& p) { fs::resize_file(p, 0); }},
    {"a directory in its place",
     [](const std::string& p) {
         fs::remove(p);
         fs::create_directories(p + "/inside");
     }},
    {"a key the library cannot take",
     [](const std::string& p) {
         const std::string bytes = keyWithAZero();
         FILE* f = std::fopen(p.c_str(), "wb");
         std::fwrite(bytes.data(), 1, bytes.size(), f);
         std::fclose(f);
     }},
};

TEST_F(SaveMatrix, EveryDamageOfEveryFileCostsNothingAndSaysSoOnce) {
    const char* files[] = {KeyValueStore::kFileName, SettingsManager::kObjectFileName, VGSInventory::kFileName};
    for (const char* file : files) {
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(std::string(file) + ", " + damage.what);
            const std::string path = writable.path() + file;
            damage.apply(path);
            LogCapture logs;
            restart();
            expectEverythingKept();
            ASSERT_EQ(logs.lines().size(), 1u);
            EXPECT_EQ(logs.count(path + " does not read ("), 1u) << logs.lines()[0];
            EXPECT_EQ(logs.count("restored it from its backup"), 1u) << logs.lines()[0];
            // The damaged copy is kept aside, never deleted, and the file is good again.
            EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
            fs::remove_all(path + ".corrupt-1");
            ASSERT_TRUE(fs::is_regular_file(path));
        }
    }
}

TEST_F(SaveMatrix, AnUnwritableDirectoryKeepsThePlayAndTheGoodCopies) {
    // The directory is swapped for a plain file: nothing can be created in it, even by root.
    const std::string directory = writable.path().substr(0, writable.path().size() - 1);
    fs::rename(directory, directory + ".away");
    { FILE* f = std::fopen(directory.c_str(), "wb"); std::fclose(f); }
    LogCapture logs;
    settings().setStringForKey("player-name", "Bo");
    VGSInventory::modifyCurrency(goods::kCoins, 1);
    flush();
    EXPECT_EQ(logs.count(KeyValueStore::kFileName), 1u);
    EXPECT_EQ(logs.count(VGSInventory::kFileName), 1u);
    // Play goes on with what is in memory.
    EXPECT_EQ(settings().getStringForKey("player-name"), "Bo");
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 624);

    // The disk comes back: the good copies are untouched, and the next writes catch up.
    fs::remove(directory);
    fs::rename(directory + ".away", directory);
    for (const char* file : {KeyValueStore::kFileName, SettingsManager::kObjectFileName, VGSInventory::kFileName})
        EXPECT_NE(Dictionary::createWithContentsOfFile(writable.path() + file), nullptr) << file;
    VGSInventory::serializeToDisk();
    flush();
    restart();
    EXPECT_EQ(settings().getStringForKey("player-name"), "Bo");
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 624);
}

}  // namespace
}  // namespace zl
