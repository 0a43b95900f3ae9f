/*
 * Fills a rectangle with a gradient or one colour, taken from arguments or from a layout item's
 * properties. Reading an item picks one colour source at most, and copying rebuilds the quad from
 * its current colours.
 */
#include "gui/QLBColoredQuad.h"

#include "gui/LayoutJson.h"
#include "gui/NodeCopy.h"
#include "gui/QLBGUI_Shared.h"

namespace zl {

QLBColoredQuad* QLBColoredQuad::create(const Color4B& start, const Color4B& end) {
    // The downward direction puts the start colour at the top and the end colour at the bottom.
    return createAutoreleased<QLBColoredQuad>([&](QLBColoredQuad& quad) { return quad.initWithColor(start, end, {0, -1}); });
}

bool QLBColoredQuad::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                               QLBGUILoadLayoutDelegate* delegate) {
    const LayoutValue& properties = json::member(item, "properties");
    setOpacity(QLBGUI_Shared::lowByte(json::number(properties, "opacity")));

    const LayoutValue& effects = json::member(properties, "layerEffects");
    const LayoutValue& gradient = json::member(effects, "gradientFill");
    const LayoutValue& solid = json::member(effects, "solidFill");
    // An enabled gradient wins over an enabled solid fill, and "adjustment" counts only when
    // neither applies. A gradient that is present but disabled falls through to the next test.
    if (json::has(effects, "gradientFill") && json::flag(gradient, "enabled")) {
        Color4B colors[kMaxGradientStops];
        QLBGUI_Shared::readGradientFillColorValues(gradient, colors, kMaxGradientStops);
        // Slot 1 at the bottom edge, slot 0 at the top, both opaque.
        initWithColor({colors[1].r, colors[1].g, colors[1].b, 255}, {colors[0].r, colors[0].g, colors[0].b, 255}, {0, 1});
        // Makes the position refer to the anchor point instead of the lower-left corner.
        ignoreAnchorPointForPosition(false);
    } else if (json::has(effects, "solidFill") && json::flag(solid, "enabled")) {
        const Color4B color = QLBGUI_Shared::readSolidFillColorValue(solid);
        // Equal colours at both ends give a flat fill.
        initWithColor(color, color, {0, 1});
        ignoreAnchorPointForPosition(false);
    } else if (json::has(properties, "adjustment")) {
        // Only the colour changes here; an item with none of the three sources still succeeds.
        setColor(QLBGUI_Shared::readColorValue(json::member(properties, "adjustment")));
    }
    return true;
}

Ref* QLBColoredQuad::copy() const {
    auto* quad = new QLBColoredQuad();
    // A gradient needs both end colours, their opacities and its direction; otherwise a plain
    // setup is enough, as the colour follows below.
    if (isGradient()) {
        quad->initWithColor({getStartColor().r, getStartColor().g, getStartColor().b, getStartOpacity()},
                            {getEndColor().r, getEndColor().g, getEndColor().b, getEndOpacity()}, getVector());
    } else {
        quad->init();
    }
    // Colour, opacity and blending are applied after initialisation, so the source's values are
    // the ones that remain.
    quad->setColor(getColor());
    quad->setOpacity(getOpacity());
    quad->setBlendFunc(getBlendFunc());
    quad->setCompressedInterpolation(isCompressedInterpolation());
    copyPropertiesFromNode(*quad, *this);
    return quad;
}

}  // namespace zl
