// Theme backgrounds as drawn: tile-map layers are copied unless they ask for "blend" "alpha", a parallax background
// of a tile map and a decoration layer shows both, and decorations stacked edge to edge show.
// The fixture theme (tests/fixtures/world/themes) is a 320 × 480 point window of tiles whose
// top half is green and bottom half clear, and a decoration of an opaque red band.
#include "tests/world/RunTestSupport.h"

#include <SDL.h>

#include "platform/media/TextureStore.h"
#include "platform/render/ParallaxNode.h"
#include "platform/render/Renderer.h"
#include "platform/render/TileMap.h"
#include "platform/render/TileMapLayer.h"
#include "world/DecoLayer1.h"
#include "world/ThemeManager.h"
#include "world/ZLTheme.h"

namespace zl::test {
namespace {

constexpr char kFixture[] = "com.fernwick.zorblift2.theme.fixture";
constexpr Color4B kClear{0, 0, 255, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};

class ThemeDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setWindow(320, 480);
        FileSystem::shared().setSearchPaths({fixturePath("world/themes") + "/"});
        FileSystem::shared().purgeCachedEntries();
        ThemeManager::sharedInstance()->purge();
        savedScale_ = TextureStore::shared().getContentScale();
        TextureStore::shared().setContentScale(1);  // one texel per point
        renderer = Renderer::createHeadless(320, 480);
        ASSERT_NE(renderer, nullptr);
        renderer->setContentScale(1);
        renderer->setClearColor(kClear);
    }
    void TearDown() override {
        ThemeManager::sharedInstance()->purge();
        drainAutoreleasePool();
        TextureStore::shared().setContentScale(savedScale_);
        renderer.reset();
    }
    /// Draws one frame of `root`.
    void drawFrame(Node* root) {
        renderer->beginFrame();
        root->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
    }
    /// The colour at (x, y) pixels from the top-left of the frame.
    Color4B pixelAt(int x, int y) {
        SDL_Surface* s = renderer->readPixels();
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
        SDL_FreeSurface(s);
        return {r, g, b, 255};
    }
    /// The fixture theme's background under a scene root.
    Node* buildBackground(RefPtr<Node>& root) {
        auto* theme = static_cast<ZLTheme*>(ThemeManager::sharedInstance()->buildTheme(kFixture, new ZLTheme()));
        if (!theme || !theme->getBackgroundNode()) return nullptr;
        root = Node::create();
        theme->childNodes(root.get());
        return theme->getBackgroundNode();
    }

    std::unique_ptr<Renderer> renderer;
    float savedScale_ = 1;
};

TEST_F(ThemeDrawingTest, BackgroundTileLayersAreCopiedUnlessTheyAskForAlpha) {
    RefPtr<Node> root;
    Node* background = buildBackground(root);
    ASSERT_NE(background, nullptr);
    std::vector<const TileMapLayer*> layers;
    for (const RefPtr<Node>& child : background->getChildren()) {
        for (const RefPtr<Node>& grandchild : child->getChildren()) {
            if (auto* l = dynamic_cast<TileMapLayer*>(grandchild.get())) layers.push_back(l);
        }
    }
    ASSERT_EQ(layers.size(), 1u);
    // The fixture's layer asks for "blend" "alpha": the clear half of a tile shows what lies under it.
    EXPECT_EQ(layers[0]->getBlendFunc(), blend::kPremultiplied);
    drawFrame(root.get());
    EXPECT_EQ(pixelAt(5, 470), kClear);

    // A layer that does not ask is drawn as a copy, as backgrounds are.
    const std::string tmx =
        "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">"
        "<tileset firstgid=\"1\" name=\"half\" tilewidth=\"32\" tileheight=\"32\"><image source=\"half.png\"/></tileset>"
        "<layer name=\"solid\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer></map>";
    RefPtr<TileMap> map(TileMap::createWithXML(tmx, fixturePath("world/themes/dlc/payloads/") + kFixture + "/"));
    ASSERT_NE(map, nullptr);
    ZLTheme::setBlendFuncOnBackground(map.get(), blend::kOpaque);
    EXPECT_EQ(map->getLayer("solid")->getBlendFunc(), blend::kOpaque);
}

TEST_F(ThemeDrawingTest, ParallaxOfTileMapAndDecorationsDrawsBoth) {
    RefPtr<Node> root;
    ASSERT_NE(buildBackground(root), nullptr);
    root->onEnter();
    for (int frame = 0; frame < 2; ++frame) {
        drawFrame(root.get());
        EXPECT_EQ(pixelAt(5, 456), kGreen) << "frame " << frame;  // the green half of the bottom row of tiles
        // The band: 320 × 160 points from y 384 up, so the top of the window.
        EXPECT_EQ(pixelAt(160, 50), kRed) << "frame " << frame;
    }
    root->onExit();
}

TEST_F(ThemeDrawingTest, DecorationsStackedEdgeToEdgeFillTheWindow) {
    struct Case {
        int interval;
        float step;  // points from one band to the next
    };
    for (const Case& c : {Case{0, 160}, Case{1, 161}}) {
        SCOPED_TRACE(c.interval);
        Array* bands = Array::create();
        for (int i = 0; i < 40; ++i) bands->addObject(D({{"sprite", S("band.png")}, {"scale-to-fill", S("1")}}));
        RefPtr<DecoLayer1> layer = DecoLayer1::create();
        ASSERT_TRUE(layer->initDecoLayerWithDefs(
            D({{"yinterval", S(std::to_string(c.interval))}, {"decorations", bands}}), kFixture));
        EXPECT_EQ(layer->getContentSize().height, c.interval + 40 * c.step);
        RefPtr<Node> root = Node::create();
        root->addChild(layer.get());
        root->onEnter();
        drawFrame(root.get());
        EXPECT_EQ(pixelAt(160, 240), kRed);
        EXPECT_EQ(pixelAt(10, 479), c.interval == 0 ? kRed : kClear);  // the first band sits `interval` up
        root->onExit();
    }
}

}  // namespace
}  // namespace zl::test
