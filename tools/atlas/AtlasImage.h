// AtlasImage: the RGBA pictures the atlas packer reads, trims, turns and writes.
//
// Pixels are 8-bit straight (not premultiplied) RGBA, rows from the top. Reading and writing go
// through stb_image and stb_image_write (libstb-dev).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zl {

/// A rectangle of whole pixels, y from the top.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// An RGBA picture held in memory.
struct AtlasImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4 bytes

    /// A transparent picture of the given size.
    static AtlasImage blank(int width, int height);
    /// Reads a PNG (or any picture stb_image reads) at `path`; false with `error` set when it
    /// cannot be read.
    static bool read(const std::string& path, AtlasImage& out, std::string& error);
    /// Writes the picture as a PNG; false with `error` set when it cannot be written.
    bool writePng(const std::string& path, std::string& error) const;

    /// The alpha of the pixel at (x, y).
    uint8_t alphaAt(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
    /// The smallest rectangle holding every pixel that is not fully transparent; a fully
    /// transparent picture gives its 1 × 1 centre, so that every frame has a pixel.
    PixelRect opaqueBounds() const;
    /// Copies `source` (the rectangle `from` of `picture`) to (x, y) of this picture; when
    /// `rotated`, the piece is turned a quarter clockwise first (it then covers
    /// from.height × from.width pixels).
    void blit(const AtlasImage& picture, const PixelRect& from, int x, int y, bool rotated);
};

}  // namespace zl
