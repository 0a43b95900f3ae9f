#include "gui/QLBGUI_Shared.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "gui/LayoutJson.h"
#include "gui/QLBGUILoadLayoutDelegate.h"

namespace zl {

namespace {

// A channel value truncated to a byte (values outside 0-255 wrap as a byte would).
uint8_t channelByte(double value) {
    if (!std::isfinite(value)) return 0;
    const double clamped = std::fmax(-1e9, std::fmin(1e9, value));
    return static_cast<uint8_t>(static_cast<long long>(clamped));
}

uint8_t alphaByte(double value) {
    if (!(value > 0)) return 0;
    return value >= 255 ? 255 : static_cast<uint8_t>(value);
}

}  // namespace

Color3B QLBGUI_Shared::readColorValue(const Json::Value& color) {
    const Json::Value& green = json::has(color, "grain") ? json::member(color, "grain") : json::member(color, "green");
    return {channelByte(json::number(color, "red")), channelByte(json::number(green)),
            channelByte(json::number(color, "blue"))};
}

Color4B QLBGUI_Shared::readColorValue(const Json::Value& color, uint8_t alpha) {
    const Color3B c = readColorValue(color);
    return {c.r, c.g, c.b, alpha};
}

Color4B QLBGUI_Shared::readSolidFillColorValue(const Json::Value& fill) {
    return readColorValue(json::member(fill, "color"), alphaByte(json::number(fill, "opacity") * 0.01));
}

size_t QLBGUI_Shared::readGradientFillColorValues(const Json::Value& fill, Color4B* colors, size_t capacity,
                                                  std::vector<float>* positions) {
    if (positions) positions->clear();
    const Json::Value& gradient = json::member(fill, "gradient");
    const Json::Value& stops = json::member(gradient, "colors");
    const Json::Value& transparency = json::member(gradient, "transparency");
    if (!stops.isArray()) return 0;
    const bool reverse = json::flag(fill, "reverse");
    const double opacity = json::number(fill, "opacity") * 0.01;
    const size_t count = stops.size();
    for (size_t i = 0; i < count; ++i) {
        const size_t slot = reverse ? i : count - 1 - i;
        if (slot >= capacity) continue;
        const Json::Value& stopAlpha = transparency.isArray() && i < transparency.size()
                                           ? transparency[Json::ArrayIndex(i)]
                                           : Json::Value::nullSingleton();
        const double alpha = json::number(stopAlpha, "opacity") * 0.01 * opacity;
        colors[slot] = readColorValue(json::member(stops[Json::ArrayIndex(i)], "color"), alphaByte(alpha));
    }
    return count;
}

Size QLBGUI_Shared::getScaledSizeFromRectString(const std::string& rect) {
    const std::vector<float> n = readNumbers(rect);
    return {n.size() > 2 ? n[2] * 0.5f : 0, n.size() > 3 ? n[3] * 0.5f : 0};
}

Size QLBGUI_Shared::getScaledSizeFromBoundsDescription(const Json::Value& bounds) {
    return {float((json::number(bounds, "right") - json::number(bounds, "left")) * 0.5),
            float((json::number(bounds, "bottom") - json::number(bounds, "top")) * 0.5)};
}

std::string QLBGUI_Shared::checkPath(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate) {
    return delegate ? delegate->QLBGUIProvidePathForAssetFile(fileName) : std::string();
}

std::string QLBGUI_Shared::getClassNameFromDescription(const Json::Value& item) {
    const std::string cls = json::text(item, "class");
    return trim(cls.substr(0, cls.find(':')));
}

std::optional<std::string> QLBGUI_Shared::getSubClassNameFromDescription(const Json::Value& item) {
    const std::string cls = json::text(item, "class");
    const size_t colon = cls.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const size_t next = cls.find(':', colon + 1);
    return trim(cls.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1));
}

std::string QLBGUI_Shared::trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    std::string out;
    out.reserve(end - begin);
    for (size_t i = begin; i < end; ++i)
        if (text[i] != '\r' && text[i] != ' ') out += text[i];
    return out;
}

std::vector<LayoutOption> QLBGUI_Shared::readOptions(const std::string& misc, bool lastPiece) {
    std::vector<LayoutOption> options;
    size_t start = 0;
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

std::vector<float> QLBGUI_Shared::readNumbers(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const double value = std::strtod(p, &end);
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(std::isfinite(value) ? float(value) : 0.0f);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

Vec2 QLBGUI_Shared::getPointFromString(const std::string& point) {
    const std::vector<float> n = readNumbers(point);
    return {n.size() > 0 ? n[0] : 0, n.size() > 1 ? n[1] : 0};
}

Vec2 QLBGUI_Shared::getScaledPointFromString(const std::string& point) { return getPointFromString(point) * 0.5f; }

}  // namespace zl
