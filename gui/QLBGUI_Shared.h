// QLBGUI_Shared: the value readers every widget class shares — colours, fills, sizes from
// rectangle strings and bounds, asset paths through the load delegate, class names, and the
// option strings ("misc") of items.
//
// Layouts are authored at twice the point size: every size read here is halved. Colour
// channels are numbers 0-255 truncated to a byte; opacities are percentages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/LayoutValue.h"
#include "platform/base/Geometry.h"

namespace zl {

class QLBGUILoadLayoutDelegate;

/// One "key:value" entry of an option string.
using LayoutOption = std::pair<std::string, std::string>;

/// Shared readers of layout values (no instances).
class QLBGUI_Shared {
public:
    /// A layout number as a byte: its integer part's low 8 bits, so that 256 reads as 0 and -1
    /// as 255; a value beyond ±10^9 is held there first, and one that is not finite reads as 0.
    static uint8_t lowByte(double value);
    /// {"red", "green" (or "grain", read first), "blue"} as a colour.
    static Color3B readColorValue(const LayoutValue& color);
    /// The same with an alpha byte.
    static Color4B readColorValue(const LayoutValue& color, uint8_t alpha);
    /// {"color", "opacity"}: the colour, alpha = the integer part of opacity × 0.01 (so 1 at
    /// 100 % and 0 below).
    static Color4B readSolidFillColorValue(const LayoutValue& fill);
    /// The stops of a gradient fill into `colors` (room for `capacity`): stop i goes to slot i
    /// when "reverse" is true, else to slot count − 1 − i; alpha = the integer part of the
    /// stop's transparency opacity × 0.01 × the fill's opacity × 0.01. Stops that would land
    /// beyond `capacity` are dropped. `positions`, when given, is cleared (stop positions are
    /// not reported). Returns the number of stops.
    static size_t readGradientFillColorValues(const LayoutValue& fill, Color4B* colors, size_t capacity,
                                              std::vector<float>* positions = nullptr);
    /// The size of a "{{x,y},{w,h}}" rectangle string, halved.
    static Size getScaledSizeFromRectString(std::string_view rect);
    /// ((right − left) × 0.5, (bottom − top) × 0.5) of a bounds object.
    static Size getScaledSizeFromBoundsDescription(const LayoutValue& bounds);
    /// The delegate's full path for `fileName`; "" without a delegate.
    static std::string checkPath(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate);
    /// The part of "class" before the first ':' , trimmed.
    static std::string getClassNameFromDescription(const LayoutValue& item);
    /// The part of "class" after the first ':', trimmed; none when "class" has no ':'.
    static std::optional<std::string> getSubClassNameFromDescription(const LayoutValue& item);

    // --- Text syntax ----------------------------------------------------------------------------
    /// Removes leading and trailing white space, then every carriage return and every space
    /// inside the text.
    static std::string trim(std::string_view text);
    /// The entries of an option string: split at ';', each trimmed, empty ones skipped; each
    /// split at ':' into key (first piece) and value (second piece, or with `lastPiece` the
    /// last one), both trimmed. An entry without ':' has an empty value, or itself with
    /// `lastPiece`.
    static std::vector<LayoutOption> readOptions(const std::string& misc, bool lastPiece = false);
    /// The numbers of a point or rectangle string, in order ("{{1,2},{3,4}}" → 1, 2, 3, 4).
    static std::vector<float> readNumbers(std::string_view text);
    /// The same into `out`, at most `capacity` of them (the rest are not read); returns how
    /// many. Allocates nothing: every item's position and rectangle go through it.
    static size_t readNumbers(std::string_view text, float* out, size_t capacity);
    /// "{x,y}" halved.
    static Vec2 getScaledPointFromString(std::string_view point);
    /// "{x,y}" as written (not halved).
    static Vec2 getPointFromString(std::string_view point);
};

}  // namespace zl
