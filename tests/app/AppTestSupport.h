// Shared set-up of the application-frame tests: every test gets its own writable directory,
// with the key-value store and the object file inside it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/io/FileSystem.h"
#include "platform/io/KeyValueStore.h"
#include "tests/support/TestSupport.h"

namespace zl::test {

/// A 16-bit mono 22 050 Hz WAV file of `frames` samples of a quiet square wave.
inline std::string wavFile(uint32_t frames) {
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { out += static_cast<char>(v & 0xFF); out += static_cast<char>(v >> 8); };
    const uint32_t dataBytes = frames * 2;
    out += "RIFF"; u32(36 + dataBytes); out += "WAVE";
    out += "fmt "; u32(16); u16(1); u16(1); u32(22050); u32(22050 * 2); u16(2); u16(16);
    out += "data"; u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 1000 : -1000));
    return out;
}

/// A test whose saves all go to a fresh temporary directory.
class WritableDirTest : public ::testing::Test {
protected:
    void SetUp() override { useWritableDirectory(dir.path()); }
    void TearDown() override { drainAutoreleasePool(); }

    /// Points the writable directory and the key-value store at `path` (ending with '/').
    static void useWritableDirectory(const std::string& path) {
        FileSystem::shared().setWritablePath(path);
        KeyValueStore::shared().setFilePath(path + "UserDefault.plist");
    }

    TempDir dir;
};

}  // namespace zl::test
