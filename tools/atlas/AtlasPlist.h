// AtlasPlist: the property-list text of a packed atlas, in the format-2 layout that
// FrameAtlasStore reads ("frames" with "frame", "offset", "rotated", "sourceColorRect",
// "sourceSize"; "metadata" with "format", "textureFileName", "size"). Geometry is in pixels.
#pragma once

#include <string>

#include "tools/atlas/AtlasPacker.h"

namespace zl {

/// The XML property list for `layout` over the picture `textureFileName`.
std::string atlasPropertyList(const AtlasLayout& layout, const std::string& textureFileName);

}  // namespace zl
