/*
 * Wraps a decoded surface as a texture that owns it from creation until the destructor frees it.
 */
#include "platform/media/Texture.h"

#include <SDL.h>

namespace zl {

Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& path, float contentScale) {
    if (!surface) return nullptr;
    // The incoming surface is freed even when conversion fails, so the caller must not use it
    // again after a null result.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    auto* t = new Texture();
    t->surface_ = surface;
    t->pixelsWide_ = surface->w;
    t->pixelsHigh_ = surface->h;
    t->contentScale_ = contentScale > 0 ? contentScale : 1;
    t->path_ = path;
    t->autorelease();
    return t;
}

Texture::~Texture() {
    // The renderer's data is released only when its freeing function was set with it.
    if (freeRendererData && rendererData) freeRendererData(rendererData);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace zl
