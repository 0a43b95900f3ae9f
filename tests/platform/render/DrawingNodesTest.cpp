// Smaller drawing pieces: shader programs, labels, the digit-atlas label, atlases that do not
// read, clipping without inversion and the alpha threshold.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/render/AtlasLabel.h"
#include "platform/render/ClippingNode.h"
#include "platform/render/DrawNode.h"
#include "platform/render/GradientLayer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/SpriteNode.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace zl::test {
namespace {

using DrawingNodesTest = RenderTest;

TEST_F(DrawingNodesTest, ShaderProgramsFromSourceAreAcceptedOnceLoggedAndDrawAsTheDefault) {
    for (const char* key : {shader::kPositionTextureColor, shader::kPositionColor, shader::kPositionTextureColorAlphaTest}) {
        ShaderProgram* p = ShaderCache::shared().programForKey(key);
        ASSERT_NE(p, nullptr) << key;
        EXPECT_EQ(p->getDrawingKey(), key);
        EXPECT_FALSE(p->isFromSource());
    }
    EXPECT_EQ(ShaderCache::shared().programForKey("NoSuchShader"), nullptr);

    // Starts after the lookup of the unknown key, so only what the source program logs is counted.
    LogCapture capture;
    ShaderProgram* glow = ShaderProgram::createWithSource("attribute vec4 a_position; void main(){}", "void main(){}");
    ASSERT_NE(glow, nullptr);
    glow->addAttribute("a_position", ShaderProgram::kAttribPosition);
    EXPECT_TRUE(glow->link());
    // Asking twice for a name must give the same location, because callers may keep the number or
    // look it up each time.
    const int strength = glow->getUniformLocation("u_strength");
    EXPECT_EQ(glow->getUniformLocation("u_strength"), strength);
    const float rgb[3] = {0.5f, 1, 0.25f};
    glow->setUniformLocationWithFloats(glow->getUniformLocation("u_tint"), rgb, 3);
    glow->setUniformLocationWith1f(strength, 2);
    // Values are written by location and read back by name, which shows that the two uniforms do
    // not share a slot.
    EXPECT_EQ(glow->getUniformValues("u_tint"), (std::vector<float>{0.5f, 1, 0.25f}));
    EXPECT_EQ(glow->getUniformValues("u_strength"), (std::vector<float>{2}));
    EXPECT_EQ(glow->getDrawingKey(), shader::kPositionTextureColor);
    ShaderCache::shared().addProgram(glow, "glow");
    EXPECT_EQ(ShaderCache::shared().programForKey("glow"), glow);
    // One line covers creating, linking, setting uniforms and registering the program together.
    EXPECT_EQ(capture.lines().size(), 1u);
    ShaderCache::shared().addProgram(nullptr, "glow");
}

// A missing font still gives a usable label object without a texture, so callers need not check
// for null. The second label asks for the same font and must not add another report.
TEST_F(DrawingNodesTest, LabelsWithAMissingFontReportItOnceAndShowNothing) {
    LogCapture capture;
    TextLabel* a = TextLabel::create("score", "fonts/missing-font.ttf", 12);
    TextLabel* b = TextLabel::create("again", "fonts/missing-font.ttf", 12);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getTexture(), nullptr);
    EXPECT_EQ(capture.count("missing-font"), 1u);
    // With dimensions the label keeps its box even without text.
    TextLabel* boxed = TextLabel::create("", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12, Size(50, 20),
                                         TextAlignment::Left);
    EXPECT_EQ(boxed->getContentSize(), Size(50, 20));
    // Three lines of 12 point text are taller than the 20 point box, yet all three are counted:
    // the box height does not limit the line count.
    boxed->setString("1\n2\n3");
    EXPECT_EQ(boxed->getLineCount(), 3);
}

