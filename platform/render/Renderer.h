// Renderer: every node draws through this one object, as textured, coloured triangles.
//
// Nodes hand over triangles in their own space (points, y up) with the transform that maps
// that space to the target. The renderer maps target points to pixels (× the content scale,
// y down) and appends the triangles to one vertex batch; the batch goes to SDL_RenderGeometry
// when the texture or the blend mode changes, when the target or clip rectangle changes, and
// at the end of the frame. So sprites of one atlas drawn one after the other cost one call.
//
// Two kinds: a window gets SDL's GPU renderer (falling back to the software one when there is
// none); headless runs get the software renderer drawing into an ARGB8888 surface of the
// window's size in pixels, so a headless frame is a real picture that can be saved as a PNG.
//
// Blend functions arrive as the GL factor pairs content files give. Textures hold straight
// alpha, so the pairs map onto SDL's fixed modes: (one, one-minus-source-alpha) and
// (source-alpha, one-minus-source-alpha) blend, (source-alpha, one) adds, (one, zero) copies.
// Any other pair is drawn with the nearest mode, with one log line per pair and process.
//
// Textures are uploaded to each renderer on first use and the upload is kept in
// Texture::rendererData until the texture or the renderer goes away.
//
// Depends on SDL2 (SDL_Renderer) and SDL2_image (saving PNGs). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_blendmode.h>
#include <SDL_render.h>

#include "platform/base/Geometry.h"

struct SDL_Surface;
struct SDL_Window;

namespace zl {

class Texture;

/// One vertex as nodes give it: position in node space (points), colour, texture coordinate
/// in the unit square of the texture (0, 0 = the top-left texel).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

/// GL blend factor constants that content files use.
namespace gl {
constexpr unsigned kZero = 0, kOne = 1;
constexpr unsigned kSrcColor = 0x0300, kOneMinusSrcColor = 0x0301;
constexpr unsigned kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303;
constexpr unsigned kDstAlpha = 0x0304, kOneMinusDstAlpha = 0x0305;
constexpr unsigned kDstColor = 0x0306, kOneMinusDstColor = 0x0307;
constexpr unsigned kSrcAlphaSaturate = 0x0308;
}  // namespace gl

/// Blend pairs with names.
namespace blend {
constexpr BlendFunc kPremultiplied{gl::kOne, gl::kOneMinusSrcAlpha};
constexpr BlendFunc kAlpha{gl::kSrcAlpha, gl::kOneMinusSrcAlpha};
constexpr BlendFunc kAdditive{gl::kSrcAlpha, gl::kOne};
constexpr BlendFunc kOpaque{gl::kOne, gl::kZero};
}  // namespace blend

/// Draws batched triangles onto a window, a surface or a render target.
class Renderer {
public:
    /// Counters of the current frame (reset by beginFrame).
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
    };

    /// A GPU renderer for `window` (the software one when no GPU driver works); null with one
    /// log line when neither can be made.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window);
    /// A software renderer drawing into a new ARGB8888 surface of `pixelsWide` × `pixelsHigh`.
    static std::unique_ptr<Renderer> createHeadless(int pixelsWide, int pixelsHigh);
    /// A software renderer drawing into `surface` (not owned; it must outlive the renderer).
    static std::unique_ptr<Renderer> createForSurface(SDL_Surface* surface);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    /// True for the software renderer (headless, or a window without a GPU driver).
    bool isSoftware() const { return software_; }
    /// The surface a headless renderer draws into (null for a window).
    SDL_Surface* getSurface() const { return surface_; }

    // --- Frames ---------------------------------------------------------------------------
    /// Clears the target with the clear colour and resets the counters.
    void beginFrame();
    /// Sends what is batched and, for a window, shows the frame.
    void endFrame();
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    const Color4B& getClearColor() const { return clearColor_; }
    /// Fills the current target (or its clip rectangle) with `color`, replacing what is there.
    void clear(const Color4B& color);
    const Stats& getStats() const { return stats_; }

    // --- Points and pixels ----------------------------------------------------------------
    /// Pixels per point on the main target (2 by default: the game's content scale).
    void setContentScale(float pixelsPerPoint);
    float getContentScale() const { return mainScale_; }
    /// Where target point (0, 0) lies, in pixels from the lower-left of the main target
    /// (non-zero when a design resolution leaves borders).
    void setOriginInPixels(Vec2 pixels);
    /// The current target's size in pixels and in points.
    Size getTargetSizeInPixels() const { return {float(target_.pixelsWide), float(target_.pixelsHigh)}; }
    Size getTargetSizeInPoints() const;
    /// Target points (y up) to target pixels (y down), and back.
    Vec2 pointToPixel(Vec2 point) const;
    Vec2 pixelToPoint(Vec2 pixel) const;

