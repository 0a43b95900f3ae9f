// Labels: the font size from the text layer, line breaks, the halo and its growth, replacing
// the halo with the text, copies without halo; and the translations behind captions.
#include <gtest/gtest.h>

#include <SDL.h>

#include "gui/QLBGUILayout.h"
#include "gui/QLBLocalizedString.h"
#include "gui/QLBTTFLabel.h"
#include "platform/io/FileSystem.h"
#include "platform/scene/SceneManager.h"
#include "tests/gui/layouts/LayoutTestSupport.h"

namespace zl::test {
namespace {

using WidgetLabel = LayoutTest;

// A label item with `text`, style size 40 at yy 1, and `effects` as its "layerEffects".
std::string labelItem(const std::string& name, const std::string& text, const std::string& effects = "") {
    // Builds the item with "properties" and the item itself still open, so that effects can be
    // added behind the text; the "}}" at the end closes both. `text` goes into the JSON unescaped,
    // so callers pass it already escaped.
    std::string item = R"({"name":")" + name + R"(","class":"QLBTTFLabel","position":"{200,300}","rect":"{{0,0},{200,60}}",
        "properties":{"textKey":{"textKey":")" + text + R"(","transform":{"xx":1,"yy":1},
        "textStyleRange":[{"textStyle":{"size":40,"leading":3,"tracking":5}}]})";
    // Without effects neither key is written, and the label then has no effects object at all.
    if (!effects.empty()) item += R"(,"layerFXVisible":true,"layerEffects":)" + effects;
    return item + "}}";
}

constexpr const char* kGlow = R"({"outerGlow":{"enabled":true,"blur":3,"opacity":75,"color":{"red":255,"green":255,"blue":0}}})";
// The glow adds 3 and the frame 2 on each side. The drop shadow is enabled as well but must not
// count as an outline: the test expects two outlines from this text.
constexpr const char* kGlowAndFrame =
    R"({"outerGlow":{"enabled":true,"blur":3,"opacity":75,"color":{"red":255,"green":255,"blue":0}},
        "frameFX":{"enabled":true,"style":"outsetFrame","size":2,"opacity":50,"color":{"red":0,"green":0,"blue":0}},
        "dropShadow":{"enabled":true,"distance":4}})";

// The largest alpha in a texture's pixels.
int maxAlpha(Texture* texture) {
    SDL_Surface* s = texture->getSurface();
    int best = 0;
    for (int y = 0; y < s->h; ++y) {
        // The pitch is the length of a row in bytes and may include padding, so the row is found
        // by byte arithmetic before the cast. The cast to Uint32 needs a surface with 32 bits per
        // pixel.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            // SDL unpacks the pixel by the surface's own format, so the result does not depend on
            // the channel order.
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            best = std::max<int>(best, a);
        }
    }
    return best;
}

TEST_F(WidgetLabel, FontSizeIsTheRoundedStyleSizeOverTheContentScale) {
    EXPECT_FLOAT_EQ(QLBTTFLabel::fontSizeFor(37, 0.5f), 9.5f);  // round(18.5) = 19, at content scale 2
    // At content scale 1 the rounded size is used undivided: 37 * 0.5 = 18.5, rounded to 19.
    SceneManager::shared().setContentScaleFactor(1);
    EXPECT_FLOAT_EQ(QLBTTFLabel::fontSizeFor(37, 0.5f), 19);
    // The scale belongs to the shared manager and has to be 2 again before the layout loads. The
    // size 40 then gives a font size of 20, and the position {200,300} becomes (100, 150).
    SceneManager::shared().setContentScaleFactor(2);
    // The doubled backslash puts the JSON escape \r into the layout text. The label turns that
    // carriage return into a newline and so has two lines.
    QLBGUILayout* layout = loadJson(layoutText("labels", "[" + labelItem("title", "Climb\\rhigher") + "]"));
    auto* label = dynamic_cast<QLBTTFLabel*>(layout->nodeNamed("title"));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getFontName(), "Saycheez-Regular.ttf");
    EXPECT_EQ(label->getString(), "Climb\nhigher");
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_EQ(label->getPosition(), Vec2(100, 150));
    EXPECT_EQ(label->getEffects(), nullptr);
}

TEST_F(WidgetLabel, HaloGrowsByEveryOutlineAndOnlyTheLastIsShown) {
    QLBGUILayout* layout = loadJson(layoutText("labels", "[" + labelItem("glow", "Go", kGlow) + "," +
                                                              labelItem("both", "Go", kGlowAndFrame) + "]"));
    auto* glow = static_cast<QLBTTFLabel*>(layout->nodeNamed("glow"));
    auto* both = static_cast<QLBTTFLabel*>(layout->nodeNamed("both"));
    ASSERT_TRUE(glow && both && glow->getEffectSprite() && both->getEffectSprite());
    // Both labels show the same text at the same size, so one content size serves for both
    // comparisons.
    const Size text = glow->getContentSize();
    EXPECT_EQ(glow->getEffectSprite()->getContentSize(), Size(text.width + 6, text.height + 6));
    // The outlines add up: 3 for the glow and 2 for the frame on each side make 10 in width and
    // height. The single glow adds 2 * 3 = 6.
    EXPECT_EQ(both->getEffectSprite()->getContentSize(), Size(text.width + 10, text.height + 10));
    EXPECT_EQ(glow->getEffectSprite()->getOpacity(), 75);
    // The shown halo takes its opacity from the last outline, the frame's 50, and not from the
    // glow's 75.
    EXPECT_EQ(both->getEffectSprite()->getOpacity(), 50);
    ASSERT_EQ(both->getEffects()->outlines.size(), 2u);
    // The sprite's opacity is only 75, so an alpha above 200 in the pixels shows that the opacity
    // is applied by the sprite and not drawn into the texture.
    EXPECT_GT(maxAlpha(glow->getEffectSprite()->getTexture()), 200);  // the halo is really drawn

    // Entering puts each halo behind its label, in the label's parent.
    runInScene(layout);
    EXPECT_EQ(glow->getEffectSprite()->getParent(), layout);
    EXPECT_EQ(glow->getEffectSprite()->getPosition(), glow->getPosition());
    EXPECT_EQ(glow->getZOrder(), 1);
    // Two labels and their two halos, which become children of the layout and not of the labels.
    EXPECT_EQ(layout->getChildrenCount(), 4u);
}

