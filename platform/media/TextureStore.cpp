// TextureStore
//   1. decoding (any thread)
//   2. reading now: addImage, addImageFromMemory
//   3. the cache
//   4. asynchronous reading: requests on the main thread, the loader thread, answers
#include "platform/media/TextureStore.h"

#include <SDL.h>
#include <SDL_image.h>  // IMG_Load, IMG_Load_RW

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/SafeFile.h"

namespace zl {

// ---- 1. decoding ---------------------------------------------------------------------------

namespace {

constexpr size_t kKeptPictureBytes = size_t(1) << 20;  // a larger file's buffer is let go

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Brings a freshly decoded surface to the layout Texture keeps (straight-alpha RGBA32), so
// that the main thread has nothing left to convert. Null with `problem` set on failure.
SDL_Surface* toTextureLayout(SDL_Surface* surface, std::string& problem) {
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) problem = SDL_GetError();
    return converted;
}

// Decodes the picture file at `path`. SDL's error text is kept per thread, so this is safe
// on the loader thread; nothing here logs (the log belongs to the main thread). The file is
// read whole first and decoded from memory: the decoder's seeks and position look-ups on a
// file are a system call each, dozens a picture.
SDL_Surface* decodeFile(const std::string& path, std::string& problem) {
    if (!fileExists(path)) {
        problem = "no such file";
        return nullptr;
    }
    thread_local std::string bytes;  // one buffer for each decoding thread, its room kept
    int error = 0;
    if (!SafeFile::readWholeFile(path, bytes, &error)) {
        problem = std::strerror(error);
        return nullptr;
    }
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        problem = "no picture data";
        return nullptr;
    }
    const size_t dot = path.find_last_of('.');
    const std::string type = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    SDL_Surface* surface = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                                            dot == std::string::npos ? nullptr : type.c_str());
    if (bytes.capacity() > kKeptPictureBytes) std::string().swap(bytes);
    if (!surface) {
        problem = IMG_GetError();
        return nullptr;
    }
    return toTextureLayout(surface, problem);
}

}  // namespace

TextureStore& TextureStore::shared() {
    static TextureStore* store = new TextureStore();
    return *store;
}

TextureStore::TextureStore() {
    // Made first so that they outlive the exit hook that stops the loader thread.
    MainThreadQueue::shared();
    FileSystem::shared();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);  // once, on the main thread, before any decoding
}

// ---- 2. reading now ------------------------------------------------------------------------

std::string TextureStore::keyForName(const std::string& name) const {
    return FileSystem::shared().fullPathForFilename(name);
}

Texture* TextureStore::store(const std::string& key, SDL_Surface* surface) {
    Texture* texture = Texture::createWithSurface(surface, key, contentScale_);
    if (texture) textures_[key] = texture;
    return texture;
}

Texture* TextureStore::decodeNow(const std::string& path, std::string& problem) {
    SDL_Surface* surface = decodeFile(path, problem);
    return surface ? store(path, surface) : nullptr;
}

Texture* TextureStore::addImage(const std::string& name) {
    std::string problem;
    Texture* texture = addImage(name, problem);
    if (!texture) log("Picture %s could not be read: %s", keyForName(name).c_str(), problem.c_str());
    return texture;
}

Texture* TextureStore::addImage(const std::string& name, std::string& problem) {
    if (name.empty()) {
        problem = "no file name";
        return nullptr;
    }
    const std::string path = keyForName(name);
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    return decodeNow(path, problem);
}

Texture* TextureStore::addImageFromMemory(const std::string& key, const void* data, size_t size) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) {
        log("Picture %s could not be read: no picture data", key.c_str());
        return nullptr;
    }
    std::string problem;
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (!surface) problem = IMG_GetError();
    else surface = toTextureLayout(surface, problem);
    if (!surface) {
        log("Picture %s could not be read: %s", key.c_str(), problem.c_str());
        return nullptr;
    }
    // A picture from memory has no file: its texture's path stays empty.
    Texture* texture = Texture::createWithSurface(surface, "", contentScale_);
    if (texture) textures_[key] = texture;
    return texture;
}