    // --- Drawing --------------------------------------------------------------------------
    /// Appends triangles: `vertices` in node space, mapped by `transform` to target points;
    /// `indices` three per triangle. `texture` may be null (plain colour).
    void drawTriangles(Texture* texture, const BlendFunc& blendFunc, const AffineTransform& transform,
                       const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount);
    /// Appends quads of four vertices each, in the order bottom-left, bottom-right, top-left,
    /// top-right (two triangles per quad).
    void drawQuads(Texture* texture, const BlendFunc& blendFunc, const AffineTransform& transform,
                   const Vertex* vertices, int quadCount);
    /// Draws an SDL texture (a render target) as it is, stretched over `pixels` (y down).
    void drawSdlTexture(SDL_Texture* texture, SDL_BlendMode mode, const SDL_Rect* pixels);
    /// Sends the batch to SDL now.
    void flush();

    // --- Targets and clipping ---------------------------------------------------------------
    /// Draws into `target` (an SDL_TEXTUREACCESS_TARGET texture of this renderer) from now on,
    /// at `pixelsPerPoint`, target point (0, 0) at `originInPixels` from its lower-left; false
    /// when the renderer cannot draw into textures.
    bool pushRenderTarget(SDL_Texture* target, float pixelsPerPoint, Vec2 originInPixels = {});
    /// The scale and origin of the current target (for off-screen copies that must line up).
    float getTargetScale() const { return target_.scale; }
    Vec2 getTargetOrigin() const { return target_.origin; }
    /// True when the renderer can draw into textures.
    bool supportsRenderTargets() const { return targetsSupported_; }
    /// Returns to the target drawn into before the last push.
    void popRenderTarget();
    /// A new texture this renderer can draw into, or null when it cannot.
    SDL_Texture* createTargetTexture(int pixelsWide, int pixelsHigh);
    /// Limits drawing to `rect` (target points) intersected with the rectangle already in force.
    void pushClipRect(const Rect& rect);
    void popClipRect();

    // --- Textures -----------------------------------------------------------------------------
    /// This renderer's copy of `texture`, uploaded on first use; null when it cannot be made.
    SDL_Texture* sdlTextureFor(Texture* texture);
    /// Uses `sdlTexture` (owned by this renderer from now on) as the copy of `texture`
    /// (a render target standing for a texture's pixels).
    void bindSdlTexture(Texture* texture, SDL_Texture* sdlTexture);
    /// Drops every renderer's copy of `texture` (after its pixels changed).
    static void invalidateTexture(Texture* texture);

    // --- Pictures -------------------------------------------------------------------------------
    /// The current target's pixels as a new ARGB8888 surface (the caller frees it), or null.
    SDL_Surface* readPixels();
    /// The same into `surface` (ARGB8888, the target's size); false when it cannot.
    bool readPixelsInto(SDL_Surface* surface);
    /// Writes the current target as a PNG; false with one log line when it cannot.
    bool saveScreenshot(const std::string& path);

    /// True while `renderer` belongs to a live Renderer (textures of a dead one are gone).
    static bool isLive(const SDL_Renderer* renderer);

    /// The SDL mode a blend pair is drawn with (logging a pair drawn approximately once).
    static SDL_BlendMode blendModeFor(const BlendFunc& blendFunc);

private:
    // Where points go on the current target.
    struct Target {
        SDL_Texture* texture = nullptr;  // null: the window or the surface
        int pixelsWide = 0, pixelsHigh = 0;
        float scale = 2;
        Vec2 origin;  // pixels from the lower-left
    };

    Renderer() = default;
    bool initWith(SDL_Renderer* renderer, SDL_Surface* ownedSurface, bool software);
    void setBatchState(SDL_Texture* texture, SDL_BlendMode mode);
    void applyClip();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned by a headless renderer
    bool ownsSurface_ = false;
    bool software_ = false;
    bool targetsSupported_ = false;
    Color4B clearColor_{0, 0, 0, 255};
    float mainScale_ = 2;
    Vec2 mainOrigin_;
    Stats stats_;

    Target target_;
    std::vector<Target> targetStack_;
    std::vector<SDL_Rect> clipStack_;  // pixels of the current target; empty = no clip
    std::vector<std::vector<SDL_Rect>> savedClips_;  // clip stacks of the targets below

    // The batch: all of it shares one texture and one mode.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    // Plain colour is drawn through a white texel: SDL applies blend modes to textured
    // geometry only, and it lets plain colour batch like any texture.
    SDL_Texture* white_ = nullptr;
    SDL_BlendMode batchMode_ = SDL_BLENDMODE_BLEND;
};

/// Draws quads a node prepared once (labels, tile layers), tinting them first with the node's
/// displayed colour and opacity when those changed since the last draw.
void drawTintedQuads(Renderer& renderer, Texture* texture, const BlendFunc& blendFunc,
                     const AffineTransform& transform, std::vector<Vertex>& quads, const Color4B& color);

}  // namespace zl