TEST_F(WidgetLabel, NewTextReplacesTheHalo) {
    QLBGUILayout* layout = loadJson(layoutText("labels", "[" + labelItem("glow", "Go", kGlow) + "]"));
    auto* label = static_cast<QLBTTFLabel*>(layout->nodeNamed("glow"));
    runInScene(layout);
    // The reference keeps the old halo alive after it is replaced. Its parent can then still be
    // asked for, and the new halo cannot land at the same address, which would spoil the
    // comparison of pointers.
    RefPtr<SpriteNode> old = label->getEffectSprite();
    label->setString("Go higher");
    EXPECT_EQ(old->getParent(), nullptr);
    ASSERT_NE(label->getEffectSprite(), nullptr);
    EXPECT_NE(label->getEffectSprite(), old.get());
    EXPECT_EQ(label->getEffectSprite()->getParent(), layout);
    EXPECT_EQ(label->getEffectSprite()->getContentSize().width, label->getContentSize().width + 6);
    // One label and one halo; a leftover old halo would make it 3.
    EXPECT_EQ(layout->getChildrenCount(), 2u);
    // The halo is a sibling of its label, so hiding the label does not hide it through the node
    // tree; the label has to pass its visibility on.
    label->setVisible(false);
    EXPECT_FALSE(label->getEffectSprite()->isVisible());
}

TEST_F(WidgetLabel, CopyShowsPlainTextWithoutHalo) {
    QLBGUILayout* layout = loadJson(layoutText("labels", "[" + labelItem("glow", "Go", kGlow) + "]"));
    auto* label = static_cast<QLBTTFLabel*>(layout->nodeNamed("glow"));
    // copy() returns an object whose reference belongs to the caller, so adopt takes that
    // reference over without adding another.
    RefPtr<QLBTTFLabel> copy = RefPtr<QLBTTFLabel>::adopt(static_cast<QLBTTFLabel*>(label->copy()));
    EXPECT_EQ(copy->getString(), "Go");
    EXPECT_EQ(copy->getFontSize(), label->getFontSize());
    EXPECT_EQ(copy->getPosition(), label->getPosition());
    EXPECT_EQ(copy->getEffectSprite(), nullptr);
}

TEST_F(WidgetLabel, DisabledOrHiddenEffectsDrawNoHalo) {
    // Written out by hand because labelItem always sets "layerFXVisible" to true when it adds
    // effects. Here the glow is enabled but the switch above it is off; the second label has it
    // the other way round.
    const std::string hidden = R"({"name":"hidden","class":"QLBTTFLabel","position":"{200,300}","rect":"{{0,0},{200,60}}",
        "properties":{"layerFXVisible":false,"layerEffects":{"outerGlow":{"enabled":true,"blur":3}},
        "textKey":{"textKey":"a","transform":{"yy":1},"textStyleRange":[{"textStyle":{"size":20}}]}}})";
    QLBGUILayout* layout = loadJson(layoutText("labels", "[" + hidden + "," +
        labelItem("off", "b", R"({"outerGlow":{"enabled":false,"blur":3}})") + "]"));
    EXPECT_EQ(static_cast<QLBTTFLabel*>(layout->nodeNamed("hidden"))->getEffectSprite(), nullptr);
    EXPECT_EQ(static_cast<QLBTTFLabel*>(layout->nodeNamed("off"))->getEffectSprite(), nullptr);
}

TEST_F(WidgetLabel, TranslationsFallBackForMissingAndEmptyEntries) {
    // The resource root is shared by the whole program, so it is remembered here and put back at
    // the end.
    const std::string root = FileSystem::shared().getResourceRoot();
    dir.write("content/dlc/Localization/Localizable-en.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>UI_PLAY</key><string>Play</string><key>UI_BLANK</key><string></string></dict></plist>)");
    FileSystem::shared().setResourceRoot(dir.path() + "content/");
    // Drops translations cached under the previous root, so the lookups below read the file just
    // written.
    QLBLocalizedString::purge();
    EXPECT_EQ(QLBLocalizedString::localizedStringForKey("UI_PLAY", "play"), "Play");
    // The key exists, but its text is empty, and that counts as missing: the fallback is used.
    EXPECT_EQ(QLBLocalizedString::localizedStringForKey("UI_BLANK", "blank"), "blank");
    EXPECT_EQ(QLBLocalizedString::localizedStringForKey("UI_NONE", "none"), "none");
    FileSystem::shared().setResourceRoot(root);
    // Purged once more so that these entries do not leak into tests that run later.
    QLBLocalizedString::purge();
}

}  // namespace
}  // namespace zl::test
