// Pictures that must look right, compared with golden images (see RenderTestSupport.h).
#include <gtest/gtest.h>

#include "platform/base/Random48.h"
#include "platform/render/ClippingNode.h"
#include "platform/render/DrawNode.h"
#include "platform/render/GradientLayer.h"
#include "platform/render/ParallaxNode.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace zl::test {
namespace {

// The label picture depends on this exact font: other glyph shapes or widths would change both the
// pixels and the line breaks.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using GoldenImageTest = RenderTest;

// A parent as large as the design area, on which the tests place their content in points from the
// lower left corner.
Node* root() {
    Node* n = Node::create();
    n->setContentSize({kDesignWidth, kDesignHeight});
    return n;
}

TEST_F(GoldenImageTest, Gradients) {
    Node* scene = root();
    // Top to bottom (the default), left to right, diagonal, and a plain half-transparent layer.
    GradientLayer* vertical = GradientLayer::create({255, 0, 0, 255}, {0, 0, 255, 255});
    // The four 70 x 50 layers form a two by two grid with columns at x 5 and 85 and rows at y 5
    // and 65. The gaps of 10 points keep one gradient from touching the next.
    vertical->setContentSize({70, 50});
    vertical->setPosition(5, 65);
    GradientLayer* horizontal = GradientLayer::create({0, 255, 0, 255}, {0, 0, 0, 255}, {1, 0});
    horizontal->setContentSize({70, 50});
    horizontal->setPosition(85, 65);
    // The end colour has alpha 0, so this layer also shows colour and opacity fading together over
    // the background.
    GradientLayer* diagonal = GradientLayer::create({255, 255, 0, 255}, {0, 255, 255, 0}, {1, 1});
    diagonal->setContentSize({70, 50});
    diagonal->setPosition(5, 5);
    GradientLayer* plain = GradientLayer::create({255, 255, 255, 128}, 70, 50);
    plain->setPosition(85, 5);
    for (Node* n : {static_cast<Node*>(vertical), static_cast<Node*>(horizontal), static_cast<Node*>(diagonal),
                    static_cast<Node*>(plain)}) {
        scene->addChild(n);
    }
    drawFrame(scene);
    expectGolden("gradients");
}

TEST_F(GoldenImageTest, TwoLineLabel) {
    Node* scene = root();
    TextLabel* centred = TextLabel::create("Zorblift\nclimbs on", kFont, 16);
    // The line break in the text gives the first label its two lines; the second label gets its
    // two by wrapping at 70 points.
    ASSERT_NE(centred, nullptr);
    EXPECT_EQ(centred->getLineCount(), 2);
    centred->setPosition(80, 85);
    centred->setColor({255, 220, 80});
    // Wrapped into a box and aligned right.
    TextLabel* boxed = TextLabel::create("right aligned words", kFont, 10, Size(70, 40), TextAlignment::Right);
    EXPECT_EQ(boxed->getLineCount(), 2);
    boxed->setPosition(80, 30);
    // A grey backing exactly behind the boxed label: a 70 x 40 box centred on (80, 30) has its
    // corner at (45, 10). It is added first so that the text is drawn over it, and it makes the
    // right alignment visible.
    scene->addChild(GradientLayer::create({80, 80, 80, 255}, 70, 40));
    // back() is the backing just added, so this has to come before the next addChild.
    scene->getChildren().back()->setPosition(45, 10);
    scene->addChild(centred);
    scene->addChild(boxed);
    drawFrame(scene);
    expectGolden("label");
}

TEST_F(GoldenImageTest, InvertedClippingCutsACircleOutOfADimmingLayer) {
    Node* scene = root();
    GradientLayer* background = GradientLayer::create({255, 160, 0, 255}, {0, 120, 255, 255}, {1, 0});
    scene->addChild(background);
    DrawNode* circle = DrawNode::create();
    circle->drawDot({80, 60}, 30, {1, 1, 1, 1});
    ClippingNode* clip = ClippingNode::create(circle);
    // Inverted, the children are drawn everywhere except where the circle is, so the dimming layer
    // gets a hole.
    clip->setInverted(true);
    clip->addChild(GradientLayer::create({0, 0, 0, 160}));
    scene->addChild(clip);
    drawFrame(scene);
    expectGolden("clipping_inverted");
    // Inside the hole the background shows untouched; outside it is dimmed.
    const Color4B inside = pixelAt(160, 120), outside = pixelAt(20, 20);
    // Black with alpha 160 leaves about 37 percent of the background. The gradient's channel sum
    // runs from 415 on the left to 375 on the right, so a dimmed pixel sums to at most about 155,
    // and twice that is still well below any untouched one.
    EXPECT_GT(int(inside.r) + inside.g + inside.b, 2 * (int(outside.r) + outside.g + outside.b));
}

TEST_F(GoldenImageTest, ScrolledParallax) {
    Node* scene = root();
    ParallaxNode* parallax = ParallaxNode::create();
    const Color4B colours[3] = {{90, 90, 200, 255}, {60, 200, 90, 255}, {230, 120, 40, 255}};
    const float ratios[3] = {0.25f, 0.5f, 1};
    for (int i = 0; i < 3; ++i) {
        // Each layer is a row of blocks, so that its shift shows.
        Node* row = Node::create();
        // Blocks 20 points wide stand 40 apart, so each row is 220 points long and still spans the
        // view after it has been shifted left.
        for (int b = 0; b < 6; ++b) {
            GradientLayer* block = GradientLayer::create(colours[i], 20, 25);
            block->setPosition(float(b) * 40, 0);
            row->addChild(block);
        }
        // The rows start at heights 10, 45 and 80, and blocks 25 high leave a gap between them.
        // The depth rises with i, so the children stay in the order of the ratios, which the check
        // at the end relies on.
        parallax->addChild(row, i, {ratios[i], 0}, {10, 10 + 35.0f * i});
    }
    scene->addChild(parallax);
    parallax->setPosition(-40, 0);
    drawFrame(scene);
    expectGolden("parallax_scrolled");
    // A layer of ratio r sits at offset + r × (the node's move) in the world.
    for (int i = 0; i < 3; ++i) {
        const Node* row = parallax->getChildren()[size_t(i)].get();
        // With a move of -40 the rows shift by 10, 20 and 40 points to the left, from offset 10 to
        // 0, -10 and -30.
        EXPECT_FLOAT_EQ(row->convertToWorldSpace({0, 0}).x, 10 - 40 * ratios[i]) << i;
    }
}

TEST_F(GoldenImageTest, ParticleEmittersAfterFixedFramesAndSeed) {
    RefPtr<Scene> scene = Scene::create();
    ParticleEmitter* gravity = ParticleEmitter::create(fixturePath("render/debian.plist"));
    ParticleEmitter* radius = ParticleEmitter::create(fixturePath("render/phoenix.plist"));
    ASSERT_NE(gravity, nullptr);
    ASSERT_NE(radius, nullptr);
    gravity->setPosition(45, 60);
    // A quarter of full size lets both effects fit side by side.
    gravity->setScale(0.25f);
    radius->setPosition(115, 60);
    radius->setScale(0.25f);
    scene->addChild(gravity);
    scene->addChild(radius);
    // The scene is entered by hand because no director runs it here; the emitters then advance
    // with the shared scheduler.
    scene->onEnter();
    // Seeded right before the first update, so the particles draw the same random numbers in each
    // run. Anything else using the generator in between would change the picture.
    Random48::shared().srand48(7);
    // 90 fixed steps of 1/60 s are 1.5 seconds of simulated time, independent of how fast the
    // machine is.
    for (int frame = 0; frame < 90; ++frame) Scheduler::shared().update(1.0f / 60);
    drawFrame(scene);
    expectGolden("particles_90_frames");
    // The scheduler outlives this test, so the scene leaves and cleans up to keep its emitters
    // from being updated later.
    scene->onExit();
    scene->cleanup();
}

}  // namespace
}  // namespace zl::test
