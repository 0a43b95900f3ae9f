/*
 * Turns raw layout values and strings into colours, sizes, points, names and options for the
 * widget classes. The functions keep no state, so they can be called in any order. Colours go
 * through two byte conversions: channels wrap around in lowByte, while alphas are clamped in
 * alphaByte. Rectangle and point strings go through one number scanner, forEachNumber, which
 * ignores braces and commas, so only the order of the numbers matters. Class names and options are
 * cut at ':' or ';' and cleaned by trim.
 */
#include "gui/QLBGUI_Shared.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "gui/LayoutJson.h"
#include "gui/QLBGUILoadLayoutDelegate.h"

namespace zl {

namespace {

uint8_t alphaByte(double value) {
    // Written as a negated test so that NaN also gives 0; a plain `value <= 0` would let NaN reach
    // the cast, which is undefined for it.
    if (!(value > 0)) return 0;
    return value >= 255 ? 255 : static_cast<uint8_t>(value);
}

}  // namespace

uint8_t QLBGUI_Shared::lowByte(double value) {
    if (!std::isfinite(value)) return 0;
    const double clamped = std::fmax(-1e9, std::fmin(1e9, value));  // converts without overflow
    // The step through long long keeps the low 8 bits for values outside a byte: 300 gives 44 and
    // -1 gives 255. A direct cast from double to uint8_t would be undefined there.
    return static_cast<uint8_t>(static_cast<long long>(clamped));
}

Color3B QLBGUI_Shared::readColorValue(const LayoutValue& color) {
    // "grain" wins whenever it is present, even if "green" is there as well.
    const LayoutValue& green = json::has(color, "grain") ? json::member(color, "grain") : json::member(color, "green");
    return {lowByte(json::number(color, "red")), lowByte(json::number(green)),
            lowByte(json::number(color, "blue"))};
}

Color4B QLBGUI_Shared::readColorValue(const LayoutValue& color, uint8_t alpha) {
    const Color3B c = readColorValue(color);
    return {c.r, c.g, c.b, alpha};
}

Color4B QLBGUI_Shared::readSolidFillColorValue(const LayoutValue& fill) {
    return readColorValue(json::member(fill, "color"), alphaByte(json::number(fill, "opacity") * 0.01));
}

// With three stops and no "reverse", stop 0 lands in slot 2 and stop 2 in slot 0. The result
// counts all stops, including dropped ones, so it can exceed `capacity`; a caller must limit it
// before indexing `colors`.
size_t QLBGUI_Shared::readGradientFillColorValues(const LayoutValue& fill, Color4B* colors, size_t capacity,
                                                  std::vector<float>* positions) {
    if (positions) positions->clear();
    const LayoutValue& gradient = json::member(fill, "gradient");
    const LayoutValue& stops = json::member(gradient, "colors");
    const LayoutValue& transparency = json::member(gradient, "transparency");
    if (!stops.isArray()) return 0;
    const bool reverse = json::flag(fill, "reverse");
    const double opacity = json::number(fill, "opacity") * 0.01;
    const size_t count = stops.size();
    for (size_t i = 0; i < count; ++i) {
        const size_t slot = reverse ? i : count - 1 - i;
        // Skips instead of ending the loop: in the default order the slots count down, so the ones
        // that don't fit come first and later stops still have a place.
        if (slot >= capacity) continue;
        const double alpha = json::number(transparency[i], "opacity") * 0.01 * opacity;  // null past its end
        colors[slot] = readColorValue(json::member(stops[i], "color"), alphaByte(alpha));
    }
    return count;
}

// "{{10,20},{300,80}}" reads as 10, 20, 300, 80 and gives 150 x 40. Slots of `n` beyond `count`
// are uninitialised, so a side missing from a short string is taken as 0.
Size QLBGUI_Shared::getScaledSizeFromRectString(std::string_view rect) {
    float n[4];
    const size_t count = readNumbers(rect, n, 4);
    return {count > 2 ? n[2] * 0.5f : 0, count > 3 ? n[3] * 0.5f : 0};
}

// Left 10, right 110, top 20, bottom 60 give 50 x 20. Swapped edges give a negative side, as
// nothing is clamped here.
Size QLBGUI_Shared::getScaledSizeFromBoundsDescription(const LayoutValue& bounds) {
    return {float((json::number(bounds, "right") - json::number(bounds, "left")) * 0.5),
            float((json::number(bounds, "bottom") - json::number(bounds, "top")) * 0.5)};
}

std::string QLBGUI_Shared::checkPath(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate) {
    return delegate ? delegate->QLBGUIProvidePathForAssetFile(fileName) : std::string();
}

std::string QLBGUI_Shared::getClassNameFromDescription(const LayoutValue& item) {
    // Declared before the view because the text may be kept in it; trim then returns a copy that
    // outlives both.
    std::string scratch;
    const std::string_view cls = json::textView(item, "class", scratch);
    return trim(cls.substr(0, cls.find(':')));
}

// "A:B:C" gives "B", since a second ':' ends the piece. "A:" gives an empty string, which differs
// from the nullopt of a class without ':'.
std::optional<std::string> QLBGUI_Shared::getSubClassNameFromDescription(const LayoutValue& item) {
    std::string scratch;
    const std::string_view cls = json::textView(item, "class", scratch);
    const size_t colon = cls.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const size_t next = cls.find(':', colon + 1);
    return trim(cls.substr(colon + 1, next == std::string_view::npos ? std::string_view::npos : next - colon - 1));
}

// Only spaces and carriage returns are taken out of the middle; an inner tab or line feed stays.
// So "a b" becomes "ab".
std::string QLBGUI_Shared::trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    const std::string_view inner = text.substr(begin, end - begin);
    // Most texts (class names, option keys) hold nothing to take out: one copy, no appends.
    if (inner.find_first_of("\r ") == std::string_view::npos) return std::string(inner);
    std::string out;
    out.reserve(inner.size());
    for (const char c : inner)
        if (c != '\r' && c != ' ') out += c;
    return out;
}

