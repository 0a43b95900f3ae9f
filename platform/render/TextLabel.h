// TextLabel: text drawn with a TrueType font, as a sprite of the rendered lines.
//
// The text may hold several lines ("\n"); with dimensions of a non-zero width the lines are
// also wrapped at word boundaries to fit, and the block is aligned inside the dimensions
// (horizontally left, centre or right; vertically top, centre or bottom). Without dimensions
// the label is as large as its text. Lines are rendered white at the content scale (so they
// stay sharp on the pixel grid) and tinted by the node's colour and opacity when drawn.
//
// Font names resolve through the FileSystem (a name without ".ttf" is tried with it too); a
// font that does not open is reported once and the label then shows nothing. Rendering
// happens when the text or the font changes, never in an ordinary frame.
// Depends on SDL2_ttf.
#pragma once

#include <string>

#include "platform/scene/SpriteNode.h"

namespace zl {

/// Horizontal placement of lines within a label.
enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };
/// Vertical placement of the text block within a label's dimensions.
enum class VerticalTextAlignment : int { Top = 0, Center = 1, Bottom = 2 };

/// A sprite showing text in a TrueType font.
class TextLabel : public SpriteNode {
public:
    /// A label of `text` in `fontName` at `fontSize` points, as large as its text.
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize);
    /// The same inside `dimensions` (points; zero width or height: as large as the text).
    static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                             const Size& dimensions, TextAlignment alignment,
                             VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                        TextAlignment alignment, VerticalTextAlignment verticalAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float points);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return alignment_; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return verticalAlignment_; }
    /// Number of lines drawn after wrapping.
    int getLineCount() const { return lineCount_; }

    /// A font used when a label's own font does not open ("" for none).
    static void setFallbackFont(const std::string& fontFile);

private:
    void updateTexture();
    void showTexture(Texture* texture);

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
    VerticalTextAlignment verticalAlignment_ = VerticalTextAlignment::Top;
    int lineCount_ = 0;
};

}  // namespace zl
