// GradientLayer: corner colours and the one quad.
#include "platform/render/GradientLayer.h"

#include <cmath>

#include "platform/render/Renderer.h"

namespace zl {

GradientLayer* GradientLayer::create() {
    return createAutoreleased<GradientLayer>([](GradientLayer& l) { return l.init(); });
}

GradientLayer* GradientLayer::create(const Color4B& color) {
    return createAutoreleased<GradientLayer>([&](GradientLayer& l) { return l.initWithColor(color); });
}

GradientLayer* GradientLayer::create(const Color4B& color, float width, float height) {
    GradientLayer* layer = create(color);
    // Set after creation, so it replaces the window size the layer starts with. The check covers a
    // failed init.
    if (layer) layer->setContentSize({width, height});
    return layer;
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end) {
    return create(start, end, {0, -1});
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    return createAutoreleased<GradientLayer>([&](GradientLayer& l) { return l.initWithColor(start, end, direction); });
}

bool GradientLayer::init() {
    return Layer::init();
}

// The colour goes into the node's own colour and opacity and gradient_ stays false, so
// cornerColors reads the displayed values.
bool GradientLayer::initWithColor(const Color4B& color) {
    if (!init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

// The two colours and opacities are kept apart from the node's own colour, which a gradient does
// not use. The direction may have any length, since cornerColors normalises it.
bool GradientLayer::initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction) {
    if (!init()) return false;
    startColor_ = {start.r, start.g, start.b};
    endColor_ = {end.r, end.g, end.b};
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    vector_ = direction;
    gradient_ = true;
    return true;
}

// Corner order must match the vertices in draw(): bottom-left, bottom-right, top-left, top-right.
void GradientLayer::cornerColors(Color4B out[4]) const {
    const float opacity = getDisplayedOpacity() / 255.0f;
    if (!gradient_) {
        const Color3B& c = getDisplayedColor();
        for (int i = 0; i < 4; ++i) out[i] = {c.r, c.g, c.b, getDisplayedOpacity()};
        return;
    }
    const float h = vector_.length();
    // A zero direction cannot be normalised, so the whole rectangle takes the start colour.
    if (h == 0) {
        for (int i = 0; i < 4; ++i) out[i] = {startColor_.r, startColor_.g, startColor_.b, uint8_t(startOpacity_ * opacity)};
        return;
    }
    // Each corner's share of the start colour follows its distance along the direction; the
    // unit square's corners lie at ±1 on both axes, so the shares run over [0, 2√2].
    const float c = std::sqrt(2.0f);
    Vec2 u = vector_ / h;
    // Stretches the direction until |x| + |y| is √2, so the extreme corners get shares of exactly
    // 0 and 1. For (0,-1) it becomes (0,-1.414): the top corners are all start colour, the bottom
    // ones all end colour. Uncompressed, those shares would be about 0.85 and 0.15.
    if (compressedInterpolation_) u = u * (c / (std::fabs(u.x) + std::fabs(u.y)));
    const float share[4] = {(c + u.x + u.y) / (2 * c), (c - u.x + u.y) / (2 * c), (c + u.x - u.y) / (2 * c),
                            (c - u.x - u.y) / (2 * c)};
    // Left as floats so that each alpha is rounded once, in mix, after blending.
    const float sa = startOpacity_ * opacity, ea = endOpacity_ * opacity;
    // The end value comes first: t is the start colour's share, so 1 gives s and 0 gives e. The
    // clamp keeps float error from wrapping in the byte.
    auto mix = [](float e, float s, float t) { return uint8_t(std::lround(std::clamp(e + (s - e) * t, 0.0f, 255.0f))); };
    for (int i = 0; i < 4; ++i) {
        out[i] = {mix(endColor_.r, startColor_.r, share[i]), mix(endColor_.g, startColor_.g, share[i]),
                  mix(endColor_.b, startColor_.b, share[i]), mix(ea, sa, share[i])};
    }
}

void GradientLayer::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    Color4B colors[4];
    // Worked out afresh on each draw, so a changed colour, opacity or direction shows at the next
    // one without a dirty flag. The renderer shades between the four vertex colours.
    cornerColors(colors);
    Vertex quad[4] = {{{0, 0}, colors[0], {}},
                      {{size.width, 0}, colors[1], {}},
                      {{0, size.height}, colors[2], {}},
                      {{size.width, size.height}, colors[3], {}}};
    renderer.drawQuads(nullptr, blendFunc_, transform, quad, 1);
}

}  // namespace zl
