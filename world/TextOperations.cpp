/*
 * Trims, cuts, splits and tests script text. The plain-text functions hold the rules, and the
 * String overloads call them and wrap the result, so a change of rule belongs in the former.
 */
#include "world/TextOperations.h"

#include "platform/base/Array.h"
#include "platform/base/String.h"

namespace zl {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

}  // namespace

// For " a b\tc \n" the trim leaves "a b\tc" and the loop then drops the inner space, giving
// "ab\tc". Text of white space alone gives an empty string.
std::string TextOperations::deleteWhiteSpaceAndNewlineCharacter(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kWhiteSpace);
    std::string out;
    out.reserve(last - first + 1);
    for (char c : text.substr(first, last - first + 1)) {
        if (c != ' ' && c != '\r') out += c;
    }
    return out;
}

std::string TextOperations::substringWithRange(std::string_view text, size_t start, size_t length) {
    // substr throws when start lies beyond the end, so that case is answered here; a length that
    // is too long is simply cut.
    if (start >= text.size()) return {};
    return std::string(text.substr(start, length));
}

// With "," the text ",a,,b," gives "", "a" and "b"; an empty text gives no parts at all.
std::vector<std::string> TextOperations::separatedByString(std::string_view text, std::string_view delimiters) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        const size_t at = text.find_first_of(delimiters, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = text.find_first_not_of(delimiters, at);
        if (start == std::string_view::npos) break;
    }
    return parts;
}

// Looks for letters and nothing else: "-1.5" and "3 + 4" pass, "1e5" does not.
bool TextOperations::isDigit(std::string_view text) {
    for (char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
    }
    return true;
}

String* TextOperations::deleteWhiteSpaceAndNewlineCharacter(const String& text) {
    // The explicit string_view selects the plain-text overload.
    return String::create(deleteWhiteSpaceAndNewlineCharacter(std::string_view(text.text())));
}

String* TextOperations::substringWithRange(const String& text, size_t start, size_t length) {
    return String::create(substringWithRange(std::string_view(text.text()), start, length));
}

Array* TextOperations::separatedByString(const String& text, std::string_view delimiters) {
    return Array::createWithStrings(separatedByString(std::string_view(text.text()), delimiters));
}

}  // namespace zl
