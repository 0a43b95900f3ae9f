/*
 * Parses brace texts with a small cursor: each parse function takes the cursor's steps in the
 * order of the expected text, then checks that only spaces are left. Values gather in locals and
 * reach the caller's object only after the whole text has matched.
 */
#include "platform/media/GeometryText.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace zl {

namespace {

// A cursor over the text; every read skips leading spaces and fails without moving on.
struct Reader {
    std::string_view text;
    size_t at = 0;

    void skipSpaces() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    }
    bool expect(char c) {
        skipSpaces();
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    bool number(float& value) {
        skipSpaces();
        // strtod needs a terminated text; a number is short, so copy just its characters.
        size_t end = at;
        while (end < text.size() && std::string_view("+-.0123456789eE").find(text[end]) != std::string_view::npos) ++end;
        // Without this test an empty run would pass the check below, since strtod stops where it
        // began, and "{,2}" would read as {0,2}.
        if (end == at) return false;
        const std::string digits(text.substr(at, end - at));
        char* stop = nullptr;
        const double parsed = std::strtod(digits.c_str(), &stop);
        // strtod must use up the whole run, so "1-2" fails instead of reading as 1; "1e999"
        // becomes infinity and fails too.
        if (stop != digits.c_str() + digits.size() || !std::isfinite(parsed)) return false;
        value = static_cast<float>(parsed);
        at = end;
        return true;
    }
    // A failure partway leaves the cursor after the parts already read, so callers give up rather
    // than retry.
    bool pair(float& a, float& b) { return expect('{') && number(a) && expect(',') && number(b) && expect('}'); }
    bool finished() {
        skipSpaces();
        return at == text.size();
    }
};

}  // namespace

bool parsePointText(std::string_view text, Vec2& point) {
    Reader reader{text};
    float x = 0, y = 0;
    if (!reader.pair(x, y) || !reader.finished()) return false;
    point = {x, y};
    return true;
}

bool parseSizeText(std::string_view text, Size& size) {
    Reader reader{text};
    float w = 0, h = 0;
    if (!reader.pair(w, h) || !reader.finished()) return false;
    size = {w, h};
    return true;
}

bool parseRectText(std::string_view text, Rect& rect) {
    Reader reader{text};
    float x = 0, y = 0, w = 0, h = 0;
    if (!reader.expect('{') || !reader.pair(x, y) || !reader.expect(',') || !reader.pair(w, h) ||
        !reader.expect('}') || !reader.finished())
        return false;
    rect = {x, y, w, h};
    return true;
}

}  // namespace zl
