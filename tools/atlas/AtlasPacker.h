// AtlasPacker: lays a set of pictures out in one atlas picture.
//
// Each picture is trimmed to its opaque part (unless trimming is off), then every piece is
// placed with stb_rect_pack (libstb-dev) leaving `padding` pixels between pieces. Pieces may be
// stored a quarter turn clockwise when that gives a smaller atlas. The atlas is the smallest
// layout found over power-of-two packing areas up to `maxSize` × `maxSize`, cut to the pixels
// actually used; a set that does not fit fails with a message naming the atlas.
#pragma once

#include <string>
#include <vector>

#include "tools/atlas/AtlasImage.h"

namespace zl {

/// How an atlas is packed.
struct AtlasOptions {
    int padding = 2;           // pixels between pieces
    int maxSize = 2048;        // the atlas may be at most this wide and high, in pixels
    bool trim = true;          // cut transparent borders away
    bool allowRotation = true; // store pieces a quarter turn clockwise when that packs better
};

/// One picture to pack: its frame name and its pixels.
struct AtlasSource {
    std::string name;
    AtlasImage image;
};

/// Where one picture went.
struct AtlasFrame {
    std::string name;
    PixelRect trimmed;      // the kept part, in the source picture (upright)
    int sourceWidth = 0, sourceHeight = 0;
    int x = 0, y = 0;       // top-left of the stored piece in the atlas
    bool rotated = false;   // stored a quarter turn clockwise (covering height × width)
};

/// A finished layout: the frames in name order and the atlas size in pixels.
struct AtlasLayout {
    std::vector<AtlasFrame> frames;
    int width = 0, height = 0;
};

/// Lays `sources` out; false with `error` naming `atlasName` and the problem when they do not
/// fit, when two share a name or when there is nothing to pack.
bool packAtlas(const std::string& atlasName, const std::vector<AtlasSource>& sources, const AtlasOptions& options,
               AtlasLayout& layout, std::string& error);

/// The atlas picture of a finished layout.
AtlasImage composeAtlas(const std::vector<AtlasSource>& sources, const AtlasLayout& layout);

}  // namespace zl
