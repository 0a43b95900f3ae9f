// Renderer: the batch, the point-to-pixel mapping, render targets, clipping, texture uploads
// and screenshots. Sections:
//   1. texture uploads (one SDL_Texture per texture and renderer)
//   2. creation
//   3. frames and the mapping
//   4. the batch
//   5. targets and clipping
//   6. pictures and blend modes
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>  // IMG_SavePNG

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/base/Log.h"
#include "platform/media/Texture.h"

namespace zl {

// --- 1. Texture uploads ----------------------------------------------------------------------
// A texture's rendererData holds its copies, one per renderer that drew it. Each renderer
// keeps the set of records it has entries in, so whichever goes first (the texture or the
// renderer) can unhook the other: SDL frees a renderer's textures with the renderer.
namespace {

// One texture's copies, at most one per SDL renderer, since both functions that add a copy look
// for their renderer's entry first. The record is also listed in uploadRegistry under each
// renderer it has a copy for; the two must change together, or one side would later follow a freed
// pointer.
struct TextureUploads {
    Texture* owner = nullptr;
    std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> copies;
};

// Maps each SDL renderer to the records holding a copy made by it. The map is never freed, so it
// can still be used by textures and renderers destroyed during static teardown.
std::unordered_map<SDL_Renderer*, std::unordered_set<TextureUploads*>>& uploadRegistry() {
    static auto* registry = new std::unordered_map<SDL_Renderer*, std::unordered_set<TextureUploads*>>();
    return *registry;
}

// Destroys the SDL textures and takes the record out of each renderer's set, but keeps the record
// itself, so a later draw can fill it again. The copies must still exist in SDL; the Renderer
// destructor removes its own entries from the records to keep that true.
void destroyCopies(TextureUploads* uploads) {
    for (auto& [renderer, sdlTexture] : uploads->copies) {
        SDL_DestroyTexture(sdlTexture);
        auto it = uploadRegistry().find(renderer);
        if (it != uploadRegistry().end()) it->second.erase(uploads);
    }
    uploads->copies.clear();
}

void freeUploads(void* data) {
    auto* uploads = static_cast<TextureUploads*>(data);
    destroyCopies(uploads);
    delete uploads;
}

// The record is made on first use and stored together with the function that frees it, because the
// texture holds it only as an untyped pointer.
TextureUploads* uploadsOf(Texture* texture) {
    if (!texture->rendererData) {
        auto* uploads = new TextureUploads();
        uploads->owner = texture;
        texture->rendererData = uploads;
        texture->freeRendererData = &freeUploads;
    }
    return static_cast<TextureUploads*>(texture->rendererData);
}

// Filled by initWith and emptied by the destructor, so a kept SDL_Renderer pointer can be looked
// up here without being dereferenced.
std::unordered_set<const SDL_Renderer*>& liveRenderers() {
    static auto* live = new std::unordered_set<const SDL_Renderer*>();
    return *live;
}

}  // namespace

bool Renderer::isLive(const SDL_Renderer* renderer) {
    return renderer && liveRenderers().count(renderer) != 0;
}

// Looks through the texture's copies for this renderer's own and uploads the surface only when
// there is none. A failed upload is not recorded, so the next draw tries again. Pixels changed
// after the upload do not show until invalidateTexture has dropped the copy.
SDL_Texture* Renderer::sdlTextureFor(Texture* texture) {
    if (!texture) return nullptr;
    TextureUploads* uploads = uploadsOf(texture);
    for (auto& [renderer, sdlTexture] : uploads->copies) {
        if (renderer == renderer_) return sdlTexture;
    }
    SDL_Texture* sdlTexture = SDL_CreateTextureFromSurface(renderer_, texture->getSurface());
    if (!sdlTexture) {
        log("Texture %s could not be uploaded: %s", texture->getPath().c_str(), SDL_GetError());
        return nullptr;
    }
    uploads->copies.emplace_back(renderer_, sdlTexture);
    uploadRegistry()[renderer_].insert(uploads);
    return sdlTexture;
}

// Replaces this renderer's copy in place, destroying the old one unless it is the same texture.
// The registry needs no change in that case, because the record is already listed under this
// renderer.
void Renderer::bindSdlTexture(Texture* texture, SDL_Texture* sdlTexture) {
    TextureUploads* uploads = uploadsOf(texture);
    for (auto& [renderer, old] : uploads->copies) {
        if (renderer == renderer_) {
            if (old != sdlTexture) SDL_DestroyTexture(old);
            old = sdlTexture;
            return;
        }
    }
    uploads->copies.emplace_back(renderer_, sdlTexture);
    uploadRegistry()[renderer_].insert(uploads);
}

// Copies are dropped for all renderers at once, and each one uploads afresh from the surface when
// it next draws the texture. A texture that was never drawn has no record and is left alone.
void Renderer::invalidateTexture(Texture* texture) {
    if (texture && texture->rendererData) destroyCopies(static_cast<TextureUploads*>(texture->rendererData));
}

// --- 2. Creation ------------------------------------------------------------------------------

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
    // Naming no driver keeps SDL's batching on; the hint makes sure of it either way.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    bool software = false;
    // A GPU driver that draws into textures first (render textures and clipping need it), then
    // any GPU driver, then the software renderer.
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!sdl) {
        log("The window's renderer could not be created: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    // The flags of the renderer SDL really made decide as well, so a software driver is recognised
    // even when it came from one of the earlier requests.
    if (SDL_GetRendererInfo(sdl, &info) == 0) software = software || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    std::unique_ptr<Renderer> r(new Renderer());
    // When initWith fails, the Renderer already holds the SDL renderer, and its destructor
    // destroys it on return.
    if (!r->initWith(sdl, nullptr, software)) return nullptr;
    return r;
}

// Sizes below one pixel are raised to one, so a request for 0 x 0 gives a 1 x 1 picture.
std::unique_ptr<Renderer> Renderer::createHeadless(int pixelsWide, int pixelsHigh) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, pixelsWide), std::max(1, pixelsHigh), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("The headless picture of %d x %d pixels could not be made: %s", pixelsWide, pixelsHigh, SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> r = createForSurface(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Ownership passes only after success. Until then the Renderer leaves the surface alone, so
    // the failure path above frees it exactly once.
    r->ownsSurface_ = true;
    return r;
}

std::unique_ptr<Renderer> Renderer::createForSurface(SDL_Surface* surface) {
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        log("The software renderer could not be created: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->initWith(sdl, surface, true)) return nullptr;
    return r;
}

// The SDL renderer is stored and listed as live before any step that can fail, so the destructor
// can undo a half-finished start.
bool Renderer::initWith(SDL_Renderer* renderer, SDL_Surface* surface, bool software) {
    renderer_ = renderer;
    liveRenderers().insert(renderer);
    surface_ = surface;
    software_ = software;
    targetsSupported_ = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
    int w = 0, h = 0;
    // If SDL cannot tell the output size, a surface renderer takes it from the surface; a window
    // renderer stays at 0 x 0 until beginFrame asks again.
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 && surface) {
        w = surface->w;
        h = surface->h;
    }
    target_ = Target{nullptr, w, h, mainScale_, mainOrigin_};
    const uint32_t texel = 0xFFFFFFFFu;
    // The surface only borrows the local texel, with a pitch of 4 bytes for its single 32-bit
    // pixel. That is enough because the texture is created from it and the surface freed before
    // the function returns.
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(&texel), 1, 1, 32, 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    white_ = white ? SDL_CreateTextureFromSurface(renderer, white) : nullptr;
    if (white) SDL_FreeSurface(white);
    if (!white_) {
        log("The renderer could not make its white texture: %s", SDL_GetError());
        return false;
    }
    // Room for a few thousand sprites before the batch ever grows.
    vertices_.reserve(16384);
    // A quad takes four vertices and six indices, so 16384 / 4 and 24576 / 6 both leave room for
    // 4096 quads.
    indices_.reserve(24576);
    return true;
}

// Entries in the texture records go first, then the SDL renderer, then an owned surface, which the
// software renderer draws into and which must therefore outlive it. Copies held by other renderers
// stay in the records.
Renderer::~Renderer() {
    auto& registry = uploadRegistry();
    auto it = registry.find(renderer_);
    if (it != registry.end()) {
        // SDL_DestroyRenderer frees these copies: only forget them.
        for (TextureUploads* uploads : it->second) {
            auto& copies = uploads->copies;
            copies.erase(std::remove_if(copies.begin(), copies.end(),
                                        [this](const auto& c) { return c.first == renderer_; }),
                         copies.end());
        }
        registry.erase(it);
    }
    liveRenderers().erase(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (ownsSurface_ && surface_) SDL_FreeSurface(surface_);
}

// --- 3. Frames and the mapping ------------------------------------------------------------------

void Renderer::beginFrame() {
    stats_ = Stats{};
    // Only the main target is measured again; a pushed texture keeps the size it was made with.
    if (!target_.texture) {
        // A window may have been resized since the last frame.
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
            target_.pixelsWide = w;
            target_.pixelsHigh = h;
        }
    }
    clear(clearColor_);
}

void Renderer::endFrame() {
    flush();
    // A surface renderer has nothing to present: its picture is already in the surface.
    if (!surface_) SDL_RenderPresent(renderer_);
}

// What was batched earlier is sent first, so that it lies under the clear and not over it.
// Blending is off so that the colour's alpha is written as given; a clear to transparent would
// otherwise change nothing.
void Renderer::clear(const Color4B& color) {
    flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // SDL_RenderClear ignores the clip rectangle, so under a clip the rectangle is filled instead.
    if (clipStack_.empty()) {
        SDL_RenderClear(renderer_);
    } else {
        SDL_RenderFillRect(renderer_, &clipStack_.back());
    }
}

// Zero or a negative scale becomes 1, which keeps the divisions by the scale valid.
void Renderer::setContentScale(float pixelsPerPoint) {
    flush();
    mainScale_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    // The main target is the current one only while nothing is pushed; otherwise it waits at the
    // bottom of the stack, and the pushed target keeps its own scale.
    if (targetStack_.empty()) target_.scale = mainScale_;
    else targetStack_.front().scale = mainScale_;
}

void Renderer::setOriginInPixels(Vec2 pixels) {
    flush();
    mainOrigin_ = pixels;
    if (targetStack_.empty()) target_.origin = pixels;
    else targetStack_.front().origin = pixels;
}

Size Renderer::getTargetSizeInPoints() const {
    return {target_.pixelsWide / target_.scale, target_.pixelsHigh / target_.scale};
}

// Example: with scale 2, origin (0, 40) and a target 720 pixels high, point (10, 100) lands at x =
// 0 + 10 * 2 = 20 and y = 720 - (40 + 100 * 2) = 480. pixelToPoint takes the same steps backwards
// and must be changed along with this, as must the folded form in drawTriangles.
Vec2 Renderer::pointToPixel(Vec2 p) const {
    return {target_.origin.x + p.x * target_.scale, target_.pixelsHigh - (target_.origin.y + p.y * target_.scale)};
}

Vec2 Renderer::pixelToPoint(Vec2 px) const {
    return {(px.x - target_.origin.x) / target_.scale, (target_.pixelsHigh - px.y - target_.origin.y) / target_.scale};
}

// --- 4. The batch ------------------------------------------------------------------------------

void Renderer::setBatchState(SDL_Texture* texture, SDL_BlendMode mode) {
    // Triangles with the same texture and mode join the batch; any difference sends the batch
    // first, which keeps the drawing order.
    if (texture == batchTexture_ && mode == batchMode_) return;
    flush();
    batchTexture_ = texture;
    batchMode_ = mode;
}

// Vertices are turned into target pixels here, when they are appended, so the batch can mix nodes
// with different transforms. Empty input, or a texture that cannot be uploaded, draws nothing.
void Renderer::drawTriangles(Texture* texture, const BlendFunc& blendFunc, const AffineTransform& transform,
                             const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* sdlTexture = texture ? sdlTextureFor(texture) : white_;
    if (!sdlTexture) return;
    const bool plain = sdlTexture == white_;
    setBatchState(sdlTexture, blendModeFor(blendFunc));
    // The node-to-target transform and the point-to-pixel mapping folded into one.
    const float s = target_.scale, h = float(target_.pixelsHigh);
    const float ox = target_.origin.x, oy = target_.origin.y;
    // Taken after setBatchState, whose flush may have emptied the vertices. The caller's indices
    // count from 0 and are shifted by this: with four vertices batched, 0, 1, 2 become 4, 5, 6.
    const int base = int(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = transform.apply(v.position);
        SDL_Vertex out;
        out.position.x = ox + p.x * s;
        out.position.y = h - (oy + p.y * s);
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        if (plain) {
            // The centre of the single white texel, whatever coordinates the node gave.
            out.tex_coord = SDL_FPoint{0.5f, 0.5f};
        } else {
            // Coordinates outside the texture are held at its edge, so 1.2 is drawn as 1.0 and a
            // texture never repeats.
            out.tex_coord.x = std::clamp(v.texCoord.x, 0.0f, 1.0f);
            out.tex_coord.y = std::clamp(v.texCoord.y, 0.0f, 1.0f);
        }
        vertices_.push_back(out);
    }
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    stats_.triangles += indexCount / 3;
}

void Renderer::drawQuads(Texture* texture, const BlendFunc& blendFunc, const AffineTransform& transform,
                         const Vertex* vertices, int quadCount) {
    // SDL's software renderer draws a pair of triangles that form an upright rectangle as a
    // copy: exact to the texel and much faster than filling triangles. It spots the pair by
    // its index order, and loses the blend mode on copies that mirror the texture; so mirrored
    // or turned pictures are split the other way, which it leaves to the triangle filler.
    static constexpr uint16_t kCopyable[6] = {0, 1, 2, 1, 3, 2};
    // With corners 0 bottom-left, 1 bottom-right, 2 top-left and 3 top-right, this order splits
    // the quad from 0 to 3, while the copyable one splits it from 1 to 2. Both cover the same
    // area.
    static constexpr uint16_t kTriangles[6] = {0, 1, 3, 0, 3, 2};
    for (int q = 0; q < quadCount; ++q) {
        const Vertex* v = vertices + 4 * q;
        // Plain colour is always filled: a copy of the white texel would be clipped to nothing.
        bool copyable = texture != nullptr;
        // An upright picture has texture coordinates (0, 1), (1, 1) and (0, 0) at its first three
        // corners, so alongX is (1, 0) and alongY is (0, -1), and both products come out positive.
        // Mirrored left to right, p1.x - p0.x turns negative and the test fails. A region stored
        // turned in its atlas fails too, as alongX then has a y part.
        if (texture) {
            const Vec2 p0 = transform.apply(v[0].position), p1 = transform.apply(v[1].position);
            const Vec2 p2 = transform.apply(v[2].position);
            const Vec2 alongX = v[1].texCoord - v[0].texCoord, alongY = v[2].texCoord - v[0].texCoord;
            // Upright on the target (y down there), texture running the same way.
            copyable = std::fabs(alongX.y) < 1e-6f && std::fabs(alongY.x) < 1e-6f &&
                       (p1.x - p0.x) * alongX.x > 0 && -(p2.y - p0.y) * alongY.y > 0;
        }
        drawTriangles(texture, blendFunc, transform, v, 4, copyable ? kCopyable : kTriangles, 6);
    }
}

// This draw bypasses the batch, so waiting triangles go out first to stay beneath it. Null pixels
// stretch the texture over the whole target.
void Renderer::drawSdlTexture(SDL_Texture* texture, SDL_BlendMode mode, const SDL_Rect* pixels) {
    flush();
    SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderCopy(renderer_, texture, nullptr, pixels);
    ++stats_.drawCalls;
}

void Renderer::flush() {
    if (indices_.empty()) return;
    // SDL keeps the blend mode on the texture and not on the draw, so it is set just before each
    // send; the same texture may have been drawn with another mode since.
    SDL_SetTextureBlendMode(batchTexture_, batchMode_);
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    ++stats_.drawCalls;
    // Clearing keeps the vectors' capacity, so the next batch fills the same memory.
    vertices_.clear();
    indices_.clear();
}

// --- 5. Targets and clipping ----------------------------------------------------------------------

SDL_Texture* Renderer::createTargetTexture(int pixelsWide, int pixelsHigh) {
    // Returns null without target support, which callers take as the sign to draw some other way.
    // Sides are at least one pixel.
    if (!targetsSupported_) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       std::max(1, pixelsWide), std::max(1, pixelsHigh));
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Saves the current target and its clip stack, then starts on the texture without a clip. Each
// true result needs one popRenderTarget; after false nothing was pushed, so there must be no pop.
bool Renderer::pushRenderTarget(SDL_Texture* texture, float pixelsPerPoint, Vec2 originInPixels) {
    if (!targetsSupported_ || !texture) return false;
    // Batched vertices are already in the old target's pixels and have to be drawn there before
    // the switch.
    flush();
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        // The failed switch is undone by setting the former target and its clip again.
        SDL_SetRenderTarget(renderer_, target_.texture);
        applyClip();
        return false;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    targetStack_.push_back(target_);
    savedClips_.push_back(std::move(clipStack_));
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    clipStack_.clear();
    target_ = Target{texture, w, h, pixelsPerPoint > 0 ? pixelsPerPoint : 1, originInPixels};
    applyClip();
    return true;
}

// The flush comes before the switch so that the last triangles still land in the texture being
// left. Both stacks grow and shrink together, so one emptiness check serves for both.
void Renderer::popRenderTarget() {
    if (targetStack_.empty()) return;
    flush();
    target_ = targetStack_.back();
    targetStack_.pop_back();
    clipStack_ = std::move(savedClips_.back());
    savedClips_.pop_back();
    SDL_SetRenderTarget(renderer_, target_.texture);
    applyClip();
}

// Edges are rounded, not the width and height, so rectangles that share an edge in points share it
// in pixels too. With scale 2, no origin offset and a target 640 pixels high, a rectangle from
// (10, 20) to (40, 60) becomes x 20, y 640 - 120 = 520, width 80 - 20 = 60 and height 600 - 520 =
// 80.
void Renderer::pushClipRect(const Rect& rect) {
    flush();
    const Vec2 topLeft = pointToPixel({rect.getMinX(), rect.getMaxY()});
    const Vec2 bottomRight = pointToPixel({rect.getMaxX(), rect.getMinY()});
    SDL_Rect r{int(std::floor(topLeft.x + 0.5f)), int(std::floor(topLeft.y + 0.5f)), 0, 0};
    r.w = std::max(0, int(std::floor(bottomRight.x + 0.5f)) - r.x);
    r.h = std::max(0, int(std::floor(bottomRight.y + 0.5f)) - r.y);
    if (!clipStack_.empty()) {
        SDL_Rect both;
        // Rectangles that do not meet leave an empty one, which is still pushed so that each push
        // has its pop; anything nested inside stays empty as well.
        if (!SDL_IntersectRect(&clipStack_.back(), &r, &both)) both = SDL_Rect{r.x, r.y, 0, 0};
        r = both;
    }
    clipStack_.push_back(r);
    applyClip();
}

void Renderer::popClipRect() {
    if (clipStack_.empty()) return;
    // Triangles batched under the inner rectangle must be drawn while it still applies.
    flush();
    clipStack_.pop_back();
    applyClip();
}

// Passes the top of the clip stack to SDL. It has to run after each change of the stack or the
// target.
void Renderer::applyClip() {
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clipStack_.back().w == 0 || clipStack_.back().h == 0) {
        // SDL reads an empty rectangle as "no clip": clip to one pixel outside instead.
        const SDL_Rect outside{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &outside);
    } else {
        SDL_RenderSetClipRect(renderer_, &clipStack_.back());
    }
}

