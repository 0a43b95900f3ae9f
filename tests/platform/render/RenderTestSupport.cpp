/*
 * Sets up a headless renderer for drawing tests and gives them ways to draw a node, read the
 * result back and make test pictures. SetUp puts the shared scene manager, texture store and
 * random generator into a fixed state before it creates the renderer, so pictures are repeatable.
 * A test then draws a frame first and reads pixels or compares a golden image afterwards, since
 * both read the target as the last frame left it. The texture and the PNG file come from the same
 * quartered surface.
 */
#include "tests/platform/render/RenderTestSupport.h"

#include "tests/support/GoldenImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/Random48.h"
#include "platform/base/Ref.h"
#include "platform/media/Texture.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

namespace zl::test {

namespace {

// Returns a new surface. The border test comes first and so wins over the quarters: at width 8,
// columns 0 and 7 are white, 1 to 3 belong to the left half and 4 to 6 to the right.
SDL_Surface* quarterSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            const bool left = x < w / 2, top = y < h / 2;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) r = g = b = 255;
            else if (left && top) r = 255;
            else if (top) g = 255;
            else if (left) b = 255;
            else r = g = 255;
            // The pitch is in bytes and may include padding, so rows are found by pitch / 4 and
            // not by w.
            auto* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
            row[x] = SDL_MapRGBA(s->format, r, g, b, 255);
        }
    }
    return s;
}

}  // namespace

void RenderTest::SetUp() {
    SceneManager& scenes = SceneManager::shared();
    scenes.setContentScaleFactor(2);
    scenes.getView().setFrameSize({kDesignWidth * 2, kDesignHeight * 2});
    scenes.getView().setDesignResolutionSize({kDesignWidth, kDesignHeight}, ResolutionPolicy::ShowAll);
    TextureStore::shared().setContentScale(2);
    Random48::shared().srand48(42);
    renderer = Renderer::createHeadless(int(kDesignWidth * 2), int(kDesignHeight * 2));
    ASSERT_NE(renderer, nullptr);
    renderer->setContentScale(2);
    renderer->setClearColor({40, 40, 48, 255});
}

void RenderTest::TearDown() {
    // Drained while the renderer still exists, so that textures released here can give up their
    // copies in it.
    drainAutoreleasePool();
    renderer.reset();
}

void RenderTest::drawFrame(Node* root) {
    renderer->beginFrame();
    // A null root gives a frame of nothing but the clear colour.
    if (root) root->visit(*renderer, AffineTransform::identity());
    renderer->endFrame();
}

Color4B RenderTest::pixelAt(int x, int y) {
    SDL_Surface* s = renderer->readPixels();
    Uint8 r = 0, g = 0, b = 0, a = 0;
    const Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    SDL_FreeSurface(s);
    return {r, g, b, a};
}

void RenderTest::expectGolden(const std::string& name) {
    SDL_Surface* actual = renderer->readPixels();
    expectGoldenImage(actual, fixturePath("render/golden/" + name + ".png"), name);
    SDL_FreeSurface(actual);
}

Texture* makeQuarterTexture(int w, int h) {
    return Texture::createWithSurface(quarterSurface(w, h), "", 2);
}

void writeQuarterPng(const std::string& path, int w, int h) {
    SDL_Surface* s = quarterSurface(w, h);
    writePng(s, path);
    SDL_FreeSurface(s);
}

void writePng(SDL_Surface* surface, const std::string& path) {
    // ASSERT returns from this function alone, so writeQuarterPng still frees its surface after a
    // failed write.
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path << ": " << SDL_GetError();
}

}  // namespace zl::test
