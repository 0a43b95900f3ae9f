/*
 * Turns a text layer's effects object into the outlines a label draws its halo from.
 * createWithLayerEffects reads the glow and the frame through outlineOf, then stores a copy of the
 * whole object, which the three getters search on each call. The returned object is autoreleased,
 * so a caller that keeps it must hold a reference.
 */
#include "gui/QLBTTFFX.h"

#include "gui/LayoutJson.h"
#include "gui/QLBGUI_Shared.h"

namespace zl {

namespace {

QLBTTFFXOutline outlineOf(const LayoutValue& effect, QLBTTFFXOutline::Kind kind, float width) {
    QLBTTFFXOutline outline;
    outline.kind = kind;
    outline.width = width;
    const double opacity = json::number(effect, "opacity");
    // The percentage is cut to a byte without rescaling: 75.9 becomes 75, a negative or zero
    // opacity 0.
    outline.color = QLBGUI_Shared::readColorValue(json::member(effect, "color"),
                                                  opacity > 0 ? uint8_t(std::min(opacity, 255.0)) : uint8_t(0));
    return outline;
}

}  // namespace

QLBTTFFX* QLBTTFFX::create() {
    auto* fx = new QLBTTFFX();
    fx->autorelease();
    return fx;
}

QLBTTFFX* QLBTTFFX::createWithLayerEffects(const LayoutValue& effects) {
    QLBTTFFX* fx = create();
    const LayoutValue& glow = json::member(effects, "outerGlow");
    if (json::flag(glow, "enabled"))
        fx->outlines.push_back(outlineOf(glow, QLBTTFFXOutline::Kind::OuterGlow, float(json::number(glow, "blur") * 2)));
    const LayoutValue& frame = json::member(effects, "frameFX");
    if (json::flag(frame, "enabled")) {
        const float size = float(json::number(frame, "size"));
        const bool outset = json::text(frame, "style") == "outsetFrame";
        // Comes after the glow: a label keeps the last outline's halo, so an enabled frame wins.
        fx->outlines.push_back(outlineOf(frame, QLBTTFFXOutline::Kind::Frame, outset ? size * 2 : size));
    }
    fx->layerEffects = LayoutDocument::copyOf(effects);
    return fx;
}

const LayoutValue& QLBTTFFX::solidFill() const { return json::member(layerEffects.root(), "solidFill"); }

const LayoutValue& QLBTTFFX::gradientFill() const { return json::member(layerEffects.root(), "gradientFill"); }

const LayoutValue& QLBTTFFX::dropShadow() const { return json::member(layerEffects.root(), "dropShadow"); }

}  // namespace zl
