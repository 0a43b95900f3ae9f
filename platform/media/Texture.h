// Texture: a decoded picture. Pixels are kept as straight-alpha RGBA in an SDL surface; the
// renderer makes its own GPU or software copy when it first draws the texture.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

struct SDL_Surface;

namespace zl {

/// A picture in memory, sized in pixels and in points (pixels / content scale factor).
class Texture : public Ref {
public:
    /// Takes ownership of `surface` (converted to RGBA32 when it is another format).
    /// Returns null when `surface` is null.
    static Texture* createWithSurface(SDL_Surface* surface, const std::string& path, float contentScale);
    ~Texture() override;

    SDL_Surface* getSurface() const { return surface_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    /// Size in points.
    Size getContentSize() const { return {pixelsWide_ / contentScale_, pixelsHigh_ / contentScale_}; }
    float getContentScale() const { return contentScale_; }
    /// The full path it was read from (the key in the TextureStore), or "" when made in memory.
    const std::string& getPath() const { return path_; }

    /// Anything the renderer keeps for this texture (its own upload), freed with it.
    void* rendererData = nullptr;
    void (*freeRendererData)(void*) = nullptr;

private:
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    int pixelsWide_ = 0, pixelsHigh_ = 0;
    float contentScale_ = 1;
    std::string path_;
};

}  // namespace zl
