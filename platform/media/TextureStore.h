// TextureStore: every picture the game has decoded, cached by the full path it was read from.
//
// Pictures are read with SDL2_image, either at once (addImage) or on the store's one loader
// thread (addImageAsync). The loader thread only decodes: the Texture is made, cached and
// handed to the caller on the main thread, when the frame loop drains the MainThreadQueue.
// Every asynchronous request is answered exactly once, with the texture or null, and in the
// order the requests were made, so a loading screen that counts answers always finishes.
// A picture is never decoded twice for two requests; a picture already cached is not read.
//
// Sizes: a texture made now gets the store's content scale, so its size in points is its
// size in pixels divided by that scale (the scene manager sets 2 at start-up).
//
// Depends on SDL2_image (decoding), the FileSystem (names to paths), MainThreadQueue.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/RefPtr.h"
#include "platform/media/Texture.h"

namespace zl {

/// The process's cache of decoded pictures, with the asynchronous picture loader.
class TextureStore {
public:
    /// Called on the main thread with the texture, or null when the picture cannot be read.
    using Callback = std::function<void(Texture*)>;

    static TextureStore& shared();

    /// The texture for `name` (resolved through the FileSystem), read now unless cached;
    /// null with one log line naming the file when it cannot be read.
    Texture* addImage(const std::string& name);
    /// Like addImage, but a failure is described in `problem` instead of being logged (for
    /// callers that report it in their own words).
    Texture* addImage(const std::string& name, std::string& problem);
    /// Reads `name` on the loader thread and calls `callback` on the main thread when the
    /// frame loop drains the MainThreadQueue (also for cached pictures and failures).
    void addImageAsync(const std::string& name, Callback callback);
    /// The texture decoded from an encoded picture in memory (PNG and the other formats
    /// SDL2_image reads), cached under `key`; null with one log line when it does not decode.
    Texture* addImageFromMemory(const std::string& key, const void* data, size_t size);

    /// Whether the picture file at `fullPath`, or the encoded picture in `data` when given,
    /// decodes as addImage and addImageFromMemory decode it; `problem` says why not. Nothing is
    /// cached: the pixels are let go at once (the content linter reads every picture this way).
    bool decodes(const std::string& fullPath, std::string& problem, const std::string* data = nullptr);

    /// The cached texture under `key` (a memory key, a full path or a name), or null.
    Texture* textureForKey(const std::string& key);
    /// Drops `texture` from the cache (it lives on while others retain it).
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    /// Drops every texture that only the store holds (reference count 1).
    void removeUnusedTextures();
    /// Drops every texture; pending asynchronous requests are still answered.
    void removeAllTextures();
    /// Number of cached textures.
    size_t count() const { return textures_.size(); }
    /// Bytes of pixels the cached textures hold (4 a pixel; for memory figures).
    size_t pixelBytes() const;

    /// Points per pixel divisor for textures made from now on (1 by default).
    void setContentScale(float scale) { contentScale_ = scale > 0 ? scale : 1; }
    float getContentScale() const { return contentScale_; }

    /// True while the loader thread has pictures to decode or results not yet posted to the
    /// MainThreadQueue (any thread; for tests and loading screens).
    bool isDecoding() const { return decodesOutstanding_.load() != 0; }
    /// Blocks until isDecoding() is false: every picture asked for so far is read and its
    /// answer waits in the MainThreadQueue. Headless runs call it before each frame, so that
    /// a picture asked for in one frame is answered in the next whatever the disk's speed and
    /// a run repeats frame for frame. Never on a windowed frame path.
    void waitForDecodes() const;
    /// Stops the loader thread after the picture it is decoding. Requests not yet decoded
    /// wait: the next asynchronous request starts the thread again and they are read then.
    /// Runs by itself at exit.
    void stopLoaderThread();

private:
    TextureStore();
    ~TextureStore() = delete;  // lives until the process ends

    // One asynchronous request waiting to be answered, in request order.
    struct Request {
        std::string path;
        Callback callback;
        bool answered = false;  // the picture is read or known not to read
        RefPtr<Texture> texture;
    };

    std::string keyForName(const std::string& name) const;
    Texture* decodeNow(const std::string& path, std::string& problem);
    Texture* store(const std::string& key, SDL_Surface* surface);
    void startLoaderThread();
    void loaderThreadMain();
    void onDecoded(const std::string& path, SDL_Surface* surface, const std::string& problem);
    void answerReadyRequests();

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    float contentScale_ = 1;

    // Main thread only.
    std::deque<Request> requests_;
    std::unordered_set<std::string> pathsInFlight_;

    // Shared with the loader thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> decodeQueue_;
    bool stopping_ = false;
    std::thread loader_;
    bool exitHookInstalled_ = false;
    std::atomic<size_t> decodesOutstanding_{0};
};

}  // namespace zl