bool TextureStore::decodes(const std::string& fullPath, std::string& problem, const std::string* data) {
    SDL_Surface* surface = nullptr;
    if (!data) {
        surface = decodeFile(fullPath, problem);
    } else if (data->empty() || data->size() > static_cast<size_t>(INT_MAX)) {
        problem = "no picture data";
    } else if (!(surface = IMG_Load_RW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())), 1))) {
        problem = IMG_GetError();
    } else {
        surface = toTextureLayout(surface, problem);
    }
    if (!surface) return false;
    SDL_FreeSurface(surface);
    return true;
}

// ---- 3. the cache --------------------------------------------------------------------------

Texture* TextureStore::textureForKey(const std::string& key) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    if (auto it = textures_.find(keyForName(key)); it != textures_.end()) return it->second.get();
    return nullptr;
}

void TextureStore::removeTexture(Texture* texture) {
    if (!texture) return;
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureStore::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyForName(key));
}

void TextureStore::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureStore::removeAllTextures() { textures_.clear(); }

size_t TextureStore::pixelBytes() const {
    size_t bytes = 0;
    for (const auto& entry : textures_)
        bytes += size_t(entry.second->getPixelsWide()) * size_t(entry.second->getPixelsHigh()) * 4;
    return bytes;
}

// ---- 4. asynchronous reading -----------------------------------------------------------------

void TextureStore::addImageAsync(const std::string& name, Callback callback) {
    Request request;
    request.path = keyForName(name);
    request.callback = std::move(callback);
    if (auto it = textures_.find(request.path); it != textures_.end()) {
        request.answered = true;
        request.texture = it->second;
        requests_.push_back(std::move(request));
        MainThreadQueue::shared().post([this] { answerReadyRequests(); });
        return;
    }
    const std::string path = request.path;
    requests_.push_back(std::move(request));
    if (!pathsInFlight_.insert(path).second) return;  // already being read for an earlier request
    ++decodesOutstanding_;
    {
        std::lock_guard lock(mutex_);
        decodeQueue_.push_back(path);
    }
    wake_.notify_one();
    startLoaderThread();
}

void TextureStore::waitForDecodes() const {
    while (isDecoding()) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void TextureStore::startLoaderThread() {
    if (loader_.joinable()) return;
    loader_ = std::thread([this] { loaderThreadMain(); });
    if (!exitHookInstalled_) {
        exitHookInstalled_ = true;
        std::atexit([] { TextureStore::shared().stopLoaderThread(); });
    }
}

void TextureStore::stopLoaderThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (loader_.joinable()) loader_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

void TextureStore::loaderThreadMain() {
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !decodeQueue_.empty(); });
            if (stopping_) return;  // what is left in the queue waits for the next start
            path = std::move(decodeQueue_.front());
            decodeQueue_.pop_front();
        }
        std::string problem;
        SDL_Surface* surface = decodeFile(path, problem);
        MainThreadQueue::shared().post([this, path, surface, problem] { onDecoded(path, surface, problem); });
        --decodesOutstanding_;
    }
}

void TextureStore::onDecoded(const std::string& path, SDL_Surface* surface, const std::string& problem) {
    pathsInFlight_.erase(path);
    Texture* texture = nullptr;
    if (auto it = textures_.find(path); it != textures_.end()) {
        texture = it->second.get();  // read meanwhile by addImage: keep that one
        if (surface) SDL_FreeSurface(surface);
    } else if (surface) {
        texture = store(path, surface);
    } else {
        log("Picture %s could not be read: %s", path.c_str(), problem.c_str());
    }
    for (Request& request : requests_) {
        if (request.answered || request.path != path) continue;
        request.answered = true;
        request.texture = texture;
    }
    answerReadyRequests();
}

void TextureStore::answerReadyRequests() {
    // Answers leave in request order: a ready request waits behind an earlier one still read.
    while (!requests_.empty() && requests_.front().answered) {
        Request request = std::move(requests_.front());
        requests_.pop_front();
        if (request.callback) request.callback(request.texture.get());
    }
}

}  // namespace zl
