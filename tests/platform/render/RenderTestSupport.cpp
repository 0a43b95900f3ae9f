#include "tests/platform/render/RenderTestSupport.h"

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
            auto* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
            row[x] = SDL_MapRGBA(s->format, r, g, b, 255);
        }
    }
    return s;
}

// Largest difference of any channel.
int channelDistance(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return worst;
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
    drainAutoreleasePool();
    renderer.reset();
}

void RenderTest::drawFrame(Node* root) {
    renderer->beginFrame();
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
    const std::string golden = fixturePath("render/golden/" + name + ".png");
    SDL_Surface* actual = renderer->readPixels();
    ASSERT_NE(actual, nullptr);
    const char* regenerate = std::getenv("ZL_REGENERATE_GOLDEN");
    if (regenerate && *regenerate && std::string(regenerate) != "0") {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        writePng(actual, golden);
        SDL_FreeSurface(actual);
        GTEST_SKIP() << "wrote " << golden;
    }
    SDL_Surface* loaded = IMG_Load(golden.c_str());
    ASSERT_NE(loaded, nullptr) << "no golden image " << golden << " (run with ZL_REGENERATE_GOLDEN=1)";
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(expected->w, actual->w);
    ASSERT_EQ(expected->h, actual->h);
    // A few channel steps per pixel absorb rounding differences of the rasteriser and the
    // font engine; a changed picture moves far more than that.
    constexpr int kTolerance = 8;
    int wrong = 0;
    for (int y = 0; y < actual->h; ++y) {
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(actual->pixels) + y * actual->pitch);
        const auto* e = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
        for (int x = 0; x < actual->w; ++x) wrong += channelDistance(a[x], e[x]) > kTolerance;
    }
    if (wrong > 0) {
        const std::string saved = (std::filesystem::temp_directory_path() / ("zl-actual-" + name + ".png")).string();
        writePng(actual, saved);
        ADD_FAILURE() << wrong << " pixels differ from " << golden << " by more than " << kTolerance
                      << "; the picture drawn is in " << saved;
    }
    SDL_FreeSurface(expected);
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
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path << ": " << SDL_GetError();
}

}  // namespace zl::test
