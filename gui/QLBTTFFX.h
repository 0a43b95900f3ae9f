// QLBTTFFX: the layer effects of a label's design-document text layer. Only the outlines are
// drawn (as the label's halo); fills, the shadow, leading and tracking are kept as read.
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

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
    /// in that order; "solidFill", "gradientFill" and "dropShadow" are kept as read.
    static QLBTTFFX* createWithLayerEffects(const Json::Value& layerEffects);

    std::string fontFile;
    float fontSize = 0;
    bool flag = false;
    float leading = 0;
    float tracking = 0;  // kept, not drawn
    Json::Value fills;   // "solidFill" and "gradientFill" as read
    std::vector<QLBTTFFXOutline> outlines;
    Json::Value shadow;  // "dropShadow" as read
};

}  // namespace zl
