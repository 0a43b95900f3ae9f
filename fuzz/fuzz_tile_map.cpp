// Tile maps (TMX) through the reader and the layer builder, over a picture of the pack.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/render/TileMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zl::fuzz::setUp();
    zl::TileMap::createWithXML(std::string(reinterpret_cast<const char*>(data), size), zl::fuzz::scratchDirectory());
    zl::fuzz::endInput();
    return 0;
}
