// GeometryText: reads the brace texts property-list atlases and layouts write for points,
// sizes and rectangles: "{x,y}", "{w,h}" and "{{x,y},{w,h}}". Spaces may stand around any
// part; anything else (a missing brace, a word, a number too many) makes the text broken.
#pragma once

#include <string_view>

#include "platform/base/Geometry.h"

namespace zl {

/// Reads "{x,y}" into `point`; false (and `point` untouched) when the text is broken.
bool parsePointText(std::string_view text, Vec2& point);
/// Reads "{w,h}" into `size`; false when the text is broken.
bool parseSizeText(std::string_view text, Size& size);
/// Reads "{{x,y},{w,h}}" into `rect`; false when the text is broken.
bool parseRectText(std::string_view text, Rect& rect);

}  // namespace zl
