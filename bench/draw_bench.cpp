// Drawing cost with the software renderer on the game's 640 × 960 target: 1,000, 5,000 and
// 20,000 moving 32 × 32 sprites of one atlas, drawn through the node tree and the Renderer's
// batch, against the same triangles handed straight to SDL_RenderGeometry in one call. Each
// frame moves every sprite, then draws. Reported per frame: engine_ms (visit, batch, SDL),
// direct_ms (SDL alone) and their ratio, which is what the engine layer adds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/base/Random48.h"
#include "platform/base/RefPtr.h"
#include "platform/media/SpriteFrame.h"
#include "platform/media/Texture.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteNodeDraw.h"
#include "platform/scene/Node.h"
#include "platform/scene/SpriteNode.h"

namespace {

using namespace zl;

constexpr int kWide = 640, kHigh = 960;
constexpr float kScale = 2;  // content scale: 320 × 480 points

// A 256 × 256 atlas of 64 frames, each a soft-edged disc (so that blending does real work).
Texture* makeAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const int cx = x % 32 - 16, cy = y % 32 - 16;
            const int d2 = cx * cx + cy * cy;
            const Uint8 a = d2 < 196 ? 255 : d2 < 256 ? Uint8((256 - d2) * 4) : 0;
            static_cast<Uint32*>(s->pixels)[y * 256 + x] =
                SDL_MapRGBA(s->format, Uint8(x), Uint8(y), Uint8(255 - x), a);
        }
    }
    return Texture::createWithSurface(s, "", kScale);
}

struct Mover {
    Vec2 velocity;  // points per frame
};

void BM_DrawMovingSprites(benchmark::State& state) {
    const int count = int(state.range(0));
    auto renderer = Renderer::createHeadless(kWide, kHigh);
    renderer->setContentScale(kScale);
    RefPtr<Texture> atlas = makeAtlas();
    Random48 random(1);
    RefPtr<Node> root = Node::create();
    std::vector<RefPtr<SpriteNode>> sprites;
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        const int frame = i % 64;
        SpriteFrame* f = SpriteFrame::create(atlas, Rect(float(frame % 8) * 32, float(frame / 8) * 32, 32, 32), false,
                                             {}, Size(32, 32));
        SpriteNode* s = SpriteNode::createWithSpriteFrame(f);
        s->setPosition(float(random.drand48() * 320), float(random.drand48() * 480));
        root->addChild(s);
        sprites.emplace_back(s);
        movers.push_back({{float(random.drand48() * 2 - 1), float(random.drand48() * 2 - 1)}});
    }
    AutoreleasePool::shared().clear();

    auto move = [&] {
        for (size_t i = 0; i < sprites.size(); ++i) {
            Vec2 p = sprites[i]->getPosition() + movers[i].velocity;
            if (p.x < 0 || p.x > 320) movers[i].velocity.x = -movers[i].velocity.x;
            if (p.y < 0 || p.y > 480) movers[i].velocity.y = -movers[i].velocity.y;
            sprites[i]->setPosition(p);
        }
    };

    // The same quads as SDL vertices, in the renderer's index order for upright sprites.
    std::vector<SDL_Vertex> vertices(size_t(count) * 4);
    std::vector<int> indices(size_t(count) * 6);
    static constexpr int kQuad[6] = {0, 1, 2, 1, 3, 2};
    for (int q = 0; q < count; ++q) {
        for (int k = 0; k < 6; ++k) indices[size_t(q) * 6 + size_t(k)] = q * 4 + kQuad[k];
    }
    auto buildVertices = [&] {
        for (int q = 0; q < count; ++q) {
            Vertex quad[4];
            makeSpriteQuad(*sprites[size_t(q)], quad);
            const AffineTransform t = sprites[size_t(q)]->nodeToParentTransform();
            for (int k = 0; k < 4; ++k) {
                const Vec2 p = t.apply(quad[k].position);
                SDL_Vertex& v = vertices[size_t(q) * 4 + size_t(k)];
                v.position = {p.x * kScale, kHigh - p.y * kScale};
                v.color = {quad[k].color.r, quad[k].color.g, quad[k].color.b, quad[k].color.a};
                v.tex_coord = {quad[k].texCoord.x, quad[k].texCoord.y};
            }
        }
    };
    SDL_Renderer* sdl = renderer->getSdlRenderer();
    SDL_Texture* sdlAtlas = renderer->sdlTextureFor(atlas);
    SDL_SetTextureBlendMode(sdlAtlas, SDL_BLENDMODE_BLEND);

    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        move();
        auto t0 = Clock::now();
        renderer->beginFrame();
        root->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
        auto t1 = Clock::now();

        buildVertices();  // not timed: the direct path is handed ready triangles
        auto t2 = Clock::now();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, sdlAtlas, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        SDL_RenderFlush(sdl);
        auto t3 = Clock::now();

        const double engine = std::chrono::duration<double>(t1 - t0).count();
        const double direct = std::chrono::duration<double>(t3 - t2).count();
        engineSeconds += engine;
        directSeconds += direct;
        state.SetIterationTime(engine + direct);
    }
    const double frames = double(state.iterations());
    state.counters["engine_ms"] = engineSeconds / frames * 1e3;
    state.counters["direct_ms"] = directSeconds / frames * 1e3;
    state.counters["ratio"] = directSeconds > 0 ? engineSeconds / directSeconds : 0;
    state.counters["draw_calls"] = renderer->getStats().drawCalls;
}

}  // namespace

BENCHMARK(BM_DrawMovingSprites)->Arg(1000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
