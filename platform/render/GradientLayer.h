// GradientLayer: a window-sized coloured rectangle, plain or shaded from one colour to another.
//
// As a plain colour layer it shows the node's displayed colour and opacity. Given two colours
// it is a gradient: the start colour at the side the direction vector comes from, the end
// colour at the side it points to, each with its own opacity, both multiplied by the node's
// displayed opacity. With compressed interpolation (the default) a diagonal direction still
// reaches the full colours at the corners.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/scene/Layer.h"

namespace zl {

class Renderer;

/// A coloured or two-colour gradient rectangle.
class GradientLayer : public Layer {
public:
    /// A plain white layer of the window's size.
    static GradientLayer* create();
    /// A plain layer of `color` (its alpha is the opacity), window-sized.
    static GradientLayer* create(const Color4B& color);
    /// A plain layer of `color`, `width` × `height` points.
    static GradientLayer* create(const Color4B& color, float width, float height);
    /// A gradient from `start` (top) to `end` (bottom), window-sized.
    static GradientLayer* create(const Color4B& start, const Color4B& end);
    /// A gradient from `start` to `end` along `direction`.
    static GradientLayer* create(const Color4B& start, const Color4B& end, const Vec2& direction);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction);

    /// True once two colours are set: the gradient colours are drawn instead of the node colour.
    bool isGradient() const { return gradient_; }
    void setStartColor(const Color3B& color) { startColor_ = color; gradient_ = true; }
    void setEndColor(const Color3B& color) { endColor_ = color; gradient_ = true; }
    const Color3B& getStartColor() const { return startColor_; }
    const Color3B& getEndColor() const { return endColor_; }
    void setStartOpacity(uint8_t opacity) { startOpacity_ = opacity; gradient_ = true; }
    void setEndOpacity(uint8_t opacity) { endOpacity_ = opacity; gradient_ = true; }
    uint8_t getStartOpacity() const { return startOpacity_; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    /// The direction from the start colour to the end colour (default (0, -1): top to bottom).
    void setVector(const Vec2& direction) { vector_ = direction; }
    const Vec2& getVector() const { return vector_; }
    void setCompressedInterpolation(bool compressed) { compressedInterpolation_ = compressed; }
    bool isCompressedInterpolation() const { return compressedInterpolation_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    /// The four corner colours (bottom-left, bottom-right, top-left, top-right) as drawn now.
    void cornerColors(Color4B out[4]) const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    bool gradient_ = false;
    Color3B startColor_{255, 255, 255}, endColor_{255, 255, 255};
    uint8_t startOpacity_ = 255, endOpacity_ = 255;
    Vec2 vector_{0, -1};
    bool compressedInterpolation_ = true;
    BlendFunc blendFunc_{0x0302, 0x0303};  // source alpha, one minus source alpha
};

}  // namespace zl