TEST_F(DrawingNodesTest, DigitAtlasLabelCutsFixedCellsFromTheFirstCharacter) {
    // A 32 × 32 pixel map of 8 × 8 point cells: '0' red, '1' green, '2' blue, '3' yellow.
    RefPtr<Texture> map = makeQuarterTexture(32, 32);
    // At two pixels per point a cell is 16 x 16 pixels, so the map holds two columns and two rows.
    // A character's cell is its distance from '0', which puts '3' in the fourth and last one.
    AtlasLabel* label = AtlasLabel::createWithTexture("3210x", map, 8, 8, '0');
    ASSERT_NE(label, nullptr);
    // All five characters take up a cell, including the 'x' that has no picture: 5 x 8 is 40
    // points.
    EXPECT_EQ(label->getContentSize(), Size(40, 8));
    label->setPosition(10, 10);
    // The first cell's centre is at 10 + 4 = 14 points, or pixel 28, and each further cell adds 16
    // pixels. pixelAt counts rows from the top, hence 240 - 28 = 212.
    drawFrame(label);
    // Cell centres in pixels: x 28, 44, 60, 76, 92; y 240 - 28.
    EXPECT_EQ(pixelAt(28, 212), (Color4B{255, 255, 0, 255}));
    EXPECT_EQ(pixelAt(44, 212), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(60, 212), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(76, 212), (Color4B{255, 0, 0, 255}));
    // 'x' lies 72 places after '0', far beyond the four cells, so its place stays empty and the
    // background colour shows.
    EXPECT_EQ(pixelAt(92, 212), (Color4B{40, 40, 48, 255}));  // 'x' is not in the map
    label->setString("1");
    EXPECT_EQ(label->getContentSize(), Size(8, 8));
}

TEST_F(DrawingNodesTest, MalformedAtlasGivesOneLogLineAndSpritesOfItAreMissing) {
    TempDir dir;
    // The picture itself is readable, so the only thing wrong is the frame's size in the property
    // list, {oops}.
    writeQuarterPng(dir.path() + "sheet.png", 16, 16);
    dir.write("sheet.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>frames</key><dict><key>bad.png</key><dict><key>frame</key><string>{{0,0},{oops}}</string></dict></dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    LogCapture capture;
    FrameAtlasStore::shared().addSpriteFramesWithFile(dir.path() + "sheet.plist");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("sheet.plist"), std::string::npos) << capture.lines()[0];
    // Cleared so that the next count covers only the lookup of the missing frame, which reports a
    // line of its own.
    capture.clear();
    EXPECT_EQ(SpriteNode::createWithSpriteFrameName("bad.png"), nullptr);
    EXPECT_EQ(capture.lines().size(), 1u);
    // The frame store is shared by the whole process, so the sheet is taken out again for the
    // tests that follow.
    FrameAtlasStore::shared().removeSpriteFramesFromFile(dir.path() + "sheet.plist");
}

TEST_F(DrawingNodesTest, ClippingKeepsChildrenInsideTheStencilAndHonoursTheAlphaThreshold) {
    // The stencil: an opaque square on the left, a faint (alpha 0.3) one on the right.
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect({10, 10}, {50, 50}, {1, 1, 1, 1});
    stencil->drawSolidRect({90, 10}, {130, 50}, {1, 1, 1, 0.3f});
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(GradientLayer::create({255, 0, 0, 255}));
    const Color4B red{255, 0, 0, 255}, clear{40, 40, 48, 255};
    struct Case {
        float threshold;
        Color4B left, right, outside;
    };
    // Threshold 1 applies no alpha test, so even the 0.3 square lets the red through. At 0.5 the
    // left square passes with alpha 1 and the right one fails with 0.3.
    const Case cases[] = {
        {1, red, red, clear},      // every drawn stencil pixel counts
        {0.5f, red, clear, clear}, // the faint square does not pass
    };
    // The same node is drawn for both cases, so a changed threshold has to take effect on a clip
    // that was already drawn.
    for (const Case& c : cases) {
        clip->setAlphaThreshold(c.threshold);
        drawFrame(clip);
        // Two pixels make a point and rows count from the top, so (60, 180) is point (30, 30) in
        // the left square, (220, 180) is (110, 30) in the right one, and (150, 40) is (75, 100),
        // outside both.
        EXPECT_EQ(pixelAt(60, 180), c.left) << c.threshold;
        EXPECT_EQ(pixelAt(220, 180), c.right) << c.threshold;
        EXPECT_EQ(pixelAt(150, 40), c.outside) << c.threshold;
    }
}

}  // namespace
}  // namespace zl::test
