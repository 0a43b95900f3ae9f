// RenderTexture: a target texture bound as the texture's upload, or a software fallback.
#include "platform/render/RenderTexture.h"

#include <SDL.h>
#include <SDL_image.h>  // IMG_SavePNG

#include <cmath>

#include "platform/base/Log.h"
#include "platform/media/TextureStore.h"

namespace zl {

// Gives null when initWithSize refuses the size or cannot make the surface, the texture or the
// sprite.
RenderTexture* RenderTexture::create(float width, float height) {
    return createAutoreleased<RenderTexture>([&](RenderTexture& r) { return r.initWithSize(width, height); });
}

RenderTexture::~RenderTexture() {
    // The target texture belongs to the upload record and goes with the texture.
}

// Rounds each side to whole pixels, but never below one: at scale 2, a width of 100.3 points gives
// 200.6 and so 201 pixels, while 0.1 points rounds to 0 and is raised to 1. A zero or negative
// side fails before anything is made.
bool RenderTexture::initWithSize(float width, float height) {
    if (!init() || width <= 0 || height <= 0) return false;
    scale_ = TextureStore::shared().getContentScale();
    const int w = std::max(1, int(std::lround(width * scale_)));
    const int h = std::max(1, int(std::lround(height * scale_)));
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!pixels) {
        log("Render texture of %d x %d pixels could not be made: %s", w, h, SDL_GetError());
        return false;
    }
    SDL_FillRect(pixels, nullptr, 0);
    texture_ = Texture::createWithSurface(pixels, "", scale_);
    if (!texture_) return false;
    sprite_ = SpriteNode::createWithTexture(texture_.get());
    if (!sprite_) return false;
    addChild(sprite_.get());
    setContentSize(texture_->getContentSize());
    return true;
}

// Keeps the present target only while it belongs to this very SDL renderer and that renderer is
// live; otherwise a new one is made and bound as the texture's copy, so the sprite shows what is
// drawn there.
bool RenderTexture::ensureTarget(Renderer& renderer) {
    if (target_ && targetOwner_ == renderer.getSdlRenderer() && Renderer::isLive(targetOwner_)) return true;
    SDL_Texture* target = renderer.createTargetTexture(texture_->getPixelsWide(), texture_->getPixelsHigh());
    if (!target) return false;
    renderer.bindSdlTexture(texture_.get(), target);
    target_ = target;
    targetOwner_ = renderer.getSdlRenderer();
    // SDL leaves the contents of a new target texture undefined, so it is made transparent before
    // its first use.
    if (renderer.pushRenderTarget(target_, scale_)) {
        renderer.clear({0, 0, 0, 0});
        renderer.popRenderTarget();
    }
    return true;
}

// Tries the target texture first, then a software renderer on the surface. Callers must draw with
// the returned renderer, which may not be the one passed in, and finish with end.
Renderer& RenderTexture::begin(Renderer& renderer) {
    if (ensureTarget(renderer) && renderer.pushRenderTarget(target_, scale_)) {
        active_ = &renderer;
        return renderer;
    }
    if (!fallback_) fallback_ = Renderer::createForSurface(texture_->getSurface());
    if (!fallback_) {
        active_ = &renderer;  // nothing better: draw where we are
        return renderer;
    }
    fallback_->setContentScale(scale_);
    active_ = fallback_.get();
    return *fallback_;
}

Renderer& RenderTexture::beginWithClear(Renderer& renderer, const Color4B& clearColor) {
    Renderer& r = begin(renderer);
    r.clear(clearColor);
    return r;
}

void RenderTexture::end() {
    if (!active_) return;
    if (active_ == fallback_.get()) {
        // The batch has to reach the surface before the copies are dropped, since the next draw
        // uploads from that surface.
        fallback_->flush();
        // The pixels changed under every renderer's copy.
        Renderer::invalidateTexture(texture_.get());
    } else {
        active_->popRenderTarget();
    }
    active_ = nullptr;
}

// A null node still leaves the texture filled with the clear colour.
void RenderTexture::renderNode(Renderer& renderer, Node* node, const Color4B& clearColor) {
    Renderer& r = beginWithClear(renderer, clearColor);
    if (node) node->visit(r, AffineTransform::identity());
    end();
}

bool RenderTexture::readBack(Renderer& renderer) {
    if (!target_ || targetOwner_ != renderer.getSdlRenderer()) return true;  // the surface is up to date
    if (!renderer.pushRenderTarget(target_, scale_)) return false;
    SDL_Surface* read = renderer.readPixels();
    renderer.popRenderTarget();
    if (!read) return false;
    // Without blending, the blit replaces the old pixels, alpha included; otherwise transparent
    // parts would let the earlier picture through.
    SDL_SetSurfaceBlendMode(read, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(read, nullptr, texture_->getSurface(), nullptr);
    SDL_FreeSurface(read);
    return true;
}

// The PNG is written from the surface, so a target's pixels are read back first.
bool RenderTexture::saveToFile(Renderer& renderer, const std::string& path) {
    if (!readBack(renderer) || IMG_SavePNG(texture_->getSurface(), path.c_str()) != 0) {
        log("Render texture could not be written to %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace zl