// --- 6. Pictures and blend modes ------------------------------------------------------------------

SDL_Surface* Renderer::readPixels() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, target_.pixelsWide), std::max(1, target_.pixelsHigh),
                                                    32, SDL_PIXELFORMAT_ARGB8888);
    if (s && !readPixelsInto(s)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// The batch is sent first so that the picture holds everything drawn so far. Format and size must
// match exactly, because SDL writes straight into the surface's memory using its pitch.
bool Renderer::readPixelsInto(SDL_Surface* surface) {
    flush();
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->w != target_.pixelsWide ||
        surface->h != target_.pixelsHigh) {
        return false;
    }
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
}

// Reads whichever target is current, so inside a pushed render target it saves that texture and
// not the window.
bool Renderer::saveScreenshot(const std::string& path) {
    SDL_Surface* s = readPixels();
    if (!s) {
        log("Screenshot %s could not be read from the renderer: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log("Screenshot %s could not be written: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

namespace {

const char* modeName(SDL_BlendMode mode) {
    switch (mode) {
        case SDL_BLENDMODE_NONE: return "opaque";
        case SDL_BLENDMODE_ADD: return "additive";
        case SDL_BLENDMODE_MOD: return "modulate";
        case SDL_BLENDMODE_MUL: return "multiply";
        default: return "alpha blending";
    }
}

}  // namespace

// The named pairs return at once and are never logged. Other pairs are matched by their factors,
// the first fitting test winning: (one, one) is not a named pair, but its destination factor is
// one, so it is drawn additively and logged as such.
SDL_BlendMode Renderer::blendModeFor(const BlendFunc& f) {
    using namespace gl;
    if (f == blend::kPremultiplied || f == blend::kAlpha) return SDL_BLENDMODE_BLEND;
    if (f == blend::kAdditive) return SDL_BLENDMODE_ADD;
    if (f == blend::kOpaque) return SDL_BLENDMODE_NONE;
    // The nearest of SDL's fixed modes.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (f.dst == kOne) mode = SDL_BLENDMODE_ADD;
    else if ((f.src == kDstColor && f.dst == kZero) || (f.src == kZero && f.dst == kSrcColor)) mode = SDL_BLENDMODE_MOD;
    else if (f.src == kDstColor && f.dst == kOneMinusSrcAlpha) mode = SDL_BLENDMODE_MUL;
    else if (f.dst == kZero) mode = SDL_BLENDMODE_NONE;
    // Shared by all renderers: insert reports true only for a pair not seen before, which limits
    // the log to one line per pair.
    static std::set<std::pair<unsigned, unsigned>> reported;
    if (reported.insert({f.src, f.dst}).second) {
        log("Blend function (%u, %u) has no exact drawing mode; drawn with %s", f.src, f.dst, modeName(mode));
    }
    return mode;
}

void drawTintedQuads(Renderer& renderer, Texture* texture, const BlendFunc& blendFunc,
                     const AffineTransform& transform, std::vector<Vertex>& quads, const Color4B& color) {
    if (quads.empty()) return;
    // The first vertex stands for all of them, so every vertex in the list must carry the same
    // colour. An unchanged tint then costs one comparison instead of a pass over the list.
    if (quads.front().color != color) {
        for (Vertex& v : quads) v.color = color;
    }
    renderer.drawQuads(texture, blendFunc, transform, quads.data(), int(quads.size() / 4));
}

}  // namespace zl
