// QLBTTFFX: the layer effects of a label's design-document text layer. Only the outlines are
// drawn (as the label's halo); fills, the shadow, leading and tracking are kept as read (the
// effects in a copy of their own, since the layout's description goes once the layout loads).
#pragma once

#include <string>
#include <vector>

#include "gui/LayoutValue.h"
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace zl {

/// One outline of a label's halo.
struct QLBTTFFXOutline {
    enum class Kind { OuterGlow, Frame };
    Kind kind = Kind::OuterGlow;
    float width = 0;  // points the halo grows by, in width and in height
    Color4B color;    // alpha 0-100: the design's opacity percentage as a byte
};

/// The effects of a label.
class QLBTTFFX : public Ref {
public:
    /// A new autoreleased description with no effects.
    static QLBTTFFX* create();
    /// Reads the drawn effects of a "layerEffects" object: an outline for each enabled
    /// "outerGlow" (width "blur" × 2) and "frameFX" ("size", × 2 for an "outsetFrame" style),
    /// in that order; the whole object is kept as read, for "solidFill", "gradientFill" and
    /// "dropShadow".
    static QLBTTFFX* createWithLayerEffects(const LayoutValue& layerEffects);

    /// The kept effects that are not drawn (null when absent).
    const LayoutValue& solidFill() const;
    const LayoutValue& gradientFill() const;
    const LayoutValue& dropShadow() const;

    std::string fontFile;
    float fontSize = 0;
    bool flag = false;
    float leading = 0;
    float tracking = 0;  // kept, not drawn
    std::vector<QLBTTFFXOutline> outlines;
    LayoutDocument layerEffects;  // a copy of the "layerEffects" object read
};

}  // namespace zl
