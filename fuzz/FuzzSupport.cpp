#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/QLB2d.h"
#include "gui/LayoutWidgets.h"
#include "platform/base/Log.h"
#include "platform/base/Ref.h"
#include "platform/io/FileSystem.h"
#include "platform/io/KeyValueStore.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "scripting/ActionCatalogue.h"

#ifndef ZL_FUZZ_CONTENT_DIR
#define ZL_FUZZ_CONTENT_DIR "content"
#endif

// Read by AddressSanitizer at start-up (ASAN_OPTIONS still wins). The sanitizer keeps every
// distinct allocation stack it records for the life of the process, and a stack unwound
// through a library built without frame pointers (the JSON reader, for one)
// picks up stray words from the stack, so nearly every input added new ones: about 1.3 KB per
// input, a gigabyte in an hour, while the game's own heap stayed flat. Two frames (the
// allocating call and its caller) keep that store bounded and still name the allocation site
// in a report; a finding is replayed with full stacks by
// ASAN_OPTIONS=malloc_context_size=30:fast_unwind_on_malloc=0 build-fuzz/fuzz/TARGET FILE.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }

namespace zl::fuzz {

namespace {

std::string& scratch() {
    static std::string directory;
    return directory;
}

}  // namespace

const std::string& scratchDirectory() { return scratch(); }

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A fuzzer's inputs are broken on purpose: their log lines are noise, unless ZL_FUZZ_LOG is
    // set (replaying one finding to see what the game said about it).
    setLogEcho(std::getenv("ZL_FUZZ_LOG") != nullptr);

    char pattern[] = "/tmp/zl-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    require(made != nullptr, "no scratch directory");
    scratch() = std::string(made) + "/";

    FileSystem& files = FileSystem::shared();
    const char* content = std::getenv("ZL_CONTENT");
    files.setResourceRoot(content ? content : ZL_FUZZ_CONTENT_DIR);
    files.setWritablePath(scratch() + "saves/");
    FileSystem::createDirectories(scratch() + "saves/");
    KeyValueStore::shared().setFilePath(scratch() + "saves/UserDefault.plist");
    QLB2d::sharedInstance();  // the game's search directories
    std::vector<std::string> paths = files.getSearchPaths();
    paths.insert(paths.begin(), scratch());
    files.setSearchPaths(paths);

    SceneManager& scenes = SceneManager::shared();
    scenes.setContentScaleFactor(2);
    scenes.getView().setFrameSize({640, 960});
    scenes.getView().setDesignResolutionSize({320, 480}, ResolutionPolicy::ShowAll);
    TextureStore::shared().setContentScale(2);
    static std::unique_ptr<Renderer> renderer = Renderer::createHeadless(640, 960);
    if (renderer) renderer->setContentScale(2);

    registerLayoutWidgets();
    registerBehaviourActions();
    // The atlases every screen and object draws from, as the first scene loads them.
    for (const char* atlas : {"gui-s9.plist", "gui-atlas.plist", "particles.plist", "gamelayerobjects.plist"})
        if (files.isFileExist(atlas)) FrameAtlasStore::shared().addSpriteFramesWithFile(atlas);
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratch() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    out.close();
    FileSystem::shared().purgeCachedEntries();
    return path;
}

void endInput() {
    AutoreleasePool::shared().clear();
    FileSystem::shared().purgeCachedEntries();
}

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

}  // namespace zl::fuzz
