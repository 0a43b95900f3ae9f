// QLBTTFLabel: the text widget of layouts — a TrueType label built from the design document's
// text layer (text, size, scale) with an optional halo: its outlines (glow, frame) rendered
// once into a texture and shown by a sprite behind the text, in the label's parent. The halo
// is rendered again whenever the text changes.
//
// Every label uses the font "Saycheez-Regular.ttf" at round(size × the layer's "yy") divided by
// the content scale factor, sized to its text and centred on the item's position.
// A label does not run the engine's own enter and exit steps: actions and updates started on
// a label itself do not run.
#pragma once

#include <memory>
#include <string>

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "gui/QLBTTFFX.h"
#include "platform/render/TextLabel.h"

namespace zl {

/// A text label from a layout item, with an optional halo.
class QLBTTFLabel : public TextLabel, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(QLBTTFLabel)

    static constexpr char kFontFile[] = "Saycheez-Regular.ttf";
    /// Copies of the text drawn around the circle of each outline.
    static constexpr int kHaloSteps = 24;

    /// A new label of `text`; `effects` may be null.
    static QLBTTFLabel* create(const std::string& text, const std::string& fontFile, float fontSize,
                               QLBTTFFX* effects = nullptr);
    /// The font size of a text style: round(size × yy) / the content scale factor.
    static float fontSizeFor(float styleSize, float scaleY);

    /// From the item's "properties" → "textKey"; an item without one becomes the error
    /// placeholder. Always true.
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;
    /// Initialises the label (and its halo's inner label) with the text, font and size, as
    /// large as its text and centred — `dimensions` and the alignments are not used — and
    /// renders the halo of `effects`.
    bool createTTFlabelWithFX(const std::string& text, const Size& dimensions, TextAlignment alignment,
                              VerticalTextAlignment verticalAlignment, const std::string& fontFile, float fontSize,
                              QLBTTFFX* effects);
    /// Renders the halo of `effects` (only the last outline's is kept).
    void ApplyTTFFX(QLBTTFFX* effects);

    /// Sets the text and renders the halo again (the old one leaves the parent).
    void setString(const std::string& text);
    /// Also moves the halo.
    void setPosition(const Vec2& position) override;
    /// Moves the halo's anchor with the label's, so a left-aligned label keeps its halo.
    void setAnchorPoint(const Vec2& anchor) override;
    using TextLabel::setPosition;
    /// Also shows or hides the halo.
    void setVisible(bool visible) override;

    /// Puts the halo into the label's parent, behind the label; nothing else (see above).
    void onEnter() override;
    void onExit() override {}

    QLBTTFFX* getEffects() const { return effects_.get(); }
    /// The sprite showing the halo, or null.
    SpriteNode* getEffectSprite() const { return effectSprite_.get(); }

    /// A new label (count 1) with the same text, font and properties, without halo.
    Ref* copy() const override;

private:
    RefPtr<TextLabel> innerLabel_;
    RefPtr<SpriteNode> effectSprite_;
    RefPtr<QLBTTFFX> effects_;
    RefPtr<Texture> renderTexture_;
};

}  // namespace zl
