// Sprites, atlas frames and render textures, compared with golden images.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/media/FrameAtlasStore.h"
#include "platform/media/SpriteFrame.h"
#include "platform/media/TextureStore.h"
#include "platform/render/DrawNode.h"
#include "platform/render/GradientLayer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/SpriteNode.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace zl::test {
namespace {

using SpriteGoldenTest = RenderTest;

// The base of the scenes drawn in this file. Its content size spans the whole design area, and the
// tests place their sprites in points within it.
Node* root() {
    Node* n = Node::create();
    n->setContentSize({kDesignWidth, kDesignHeight});
    return n;
}

// A small cross marking where a node's position is.
DrawNode* marker(Vec2 at) {
    // Two strokes reaching 3 points either way from `at`. The marker is a node of its own, so the
    // sprite's rotation, scale and skew leave it untouched.
    DrawNode* d = DrawNode::create();
    d->drawSegment({at.x - 3, at.y}, {at.x + 3, at.y}, 0.5f, {1, 1, 1, 1});
    d->drawSegment({at.x, at.y - 3}, {at.x, at.y + 3}, 0.5f, {1, 1, 1, 1});
    return d;
}

// An outline of a node's content box, in its parent's space.
DrawNode* outline(const Node* node) {
    // The box is read once, here. Scale, rotation and position must therefore be set on the node
    // before the call, and the drawing must go under the node's own parent to line up with it.
    const Rect box = node->boundingBox();
    DrawNode* d = DrawNode::create();
    const Vec2 corners[4] = {{box.getMinX(), box.getMinY()}, {box.getMaxX(), box.getMinY()},
                             {box.getMaxX(), box.getMaxY()}, {box.getMinX(), box.getMaxY()}};
    // The fill has zero alpha, so just the grey border shows and the sprite inside stays visible.
    d->drawPolygon(corners, 4, {0, 0, 0, 0}, 1, {0.6f, 0.6f, 0.6f, 1});
    return d;
}

TEST_F(SpriteGoldenTest, SpritesRotatedScaledSkewedAnchoredMirroredAndTinted) {
    RefPtr<Texture> texture = makeQuarterTexture(32, 32);  // 16 × 16 points
    Node* scene = root();
    // Adds a plain sprite and hands it back, so a case can change one property after it is in the
    // scene. The marker goes in at order 1, above the sprites at the default order, and is not
    // hidden by them.
    auto add = [&](Vec2 at) {
        SpriteNode* s = SpriteNode::createWithTexture(texture);
        s->setPosition(at);
        scene->addChild(s);
        scene->addChild(marker(at), 1);
        return s;
    };
    // Left unchanged, as the reference for the others.
    add({20, 90});
    add({60, 90})->setRotation(30);  // clockwise
    SpriteNode* scaled = add({105, 90});
    scaled->setScaleX(1.5f);
    scaled->setScaleY(0.75f);
    add({140, 90})->setSkewX(25);
    SpriteNode* anchored = add({10, 25});
    // The position now names the lower left corner: the sprite covers (10..26, 25..41) and its
    // marker sits on that corner, not in the middle.
    anchored->setAnchorPoint({0, 0});
    SpriteNode* mirrored = add({60, 35});
    mirrored->setFlipX(true);
    mirrored->setFlipY(true);
    SpriteNode* tinted = add({100, 35});
    tinted->setColor({128, 255, 255});
    tinted->setOpacity(128);
    SpriteNode* additive = add({140, 35});
    additive->setBlendFunc({0x0302, 1});
    drawFrame(scene);
    expectGolden("sprites");
}

TEST_F(SpriteGoldenTest, AtlasFrameRotatedAndTrimmed) {
    // The atlas holds a 20 × 12 picture turned a quarter clockwise (12 × 20 in the texture),
    // trimmed out of a 28 × 18 original and moved (2, -1) from its centre.
    TempDir dir;
    // Both surfaces use the same 32-bit format, so the turning loop can move a pixel as one
    // Uint32.
    SDL_Surface* upright = SDL_CreateRGBSurfaceWithFormat(0, 20, 12, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(atlas, nullptr, 0);
    {
        // The blit copies the pixels into `upright`, so the texture may go at the end of this
        // block.
        RefPtr<Texture> quarters = makeQuarterTexture(20, 12);
        SDL_BlitSurface(quarters->getSurface(), nullptr, upright, nullptr);
    }
    auto* src = static_cast<Uint32*>(upright->pixels);
    auto* dst = static_cast<Uint32*>(atlas->pixels);
    for (int uy = 0; uy < 12; ++uy) {
        // A quarter turn clockwise: the source row picks the column, counted from the right, and
        // the source column picks the row. Pixel (0, 0) lands at column 13, row 2, the top right
        // of the 12 × 20 block; pixel (0, 11) lands at column 2, row 2.
        for (int ux = 0; ux < 20; ++ux) dst[(2 + ux) * 64 + (2 + 11 - uy)] = src[uy * 20 + ux];
    }
    writePng(atlas, dir.path() + "atlas.png");
    SDL_FreeSurface(atlas);
    SDL_FreeSurface(upright);
    // The frame gives the upright size, 20 × 12, although the block in the texture is 12 × 20; the
    // rotated key tells the two apart. The picture is named relative to the plist, so both files
    // share the directory.
    dir.write("atlas.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>hero.png</key><dict>
    <key>frame</key><string>{{2,2},{20,12}}</string>
    <key>offset</key><string>{2,-1}</string>
    <key>rotated</key><true/>
    <key>sourceSize</key><string>{28,18}</string>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>)");
    ASSERT_TRUE(FrameAtlasStore::shared().addSpriteFramesWithFile(dir.path() + "atlas.plist"));

    Node* scene = root();
    const Vec2 places[3] = {{30, 60}, {80, 60}, {130, 60}};
    for (int i = 0; i < 3; ++i) {
        SpriteNode* s = SpriteNode::createWithSpriteFrameName("hero.png");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size(14, 9));  // the untrimmed size, in points
        s->setScale(3);
        s->setPosition(places[i]);
        // The second copy is mirrored and the third turned, to show that the trim offset follows
        // the sprite's own transform.
        if (i == 1) s->setFlipX(true);
        if (i == 2) s->setRotation(90);
        // Added before the sprite, at the same order, so the sprite is drawn over its outline.
        scene->addChild(outline(s));
        scene->addChild(s);
    }
    drawFrame(scene);
    expectGolden("atlas_frame_rotated_trimmed");
    // The store is shared, so without this hero.png would still be registered for later tests.
    FrameAtlasStore::shared().removeSpriteFramesFromFile(dir.path() + "atlas.plist");
    TextureStore::shared().removeUnusedTextures();
}

TEST_F(SpriteGoldenTest, RenderTextureDrawnBackAsSprite) {
    RefPtr<Texture> texture = makeQuarterTexture(32, 32);
    // This tree is never added to the scene; it reaches the screen through the render texture
    // alone. Its parts leave the top left corner bare, which the pixel check at the end depends
    // on.
    Node* picture = Node::create();
    GradientLayer* band = GradientLayer::create({255, 255, 255, 255}, {255, 0, 128, 255}, {1, 0});
    band->setContentSize({60, 10});
    picture->addChild(band);
    DrawNode* dot = DrawNode::create();
    dot->drawDot({45, 25}, 8, {0, 1, 0.5f, 1});
    picture->addChild(dot);
    SpriteNode* sprite = SpriteNode::createWithTexture(texture);
    sprite->setPosition(15, 25);
    picture->addChild(sprite);

    RenderTexture* target = RenderTexture::create(60, 40);
    ASSERT_NE(target, nullptr);
    // Must come before drawFrame, since both nodes in the scene show this texture.
    target->renderNode(*renderer, picture, {20, 20, 90, 255});

    Node* scene = root();
    target->setPosition(45, 60);
    scene->addChild(target);
    // Uses the target's own texture, so the picture appears twice from one rendering: once
    // straight, once turned counterclockwise and shrunk.
    SpriteNode* turned = SpriteNode::createWithTexture(target->getTexture());
    turned->setPosition(120, 60);
    turned->setRotation(-20);
    turned->setScale(0.7f);
    scene->addChild(turned);
    drawFrame(scene);
    expectGolden("render_texture");

    // The texture's own pixels follow once read back: the clear colour in a corner, y down.
    ASSERT_TRUE(target->readBack(*renderer));
    // Fetched after readBack, which brings the rendered pixels into the surface. Index 0 is the
    // first pixel of the top row.
    SDL_Surface* pixels = target->getTexture()->getSurface();
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(pixels->pixels)[0], pixels->format, &r, &g, &b, &a);
    EXPECT_EQ((Color4B{r, g, b, a}), (Color4B{20, 20, 90, 255}));
}

}  // namespace
}  // namespace zl::test
