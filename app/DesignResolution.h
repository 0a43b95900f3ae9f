// DesignResolution: how the 320 x 480 design fits a window. The design is laid out for a 2:3
// screen of 640 x 960 pixels (content scale 2). A screen at least that tall for its width
// keeps the design width and shows more height (fixed width); a wider screen keeps the design
// height and shows more width (fixed height), by the factor widthRatio.
#pragma once

#include "platform/base/Geometry.h"

namespace zl {

/// The engine's numbering of its resolution policies (the two the game uses).
enum ResolutionPolicyNumber : int {
    kResolutionFixedHeight = 3,
    kResolutionFixedWidth = 4,
};

/// The design size in points.
inline constexpr Size kDesignResolutionSize{320, 480};
/// The window size in pixels the design is drawn for at content scale 2.
inline constexpr Size kReferenceScreenPixels{640, 960};

/// The policy chosen for a window and how much wider than 2:3 it is.
struct DesignFit {
    int resolutionPolicy = kResolutionFixedWidth;
    float widthRatio = 1.0f;  // (W/640) / (H/960) under fixed height, else 1
};

/// Chooses the policy for a window of `windowPixels`.
DesignFit chooseDesignFit(Size windowPixels);

}  // namespace zl
