// What the media tests share: pictures and sounds written on the spot into a throw-away
// content directory that the FileSystem searches, and a bounded wait for the loader thread.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/MainThreadQueue.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "tests/support/TestSupport.h"

namespace zl::test {

/// Writes a `width` x `height` PNG of one colour at `relative` under `dir`; returns its path.
inline std::string writePng(const TempDir& dir, const std::string& relative, int width, int height,
                            uint32_t rgba = 0xff8040ff) {
    const std::string full = dir.write(relative, "");  // makes the folders
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff));
    EXPECT_EQ(IMG_SavePNG(surface, full.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return full;
}

/// Writes a 16-bit PCM WAV of `frames` frames of a square wave; returns its path.
inline std::string writeWav(const TempDir& dir, const std::string& relative, uint32_t frames,
                            uint16_t channels = 2, uint32_t rate = 44100) {
    std::string bytes;
    const auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xff); };
    const auto u16 = [&](uint16_t v) { bytes += static_cast<char>(v & 0xff); bytes += static_cast<char>(v >> 8); };
    const uint32_t dataBytes = frames * channels * 2;
    bytes += "RIFF"; u32(36 + dataBytes); bytes += "WAVE";
    bytes += "fmt "; u32(16); u16(1); u16(channels); u32(rate); u32(rate * channels * 2); u16(static_cast<uint16_t>(channels * 2)); u16(16);
    bytes += "data"; u32(dataBytes);
    for (uint32_t f = 0; f < frames; ++f)
        for (uint16_t c = 0; c < channels; ++c) u16(static_cast<uint16_t>((f / 50) % 2 ? 8000 : -8000));
    return dir.write(relative, bytes);
}

/// Polls `done` every millisecond for up to five seconds.
inline bool waitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// A fresh content directory searched by the FileSystem, and empty picture and frame caches.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileSystem& files = FileSystem::shared();
        files.setResourceRoot(dir.path());
        files.setSearchPaths({""});
        files.setSearchResolutionsOrder({});
        FrameAtlasStore::shared().removeSpriteFrames();
        TextureStore::shared().removeAllTextures();
        TextureStore::shared().setContentScale(1);
        MainThreadQueue::shared().drain();
    }
    void TearDown() override {
        waitUntil([] { return !TextureStore::shared().isDecoding(); });
        MainThreadQueue::shared().drain();
        FrameAtlasStore::shared().removeSpriteFrames();
        TextureStore::shared().removeAllTextures();
        drainAutoreleasePool();
    }

    TempDir dir;
};

}  // namespace zl::test
