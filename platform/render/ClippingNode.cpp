// ClippingNode: off-screen content and stencil, combined on the CPU.
#include "platform/render/ClippingNode.h"

#include <SDL.h>

#include <cmath>

#include "platform/base/Log.h"

namespace zl {

ClippingNode* ClippingNode::create() {
    return createAutoreleased<ClippingNode>([](ClippingNode& n) { return n.init(); });
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createAutoreleased<ClippingNode>([&](ClippingNode& n) {
        if (!n.init()) return false;
        n.setStencil(stencil);
        return true;
    });
}

ClippingNode::~ClippingNode() {
    releaseTargets();
}

// The stencil is not a child, so its enter and exit calls are matched to this node's running state
// here. Set on a node that is not running, it is entered later by onEnter.
void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil) return;
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The stencil runs its actions like a child would.
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    // The stencil leaves first, the reverse of the order in onEnter.
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::releaseTargets() {
    // A renderer that is gone has freed its textures with it.
    if (Renderer::isLive(owner_)) {
        if (contentTarget_) SDL_DestroyTexture(contentTarget_);
        if (stencilTarget_) SDL_DestroyTexture(stencilTarget_);
        if (result_) SDL_DestroyTexture(result_);
    }
    // Cleared pointers make a second call harmless and force ensureTargets to build everything
    // again.
    contentTarget_ = stencilTarget_ = result_ = nullptr;
    if (contentPixels_) SDL_FreeSurface(contentPixels_);
    if (maskPixels_) SDL_FreeSurface(maskPixels_);
    contentPixels_ = maskPixels_ = nullptr;
    owner_ = nullptr;
}

bool ClippingNode::ensureTargets(Renderer& renderer) {
    const Size pixels = renderer.getTargetSizeInPixels();
    const int w = int(pixels.width), h = int(pixels.height);
    // A failed attempt leaves result_ null, so the next visit tries again instead of taking the
    // matching size for success.
    if (owner_ == renderer.getSdlRenderer() && w == pixelsWide_ && h == pixelsHigh_ && result_) return true;
    releaseTargets();
    owner_ = renderer.getSdlRenderer();
    pixelsWide_ = w;
    pixelsHigh_ = h;
    contentTarget_ = renderer.createTargetTexture(w, h);
    stencilTarget_ = renderer.createTargetTexture(w, h);
    // Streaming access lets visit write the pixels through a lock. The two surfaces use the same
    // ARGB8888 layout, so the same shifts serve for reading and writing; the minimum of 1 is there
    // because SDL refuses textures without area.
    result_ = SDL_CreateTexture(owner_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, std::max(1, w), std::max(1, h));
    contentPixels_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    maskPixels_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!contentTarget_ || !stencilTarget_ || !result_ || !contentPixels_ || !maskPixels_) {
        releaseTargets();
        return false;
    }
    return true;
}

// The children and the stencil are drawn into separate targets and read back to surfaces; the
// content pixels that the mask lets through are then written to result_, which is drawn as one
// picture.
void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!stencil_ || !stencil_->isVisible()) {
        // No stencil: nothing is cut away. An invisible stencil shows everything when
        // inverted and nothing otherwise.
        if (!stencil_ || inverted_) Node::visit(renderer, parentTransform);
        return;
    }
    if (!ensureTargets(renderer)) {
        static bool reported = false;
        if (!reported) log("Clipping needs render targets, which this renderer lacks: children drawn unclipped");
        reported = true;
        Node::visit(renderer, parentTransform);
        return;
    }
    // Taken before any target is pushed, and given to both, so that the two pictures cover the
    // same area and match pixel for pixel.
    const float scale = renderer.getTargetScale();
    const Vec2 origin = renderer.getTargetOrigin();
    // The stencil lives in this node's space, so it gets the combined transform, while Node::visit
    // below is given the parent's.
    const AffineTransform transform = nodeToParentTransform().concat(parentTransform);

    // The two pictures, each over transparency.
    bool read = false;
    if (renderer.pushRenderTarget(contentTarget_, scale, origin)) {
        renderer.clear({0, 0, 0, 0});
        Node::visit(renderer, parentTransform);
        // Read before the pop, while the content target is still the current one.
        read = renderer.readPixelsInto(contentPixels_);
        renderer.popRenderTarget();
    }
    if (read && renderer.pushRenderTarget(stencilTarget_, scale, origin)) {
        renderer.clear({0, 0, 0, 0});
        stencil_->visit(renderer, transform);
        read = renderer.readPixelsInto(maskPixels_);
        renderer.popRenderTarget();
    } else {
        // A failure in either pass ends here with read false, and nothing is drawn for this visit.
        read = false;
    }
    if (!read) return;
    const SDL_Surface* content = contentPixels_;
    const SDL_Surface* mask = maskPixels_;

    // Alpha-blended drawing over transparency leaves premultiplied colour: divide it back out
    // where the pixel stays, so that blending the result over the target is exact.
    const int threshold = alphaThreshold_ >= 1 ? 0 : int(std::floor(std::max(0.0f, alphaThreshold_) * 255));
    void* out = nullptr;
    int outPitch = 0;
    if (SDL_LockTexture(result_, nullptr, &out, &outPitch) == 0) {
        for (int y = 0; y < content->h; ++y) {
            // Rows are stepped by each buffer's own pitch, since a row may be padded and the three
            // pitches can differ.
            const auto* c = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(content->pixels) + y * content->pitch);
            const auto* m = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(mask->pixels) + y * mask->pitch);
            auto* o = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) + y * outPitch);
            for (int x = 0; x < content->w; ++x) {
                const bool inside = int(m[x] >> 24) > threshold;
                const uint32_t a = c[x] >> 24;
                // Equality covers both modes: normally outside pixels are cut, inverted the inside
                // ones. Zero alpha must leave here too, as the code below divides by it. The zero
                // has to be written, because a locked streaming texture does not promise its old
                // contents.
                if (inside == inverted_ || a == 0) {
                    o[x] = 0;
                    continue;
                }
                // Adding a / 2 rounds to the nearest value: channel 64 at alpha 128 gives (16320 +
                // 64) / 128 = 128. A channel slightly above its alpha would pass 255 and spill
                // into the next channel, hence the cap.
                auto channel = [&](int shift) { return std::min<uint32_t>(255, (((c[x] >> shift) & 0xFF) * 255 + a / 2) / a); };
                o[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
            }
        }
        SDL_UnlockTexture(result_);
        renderer.drawSdlTexture(result_, SDL_BLENDMODE_BLEND, nullptr);
    }
}

}  // namespace zl
