/*
 * Loads pictures into plain RGBA byte arrays, finds their visible part, copies pieces between
 * arrays and saves the result as a PNG. Everything counts on four bytes per pixel, so the loader
 * asks stb for four channels whatever the file holds. The bounds found by the alpha scan can be
 * passed on as the piece to copy. Copying works on raw indices, so the piece must lie inside both
 * pictures.
 */
#include "tools/atlas/AtlasImage.h"

#include <algorithm>
#include <cstring>

#include "stb_image.h"        // reading the rendered pictures
#include "stb_image_write.h"  // writing the atlas picture

namespace zl {

AtlasImage AtlasImage::blank(int width, int height) {
    AtlasImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(size_t(width) * height * 4, 0);
    return image;
}

bool AtlasImage::read(const std::string& path, AtlasImage& out, std::string& error) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read");
        return false;
    }
    out.width = width;
    out.height = height;
    out.rgba.assign(pixels, pixels + size_t(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

bool AtlasImage::writePng(const std::string& path, std::string& error) const {
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

PixelRect AtlasImage::opaqueBounds() const {
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!alphaAt(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // `right` is still −1 when no pixel had any alpha. A clear 5 × 3 picture gives {2, 1, 1, 1}.
    if (right < 0) return {width / 2, height / 2, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

void AtlasImage::blit(const AtlasImage& picture, const PixelRect& from, int x, int y, bool rotated) {
    for (int py = 0; py < from.height; ++py) {
        const uint8_t* row = &picture.rgba[(size_t(from.y + py) * picture.width + from.x) * 4];
        if (!rotated) {
            std::memcpy(&rgba[(size_t(y + py) * width + x) * 4], row, size_t(from.width) * 4);
            continue;
        }
        // A quarter turn clockwise: the picture's bottom row becomes the stored left column,
        // so its pixel (px, py) lands at (height − 1 − py, px).
        const int column = x + from.height - 1 - py;
        // A picture row becomes a stored column, so its pixels are not adjacent and go one at a
        // time. For a 3 × 2 piece at (0, 0), pixel (2, 1) lands in column 0, row 2.
        for (int px = 0; px < from.width; ++px)
            std::memcpy(&rgba[(size_t(y + px) * width + column) * 4], row + size_t(px) * 4, 4);
    }
}

}  // namespace zl
