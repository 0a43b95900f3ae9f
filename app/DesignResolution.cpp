/*
 * Picks the fit by comparing the window's width and height scales.
 */
#include "app/DesignResolution.h"

namespace zl {

DesignFit chooseDesignFit(Size windowPixels) {
    DesignFit fit;
    if (windowPixels.width <= 0 || windowPixels.height <= 0) return fit;  // no window yet
    const float widthScale = windowPixels.width / kReferenceScreenPixels.width;
    const float heightScale = windowPixels.height / kReferenceScreenPixels.height;
    // For 960 x 960 the scales are 1.5 and 1, giving fixed height and ratio 1.5; exactly 2:3 keeps
    // the defaults.
    if (widthScale > heightScale) {  // wider than 2:3
        fit.resolutionPolicy = kResolutionFixedHeight;
        fit.widthRatio = widthScale / heightScale;
    }
    return fit;
}

}  // namespace zl
