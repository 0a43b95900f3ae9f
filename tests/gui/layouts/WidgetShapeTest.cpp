// Picture and shape widgets: fitting sprites, nine-slice insets, grids and the adaptive scale,
// tiling, progress-bar widths, fit-scale containers and coloured quads.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include "gui/FitScaleNode.h"
#include "gui/GUITiledSprite.h"
#include "gui/NineSliceSprite.h"
#include "gui/ProgressBar.h"
#include "gui/QLBColoredQuad.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBSprite.h"
#include "platform/base/Log.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"
#include "tests/gui/layouts/LayoutTestSupport.h"

namespace zl::test {
namespace {

class WidgetShape : public LayoutTest {
protected:
    Texture* picture(const std::string& file) { return TextureStore::shared().addImage(dir.path() + file); }
    // The whole of `file` as one atlas-like frame.
    SpriteFrame* frameOf(const std::string& file) {
        Texture* texture = picture(file);
        const Size pixels(float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
        return SpriteFrame::create(texture, Rect({0, 0}, pixels), false, {}, pixels);
    }
};

TEST_F(WidgetShape, SpriteIsFittedIntoItsRectangleKeepingItsProportions) {
    LogCapture logs;
    QLBGUILayout* layout = loadJson(layoutText("sprites", R"([
        {"name":"wide","class":"QLBSprite","position":"{100,100}","rect":"{{0,0},{100,100}}"},
        {"name":"exact","id":"wide","class":"QLBRenderedShape","position":"{100,100}","rect":"{{0,0},{200,100}}"},
        {"name":"lost","class":"QLBSprite","position":"{100,100}","rect":"{{0,0},{100,100}}"}])"));
    auto* wide = dynamic_cast<QLBSprite*>(layout->nodeNamed("wide"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getContentSize(), Size(100, 50));
    EXPECT_FLOAT_EQ(wide->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(layout->nodeNamed("exact")->getScale(), 1.0f);
    // A picture nobody has is an empty sprite and one log line.
    auto* lost = dynamic_cast<QLBSprite*>(layout->nodeNamed("lost"));
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->getTexture(), nullptr);
    EXPECT_EQ(logs.count("lost.png of item 'lost' could not be loaded"), 1u);
}

TEST_F(WidgetShape, NineSliceCornersStayAtOneTexelPerPixel) {
    // Content scale 2, a 60 × 60 pixel frame: inset 15 points (30 pixels), drawn at half scale.
    NineSliceSprite* sprite = NineSliceSprite::createWithSpriteFrame(frameOf("panel.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getInset(), Size(15, 15));
    EXPECT_EQ(sprite->getInsetInPixels(), Size(30, 30));
    sprite->adaptiveScale9({200, 40});
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
    EXPECT_EQ(sprite->getGridSize(), Size(400, 80));
    EXPECT_EQ(sprite->boundingBox().size, Size(200, 40));
    const auto& v = sprite->getVertices();
    EXPECT_EQ(v[0].position, Vec2(0, 80));     // top row, left column, top edge
    EXPECT_EQ(v[3].position, Vec2(30, 50));    // top row, second column, inner edge
    EXPECT_EQ(v[23].position, Vec2(400, 30));  // bottom row, right column, inner edge
}

TEST_F(WidgetShape, NineSliceShrinksWhenTheTargetIsSmallerThanItsCorners) {
    SceneManager::shared().setContentScaleFactor(1);
    TextureStore::shared().setContentScale(1);
    NineSliceSprite* sprite = NineSliceSprite::createWithSpriteFrame(frameOf("panel.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getInset(), Size(30, 30));
    sprite->adaptiveScale9({40, 40});
    EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f / 3.0f);
    EXPECT_EQ(sprite->getGridSize(), Size(60, 60));
    // The corners (30 grid units) shrink to 20 points and meet in the middle.
    EXPECT_EQ(sprite->getVertices()[3].position.x, 30);
    EXPECT_NEAR(sprite->boundingBox().size.width, 40, 1e-4);
}

TEST_F(WidgetShape, NineSliceTextureCoordinatesFollowTheFrameAndInsets) {
    ASSERT_TRUE(FrameAtlasStore::shared().addSpriteFramesWithFile(dir.path() + "widgets-screen.plist"));
    NineSliceSprite* sprite = NineSliceSprite::createWithFrameName("frame9.png");  // (64, 0, 48, 48) of 112 × 64
    ASSERT_NE(sprite, nullptr);
    sprite->adaptiveScale9({100, 50});
    const auto& v = sprite->getVertices();
    auto expectNear = [](Vec2 actual, Vec2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    };
    expectNear(v[0].texCoord, {64.0f / 112, 0}, "U0, V0");
    expectNear(v[16].texCoord, {64.0f / 112, 48.0f / 64}, "U0, V3");
    expectNear(v[22].texCoord, {1, 48.0f / 64}, "U3, V3");
    // Insets of half the frame meet in the middle: the centre is the one texel between them.
    expectNear(v[3].texCoord, {87.5f / 112, 23.5f / 64}, "U1, V1");
    expectNear(v[23].texCoord, {1, 24.5f / 64}, "U3, V2");
    EXPECT_EQ(NineSliceSprite::indices()[18], 8);                   // the second row's strip
    EXPECT_EQ(NineSliceSprite::indices()[21], 9);
    // A picture file gets a quarter of its pixels as insets, in points.
    NineSliceSprite* fromFile = NineSliceSprite::createWithFile(dir.path() + "panel.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getInset(), Size(15, 15));
}

TEST_F(WidgetShape, NineSliceItemIsFittedToTheItemAndItsCopyKeepsTheSize) {
    delegate.importSize = {480, 480};
    QLBGUILayout* layout = loadJson(layoutText("frames", R"([{"name":"frame","id":"panel","class":"NineSliceSprite",
        "position":"{200,200}","rect":"{{0,0},{40,40}}"}])"));
    auto* frame = dynamic_cast<NineSliceSprite*>(layout->nodeNamed("frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->boundingBox().size, Size(20, 20));
    RefPtr<NineSliceSprite> copy = RefPtr<NineSliceSprite>::adopt(static_cast<NineSliceSprite*>(frame->copy()));
    EXPECT_EQ(copy->boundingBox(), frame->boundingBox());
    EXPECT_EQ(copy->getTexture(), frame->getTexture());
}

// A round-ended button cap, hard-edged so that every pixel drawn is one of three colours.
Color4B pill(int x, int y, int w, int h) {
    const float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f, r = std::sqrt(dx * dx + dy * dy);
    if (r > w / 2.0f - 2) return {0, 0, 0, 0};
    return r > w / 2.0f - 8 ? Color4B{40, 30, 60, 255} : Color4B{90, 200, 70, 255};
}

// The buttons inside list rows: a picture whose corners are larger than the button, loaded
// from a row layout and copied as the rows are. Drawn with the software renderer, nothing but
// the picture's own colours and the background may show, and the cap reaches both ends.
TEST_F(WidgetShape, NineSliceSmallerThanItsCornersDrawsOnlyItsPicture) {
    writePicture(dir.path() + "pill.png", 80, 80, pill);  // insets 20 points, 40 pixels
    QLBGUILayout* layout = loadJson(layoutText("row", R"([{"name":"buy","id":"pill","class":"NineSliceSprite",
        "position":"{100,50}","rect":"{{0,0},{130,60}}"}])"));
    auto* loaded = dynamic_cast<NineSliceSprite*>(layout->nodeNamed("buy"));
    ASSERT_NE(loaded, nullptr);
    // The corners shrink by 30 / 40 and meet: a grid of exactly the two corners' height.
    EXPECT_FLOAT_EQ(loaded->getScale(), 0.375f);
    EXPECT_EQ(loaded->getGridSize().height, 80);
    RefPtr<NineSliceSprite> copied = RefPtr<NineSliceSprite>::adopt(static_cast<NineSliceSprite*>(loaded->copy()));
    // A grid set smaller than its corners by hand overlaps them, but must not draw the middle
    // row turned inside out.
    RefPtr<NineSliceSprite> overlapping = RefPtr<NineSliceSprite>::adopt(static_cast<NineSliceSprite*>(loaded->copy()));
    overlapping->scale9({130, 60});
    overlapping->setScale(0.5f);
    const Color4B background{20, 20, 120, 255}, ring{40, 30, 60, 255}, face{90, 200, 70, 255};
    for (NineSliceSprite* sprite : {loaded, copied.get(), overlapping.get()}) {
        SCOPED_TRACE(sprite == loaded ? "loaded" : sprite == copied ? "copied" : "overlapping");
        EXPECT_EQ(sprite->boundingBox().size, Size(65, 30));
        // 65 × 30 points = 130 × 60 pixels, centred on a 200 × 100 pixel target.
        std::unique_ptr<Renderer> renderer = Renderer::createHeadless(200, 100);
        ASSERT_NE(renderer, nullptr);
        renderer->setContentScale(2);
        renderer->setClearColor(background);
        renderer->beginFrame();
        sprite->setPosition({50, 25});
        sprite->visit(*renderer, AffineTransform::identity());
        renderer->endFrame();
        SDL_Surface* picture = renderer->readPixels();
        ASSERT_NE(picture, nullptr);
        auto at = [&](int x, int y) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(static_cast<Uint32*>(picture->pixels)[y * (picture->pitch / 4) + x], picture->format, &r, &g, &b,
                        &a);
            return Color4B{r, g, b, 255};
        };
        int strays = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (const Color4B c = at(x, y); c != background && c != ring && c != face) ++strays;
        EXPECT_EQ(strays, 0) << "pixels of no colour of the picture (first row of the button: y = 20)";
        // The ring at both ends of the middle row, the background outside the rounded corners.
        EXPECT_EQ(at(38, 50), ring);
        EXPECT_EQ(at(161, 50), ring);
        EXPECT_EQ(at(36, 21), background);
        EXPECT_EQ(at(163, 78), background);
        EXPECT_EQ(at(100, 50), face);
        SDL_FreeSurface(picture);
    }
}

TEST_F(WidgetShape, TiledSpriteCutsItsLastColumnAndRow) {
    writePicture(dir.path() + "tile30.png", 60, 40, [](int x, int y, int w, int h) { return Color4B{200, 100, 50, 255}; });
    SpriteNode* tile = SpriteNode::createWithTexture(picture("tile30.png"));  // 30 × 20 points
    GUITiledSprite* tiled = GUITiledSprite::createWithSprite(tile, 100, 50);
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->getTileCount(), 4 * 3);
    EXPECT_EQ(tiled->getContentSize(), Size(100, 50));
    const auto& v = tiled->getVertices();
    // Tile 3: the last of the bottom row, cut to 10 points and a third of the picture.
    EXPECT_EQ(v[12].position, Vec2(90, 0));
    EXPECT_EQ(v[13].position, Vec2(100, 0));
    EXPECT_NEAR(v[13].texCoord.x, 1.0f / 3, 1e-6);
    // Tile 8: the first of the top row, cut to half its height, the picture's lower half.
    EXPECT_EQ(v[34].position, Vec2(0, 50));
    EXPECT_EQ(v[32].texCoord.y, 1);
    EXPECT_NEAR(v[34].texCoord.y, 0.5f, 1e-6);
    EXPECT_EQ(v[35].color, (Color4B{255, 255, 255, 255}));
}

TEST_F(WidgetShape, TiledSpriteItemCoversTheItemSize) {
    QLBGUILayout* layout = loadJson(layoutText("tiles", R"([{"name":"floor","id":"tile","class":"GUITiledSprite",
        "position":"{100,100}","rect":"{{0,0},{100,50}}"}])"));
    auto* floor = dynamic_cast<GUITiledSprite*>(layout->nodeNamed("floor"));
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getContentSize(), Size(50, 25));
    EXPECT_EQ(floor->getTileCount(), 5 * 3);  // 10-point tiles
}

TEST_F(WidgetShape, ProgressBarWidthGrowsFromAHalfHeightCap) {
    ProgressBar* bar = ProgressBar::createWithBgSprite(nullptr, NineSliceSprite::createWithSpriteFrame(frameOf("panel.png")),
                                                       {100, 20}, {0, 0});
    ASSERT_NE(bar, nullptr);
    struct { float progress, stored, width; } cases[] = {{0, 0, 10}, {1, 1, 100}, {0.5f, 0.5f, 55}, {-0.5f, 0, 10}, {3, 1, 100}};
    for (const auto& c : cases) {
        bar->setProgress(c.progress);
        EXPECT_EQ(bar->getProgress(), c.stored) << c.progress;
        const Rect box = bar->getBar()->boundingBox();
        EXPECT_NEAR(box.size.width, c.width, 1e-4) << c.progress;
        EXPECT_NEAR(box.size.height, 20, 1e-4) << c.progress;
        EXPECT_NEAR(box.getMinX(), 0, 1e-4) << c.progress;
    }
}

TEST_F(WidgetShape, ProgressBarPaddingAndBackground) {
    ProgressBar* bar = ProgressBar::createWithBgSprite(NineSliceSprite::createWithSpriteFrame(frameOf("panel.png")),
                                                       NineSliceSprite::createWithSpriteFrame(frameOf("bar.png")),
                                                       {100, 20}, {4, 2});
    bar->setPercentage(0.5f);
    const Rect background = bar->getBackground()->boundingBox();
    EXPECT_NEAR(background.getMinX(), 0, 1e-4);
    EXPECT_NEAR(background.size.width, 100, 1e-4);
    const Rect inner = bar->getBar()->boundingBox();
    EXPECT_NEAR(inner.getMinX(), 4, 1e-4);
    EXPECT_NEAR(inner.getMinY(), 2, 1e-4);
    EXPECT_NEAR(inner.size.width, 8 + (92 - 8) * 0.5f, 1e-4);
    bar->setOpacity(100);
    EXPECT_EQ(bar->getBackground()->getOpacity(), 100);
    EXPECT_EQ(bar->getBar()->getOpacity(), 100);
    RefPtr<ProgressBar> copy = RefPtr<ProgressBar>::adopt(static_cast<ProgressBar*>(bar->copy()));
    EXPECT_EQ(copy->getProgress(), 0.5f);
    EXPECT_NE(copy->getBar(), bar->getBar());
    EXPECT_EQ(copy->getBar()->boundingBox(), inner);
}

TEST_F(WidgetShape, ProgressBarItemStartsFullAtTheItemSize) {
    QLBGUILayout* layout = loadJson(layoutText("bars", R"([{"name":"power","id":"bar","class":"ProgressBar",
        "position":"{160,100}","rect":"{{0,0},{200,40}}"}])"));
    auto* bar = dynamic_cast<ProgressBar*>(layout->nodeNamed("power"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getProgress(), 1);
    EXPECT_EQ(bar->getContentSize(), Size(100, 20));
    EXPECT_EQ(bar->getBackground(), nullptr);
    EXPECT_NEAR(bar->getBar()->boundingBox().size.width, 100, 1e-4);
}

TEST_F(WidgetShape, FitScaleNodeFitsAndCentresEachChildWithAllBelowIt) {
    FitScaleNode* fit = FitScaleNode::create();
    fit->setContentSize({100, 50});
    Node* child = Node::create();
    child->setContentSize({200, 200});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition({500, 500});
    fit->addChild(child);
    EXPECT_FLOAT_EQ(child->getScale(), 0.25f);
    EXPECT_EQ(child->getPosition(), Vec2(50, 25));

    // A grandchild reaching out of its parent widens what is fitted: 100 × 50 points into
    // 100 × 100 gives 1, where the parent alone (50 × 50) would give 2.
    FitScaleNode* square = FitScaleNode::create();
    square->setContentSize({100, 100});
    Node* reaching = Node::create();
    reaching->setContentSize({50, 50});
    Node* outside = Node::create();
    outside->setContentSize({50, 50});
    outside->setPosition({50, 0});
    reaching->addChild(outside);
    square->addChild(reaching);
    EXPECT_FLOAT_EQ(reaching->getScale(), 1.0f);
}

TEST_F(WidgetShape, FitScaleItemFitsItsChildrenAndItsPlaceholdersCarryNoMarker) {
    QLBGUILayout* layout = loadJson(layoutText("fits", R"([
        {"name":"box","class":"FitScaleNode","position":"{200,200}","rect":"{{0,0},{100,100}}",
         "children":[{"name":"star","class":"SpriteNode","position":"{30,30}","rect":"{{0,0},{40,40}}"}]},
        {"name":"empty","class":"FitScaleNode","position":"{200,200}","rect":"{{0,0},{0,0}}"}])"));
    Node* star = layout->nodeNamed("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getParent(), layout->nodeNamed("box"));
    EXPECT_EQ(star->getPosition(), Vec2(25, 25));
    EXPECT_NEAR(star->boundingBox().size.width, 50, 1e-4);
    EXPECT_EQ(layout->nodeNamed("empty")->getContentSize(), Size(32, 32));
    EXPECT_EQ(layout->nodeNamed("empty")->getChildrenCount(), 0u);
}

TEST_F(WidgetShape, ColoredQuadsTakeGradientsSolidFillsOrTheAdjustmentColour) {
    const char* stops = R"("gradient":{"colors":[{"color":{"red":200,"green":0,"blue":0},"location":0},
        {"color":{"red":0,"green":0,"blue":200},"location":4096}],
        "transparency":[{"location":0,"opacity":100},{"location":4096,"opacity":100}]})";
    QLBGUILayout* layout = loadJson(layoutText("quads", std::string(R"([
        {"name":"up","class":"QLBColoredQuad","position":"{100,100}","rect":"{{0,0},{40,40}}",
         "properties":{"opacity":80,"layerEffects":{"gradientFill":{"enabled":true,"opacity":100,"reverse":false,)") +
        stops + R"(}}}},
        {"name":"down","class":"QLBColoredQuad","position":"{100,100}","rect":"{{0,0},{40,40}}",
         "properties":{"opacity":255,"layerEffects":{"gradientFill":{"enabled":true,"opacity":100,"reverse":true,)" +
        stops + R"(}}}},
        {"name":"solid","class":"QLBColoredQuad","position":"{100,100}","rect":"{{0,0},{40,40}}",
         "properties":{"opacity":255,"layerEffects":{"solidFill":{"enabled":true,"opacity":100,"color":{"red":9,"green":8,"blue":7}}}}},
        {"name":"tint","class":"QLBColoredQuad","position":"{100,100}","rect":"{{0,0},{40,40}}",
         "properties":{"opacity":255,"adjustment":{"red":10,"green":20,"blue":30}}}])"));
    auto* up = dynamic_cast<QLBColoredQuad*>(layout->nodeNamed("up"));
    auto* down = dynamic_cast<QLBColoredQuad*>(layout->nodeNamed("down"));
    auto* solid = dynamic_cast<QLBColoredQuad*>(layout->nodeNamed("solid"));
    auto* tint = dynamic_cast<QLBColoredQuad*>(layout->nodeNamed("tint"));
    ASSERT_TRUE(up && down && solid && tint);
    Color4B corners[4];  // bottom-left, bottom-right, top-left, top-right
    up->cornerColors(corners);
    EXPECT_EQ(corners[0].r, 200);  // the first stop at the bottom
    EXPECT_EQ(corners[2].b, 200);
    EXPECT_EQ(up->getOpacity(), 80);
    down->cornerColors(corners);
    EXPECT_EQ(corners[0].b, 200);
    EXPECT_EQ(corners[2].r, 200);
    // Filled quads cover the window and are centred on the item.
    EXPECT_EQ(up->getContentSize(), Size(320, 480));
    EXPECT_FALSE(up->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(up->boundingBox().getMidX(), 50);
    EXPECT_EQ(solid->getStartColor(), (Color3B{9, 8, 7}));
    EXPECT_EQ(solid->getEndColor(), (Color3B{9, 8, 7}));
    EXPECT_EQ(solid->getStartOpacity(), 1);  // the fill's alpha as read: 100 % gives 1
    // Without a fill: the adjustment colour at the item's size.
    EXPECT_FALSE(tint->isGradient());
    EXPECT_EQ(tint->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(tint->getContentSize(), Size(20, 20));
}

// Opacity is the low byte of the number's integer part; a number past any integer's range (a
// damaged file) converts without overflowing.
TEST_F(WidgetShape, ColoredQuadOpacityIsTheLowByteOfItsNumber) {
    const std::pair<const char*, int> cases[] = {{"80", 80}, {"263", 7}, {"-1", 255}, {"1.5e108", 0}, {"-1.5e108", 0}};
    for (const auto& [number, opacity] : cases) {
        QLBGUILayout* layout = loadJson(layoutText("quad", std::string(R"([{"name":"q","class":"QLBColoredQuad",
            "position":"{0,0}","rect":"{{0,0},{4,4}}","properties":{"opacity":)") + number + "}}]"));
        auto* quad = dynamic_cast<QLBColoredQuad*>(layout->nodeNamed("q"));
        ASSERT_TRUE(quad) << number;
        EXPECT_EQ(quad->getOpacity(), opacity) << number;
    }
}

}  // namespace
}  // namespace zl::test
