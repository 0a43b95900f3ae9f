// Frame atlases (the GUI, particle and object atlases) through the atlas store: the input is
// the atlas property list; its picture is whatever it names in the pack or the scratch folder.
#include "fuzz/FuzzSupport.h"
#include "platform/media/FrameAtlasStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zl::fuzz::setUp();
    const std::string path = zl::fuzz::writeInput("fuzz-atlas.plist", data, size);
    zl::FrameAtlasStore& atlases = zl::FrameAtlasStore::shared();
    if (atlases.addSpriteFramesWithFile(path)) atlases.removeSpriteFramesFromFile(path);
    zl::fuzz::endInput();
    return 0;
}
