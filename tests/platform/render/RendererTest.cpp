// The renderer: where points land, what goes out in one call, blend modes and screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/media/Texture.h"
#include "platform/render/GradientLayer.h"
#include "platform/render/Renderer.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace zl::test {
namespace {

using RendererTest = RenderTest;

// Texture coordinates stay at (0, 0), so these corners suit tests of call counts and plain
// colours, not of how a picture is mapped.
Vertex corner(float x, float y, Color4B c = {255, 255, 255, 255}) { return {{x, y}, c, {0, 0}}; }

TEST_F(RendererTest, PointsAreScaledByTheContentScaleWithYUp) {
    GradientLayer* square = GradientLayer::create({255, 0, 0, 255}, 10, 10);
    square->setPosition(10, 20);  // lower-left corner, points
    drawFrame(square);
    // Points (10..20, 20..30) are pixels x 20..40 and, counted from the top of 240, y 180..200.
    EXPECT_EQ(pixelAt(25, 190), (Color4B{255, 0, 0, 255}));
    // This sample and the next sit at opposite corners of the square: the first column near the
    // top, then the last column in the last row. A square that is one pixel too small or shifted
    // sideways would miss one of them.
    EXPECT_EQ(pixelAt(20, 181), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(39, 199), (Color4B{255, 0, 0, 255}));
    // One sample beyond each side, in the order left, right, above, below; all must still show the
    // clear colour.
    for (auto [x, y] : {std::pair{18, 190}, {41, 190}, {25, 178}, {25, 201}}) {
        EXPECT_EQ(pixelAt(x, y), (Color4B{40, 40, 48, 255})) << x << "," << y;
    }
}

TEST_F(RendererTest, ConsecutiveDrawsShareOneCallUntilTextureOrBlendChanges) {
    // Both textures hold the same picture, so a call may be split only because they are different
    // objects.
    RefPtr<Texture> a = makeQuarterTexture(8, 8), b = makeQuarterTexture(8, 8);
    const Vertex quad[4] = {corner(0, 0), corner(4, 0), corner(0, 4), corner(4, 4)};
    const AffineTransform id;
    struct Case {
        const char* what;
        std::vector<std::pair<Texture*, BlendFunc>> draws;
        int calls;
    };
    // Alpha and premultiplied are different pairs yet share one call in the first case, so what
    // splits a batch is the resulting mode and not the pair. Draws are not reordered to save
    // calls: with a, b, a the two draws of a stay apart.
    const Case cases[] = {
        {"same texture and mode", {{a, blend::kAlpha}, {a, blend::kPremultiplied}, {a, blend::kAlpha}}, 1},
        {"textures alternate", {{a, blend::kAlpha}, {b, blend::kAlpha}, {a, blend::kAlpha}}, 3},
        {"mode changes", {{a, blend::kAlpha}, {a, blend::kAdditive}, {a, blend::kAdditive}}, 2},
        {"plain colour between", {{a, blend::kAlpha}, {nullptr, blend::kAlpha}, {a, blend::kAlpha}}, 3},
    };
    for (const Case& c : cases) {
        renderer->beginFrame();
        for (auto& [texture, mode] : c.draws) renderer->drawQuads(texture, mode, id, quad, 1);
        renderer->endFrame();
        EXPECT_EQ(renderer->getStats().drawCalls, c.calls) << c.what;
        // One quad is two triangles however the calls are grouped, so three draws give 6 in each
        // case. This catches a batch that saves calls by losing geometry.
        EXPECT_EQ(renderer->getStats().triangles, int(c.draws.size()) * 2) << c.what;
    }
}

TEST_F(RendererTest, BlendPairsMapToModesAndOddPairsAreReportedOnce) {
    using namespace gl;
    struct Case {
        BlendFunc pair;
        SDL_BlendMode mode;
        bool reported;
    };
    // The first four pairs map without comment. The others still get a usable mode, but since it
    // is a substitute the pair is reported.
    const Case cases[] = {
        {{kOne, kOneMinusSrcAlpha}, SDL_BLENDMODE_BLEND, false},
        {{kSrcAlpha, kOneMinusSrcAlpha}, SDL_BLENDMODE_BLEND, false},
        {{kSrcAlpha, kOne}, SDL_BLENDMODE_ADD, false},
        {{kOne, kZero}, SDL_BLENDMODE_NONE, false},
        {{kOne, kOne}, SDL_BLENDMODE_ADD, true},
        {{kDstColor, kZero}, SDL_BLENDMODE_MOD, true},
        {{kDstColor, kOneMinusSrcAlpha}, SDL_BLENDMODE_MUL, true},
        {{kSrcAlpha, kZero}, SDL_BLENDMODE_NONE, true},
        {{kOneMinusDstColor, kOneMinusSrcColor}, SDL_BLENDMODE_BLEND, true},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_EQ(Renderer::blendModeFor(c.pair), c.mode) << c.pair.src << "," << c.pair.dst;
        // Asked a second time on purpose: the result must stay the same, and the count below must
        // still be one line for a reported pair.
        EXPECT_EQ(Renderer::blendModeFor(c.pair), c.mode);
        EXPECT_EQ(capture.count("Blend function"), c.reported ? 1u : 0u) << c.pair.src << "," << c.pair.dst;
    }
}

TEST_F(RendererTest, AdditiveAndOpaqueModesBlendAsTheirNamesSay) {
    // Half-transparent green over the grey clear colour (40, 40, 48).
    const Color4B green{0, 200, 0, 128};
    // The quad covers the whole 160 × 120 design, so the pixel sampled below is covered in each
    // case.
    const Vertex quad[4] = {corner(0, 0, green), corner(160, 0, green), corner(0, 120, green), corner(160, 120, green)};
    struct Case {
        BlendFunc pair;
        Color4B expected;
    };
    // Alpha 128 is about one half. Mixing gives green 200 / 2 + 40 / 2 = 120 and red 40 / 2 = 20;
    // adding gives green 40 + 200 / 2 = 140 and leaves red at 40.
    const Case cases[] = {
        {blend::kAlpha, {20, 120, 24, 255}},     // mixed half and half
        {blend::kAdditive, {40, 140, 48, 255}},  // added at half strength
        {blend::kOpaque, {0, 200, 0, 128}},      // copied, alpha included
    };
    for (const Case& c : cases) {
        renderer->beginFrame();
        renderer->drawQuads(nullptr, c.pair, AffineTransform(), quad, 1);
        renderer->endFrame();
        const Color4B p = pixelAt(100, 100);
        // The tolerance of 2 allows for rounding, since 128 / 255 is not exactly one half.
        EXPECT_NEAR(p.r, c.expected.r, 2);
        EXPECT_NEAR(p.g, c.expected.g, 2);
        EXPECT_NEAR(p.b, c.expected.b, 2);
        EXPECT_NEAR(p.a, c.expected.a, 2);
    }
}

TEST_F(RendererTest, ClipRectanglesNestAndLimitDrawing) {
    const Color4B white{255, 255, 255, 255};
    // The quad fills the whole target, so any place left in the clear colour was cut off by a clip
    // rectangle.
    const Vertex quad[4] = {corner(0, 0, white), corner(160, 0, white), corner(0, 120, white), corner(160, 120, white)};
    renderer->beginFrame();
    renderer->pushClipRect(Rect(10, 10, 50, 50));
    // The first rectangle spans 10 to 60 both ways and this one 40 to 90. A pushed rectangle
    // narrows the current one instead of replacing it, which the samples at (30, 30) and (70, 70)
    // tell apart.
    renderer->pushClipRect(Rect(40, 40, 50, 50));  // leaves (40..60, 40..60)
    renderer->drawQuads(nullptr, blend::kAlpha, AffineTransform(), quad, 1);
    renderer->popClipRect();
    renderer->popClipRect();
    renderer->endFrame();
    // Point (50, 50) is pixel x 50 × 2 = 100 and row 240 - 50 × 2 = 140.
    EXPECT_EQ(pixelAt(100, 140), white);                      // point (50, 50)
    EXPECT_EQ(pixelAt(60, 180), (Color4B{40, 40, 48, 255}));  // point (30, 30): first rectangle only
    EXPECT_EQ(pixelAt(140, 100), (Color4B{40, 40, 48, 255})); // point (70, 70): second only
}

TEST_F(RendererTest, ScreenshotWritesTheFrameAsPng) {
    TempDir dir;
    // The layer is half the design's height, while the file must have the size of the whole
    // target, 320 × 240.
    drawFrame(GradientLayer::create({0, 0, 255, 255}, 160, 60));
    ASSERT_TRUE(renderer->saveScreenshot(dir.path() + "shot.png"));
    SDL_Surface* shot = IMG_Load((dir.path() + "shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 240);
    SDL_FreeSurface(shot);

    LogCapture capture;
    // The directory does not exist, so writing fails. The caller learns it from the return value
    // and the log gets one line.
    EXPECT_FALSE(renderer->saveScreenshot(dir.path() + "missing/dir/shot.png"));
    EXPECT_EQ(capture.count("Screenshot"), 1u);
}

// A texture and a renderer both know of the uploaded copy, so either may be destroyed first and
// the other must then drop its side. The test goes through both orders.
TEST_F(RendererTest, UploadsDieWithTheirRendererOrTexture) {
    RefPtr<Texture> kept = makeQuarterTexture(4, 4);
    {
        auto other = Renderer::createHeadless(16, 16);
        EXPECT_NE(other->sdlTextureFor(kept), nullptr);
        EXPECT_NE(renderer->sdlTextureFor(kept), nullptr);
    }  // the other renderer goes first: the texture forgets its copy there
    // The copy in this renderer must have survived the end of the other one.
    EXPECT_NE(renderer->sdlTextureFor(kept), nullptr);
    kept = nullptr;  // and the texture going first frees its copy here
    // Clearing the reference is not enough: the texture came from a factory that leaves it in the
    // autorelease pool, so it goes when the pool is drained.
    drainAutoreleasePool();
    // An empty frame shows that the renderer still works after the texture's copy is gone.
    drawFrame(nullptr);
}

}  // namespace
}  // namespace zl::test
