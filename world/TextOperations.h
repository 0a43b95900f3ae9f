// TextOperations: the text operations the variable and condition syntax of scripts depends
// on. Their exact rules matter: conditions are split and trimmed with them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zl {

class Array;
class String;

/// The text operations of scripts, on plain text and on String.
class TextOperations {
public:
    /// Leading and trailing white space (space, tab, newline, vertical tab, form feed,
    /// carriage return) removed, then every remaining carriage return and space removed
    /// anywhere (tabs and newlines inside stay).
    static std::string deleteWhiteSpaceAndNewlineCharacter(std::string_view text);
    static bool hasPrefix(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
    static bool hasSuffix(std::string_view text, std::string_view suffix) {
        return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
    }
    /// `length` characters from `start` (fewer at the end of the text; none past it).
    static std::string substringWithRange(std::string_view text, size_t start, size_t length);
    /// Splits at every character that occurs in `delimiters`; a run of them counts as one; a
    /// leading one gives an empty first part, a trailing one no empty last part.
    static std::vector<std::string> separatedByString(std::string_view text, std::string_view delimiters);
    /// True when the text holds no letter A-Z or a-z (the empty text included).
    static bool isDigit(std::string_view text);

    // The same on Strings, giving new autoreleased Strings and Arrays.
    static String* deleteWhiteSpaceAndNewlineCharacter(const String& text);
    static String* substringWithRange(const String& text, size_t start, size_t length);
    static Array* separatedByString(const String& text, std::string_view delimiters);
};

}  // namespace zl
