// AtlasLabel: text drawn from a fixed-width character map, a picture cut into equal cells
// that hold consecutive characters from a first one (score digits and the like).
// Cells run left to right, then top to bottom; cell sizes are in points (the picture's pixels
// are the points × its content scale). Characters the map does not hold leave a blank cell.
#pragma once

#include <string>
#include <vector>

#include "platform/media/Texture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace zl {

/// A label from a character-map picture.
class AtlasLabel : public Node {
public:
    /// A label of `text` from `charMapFile` (resolved by the TextureStore) with cells of
    /// `itemWidth` × `itemHeight` points starting at `startChar`; null when the picture does
    /// not load (the store writes the log line).
    static AtlasLabel* create(const std::string& text, const std::string& charMapFile, float itemWidth,
                              float itemHeight, unsigned char startChar);
    /// The same over a texture already loaded.
    static AtlasLabel* createWithTexture(const std::string& text, Texture* texture, float itemWidth,
                                         float itemHeight, unsigned char startChar);

    bool initWithTexture(const std::string& text, Texture* texture, float itemWidth, float itemHeight,
                         unsigned char startChar);

    /// Changes the text; the content size becomes (length × cell width, cell height).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void updateQuads();

    std::string text_;
    RefPtr<Texture> texture_;
    float itemWidth_ = 0, itemHeight_ = 0;  // points
    unsigned char startChar_ = 0;
    std::vector<Vertex> quads_;  // four per drawn character
    BlendFunc blendFunc_;
};

}  // namespace zl