// "a:1;b:2:3" gives (a, 1) and (b, 2), or (b, 3) for the second entry with `lastPiece`. Repeated
// keys are all kept, in the order written.
std::vector<LayoutOption> QLBGUI_Shared::readOptions(const std::string& misc, bool lastPiece) {
    std::vector<LayoutOption> options;
    size_t start = 0;
    // `start` moves to one past the ';' or past the end of the text, so after the last entry it is
    // size + 1 and the loop stops. An empty string makes one pass and yields nothing.
    while (start <= misc.size()) {
        size_t end = misc.find(';', start);
        if (end == std::string::npos) end = misc.size();
        const std::string entry = trim(misc.substr(start, end - start));
        start = end + 1;
        if (entry.empty()) continue;
        const size_t colon = entry.find(':');
        if (colon == std::string::npos) {
            options.emplace_back(entry, lastPiece ? entry : std::string());
            continue;
        }
        const std::string key = trim(entry.substr(0, colon));
        std::string value;
        if (lastPiece) {
            value = entry.substr(entry.rfind(':') + 1);
        } else {
            const size_t next = entry.find(':', colon + 1);
            value = entry.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
        }
        options.emplace_back(key, trim(value));
    }
    return options;
}

namespace {

// Calls `take(value)` for each number of `text` in order, until it answers false. A number is
// read as strtod reads it (an optional sign, digits with an optional point and exponent) where
// a digit, a sign or a point starts one; non-finite values read as 0.
template <typename Take>
void forEachNumber(std::string_view text, Take take) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char c = *p;
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '+' && c != '.') {
            ++p;
            continue;
        }
        // std::from_chars does not accept a leading '+', so the sign is stepped over here and a
        // '-' is applied after parsing.
        const char* digits = c == '-' || c == '+' ? p + 1 : p;
        double value = 0;
        const auto [stop, error] = std::from_chars(digits, end, value, std::chars_format::general);
        // from_chars would take a second '-' itself and read "--5" as 5 after the negation.
        // Rejecting a doubled sign moves on one character, and the scan then reads -5.
        if (stop == digits || (digits < end && (*digits == '-' || *digits == '+'))) {
            ++p;  // no number starts here
            continue;
        }
        if (error == std::errc::result_out_of_range) value = 0;  // strtod: infinity or almost 0
        if (c == '-') value = -value;
        // `stop` lies past at least one character here, so each number read moves the scan
        // forward.
        p = stop;
        if (!take(std::isfinite(value) ? float(value) : 0.0f)) return;
    }
}

}  // namespace

std::vector<float> QLBGUI_Shared::readNumbers(std::string_view text) {
    std::vector<float> numbers;
    forEachNumber(text, [&](float value) {
        numbers.push_back(value);
        return true;
    });
    return numbers;
}

size_t QLBGUI_Shared::readNumbers(std::string_view text, float* out, size_t capacity) {
    size_t count = 0;
    // The callback stores a number before it compares the count, so a zero capacity has to be
    // turned away first.
    if (capacity == 0) return 0;
    forEachNumber(text, [&](float value) {
        out[count++] = value;
        return count < capacity;
    });
    return count;
}

// A missing coordinate is 0: "{5}" gives (5, 0).
Vec2 QLBGUI_Shared::getPointFromString(std::string_view point) {
    float n[2];
    const size_t count = readNumbers(point, n, 2);
    return {count > 0 ? n[0] : 0, count > 1 ? n[1] : 0};
}

Vec2 QLBGUI_Shared::getScaledPointFromString(std::string_view point) { return getPointFromString(point) * 0.5f; }

}  // namespace zl
