// LayoutJson: reading layout descriptions without trusting their shape. Layout files come from
// outside, so every read of a value goes through these helpers, which answer a value of the
// wrong kind (an object where a text belongs, a text where a number does) with the empty value:
// "" for texts, 0 for numbers, false for flags, the null value for members.
#pragma once

#include <string>
#include <string_view>

#include "gui/LayoutValue.h"

namespace zl::json {

/// The member `key` of `value`, or the null value when `value` is not an object or lacks it.
const LayoutValue& member(const LayoutValue& value, const char* key);
/// True when `value` is an object that has `key`.
bool has(const LayoutValue& value, const char* key);
/// `value` as text: strings as they are, numbers and flags as LayoutValue::spelling() spells them, else "".
std::string text(const LayoutValue& value);
/// `value` as text without a copy when it is a string; other kinds are spelled into `scratch`
/// (as text() spells them) and a view of it returned.
std::string_view textView(const LayoutValue& value, std::string& scratch);
/// `value` as a number: numbers, flags (1 / 0) and texts that start with a number, else 0.
double number(const LayoutValue& value);
/// `value` as a flag: flags, numbers other than 0, and the texts "true"/"yes"/"1", else false.
bool flag(const LayoutValue& value);

/// The same on a member. A member of the wrong kind (an object where a text belongs, a text
/// that is no number or flag) reads as above and says so in one warning naming the layout file
/// being read (see FileScope) and the key, once per file and key.
std::string text(const LayoutValue& value, const char* key);
double number(const LayoutValue& value, const char* key);
bool flag(const LayoutValue& value, const char* key);

/// Names the layout file whose values are read while it lives (scopes nest with nested layouts).
class FileScope {
public:
    explicit FileScope(const std::string& file);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;
};

/// The text of a member without copying it when it is a text (`scratch` holds a converted
/// one); a wrong kind warns as text() does.
std::string_view textView(const LayoutValue& value, const char* key, std::string& scratch);

}  // namespace zl::json
