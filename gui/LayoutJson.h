// LayoutJson: reading layout descriptions without trusting their shape. JsonCpp throws when a
// value is read as the wrong kind (an object as a string, a string as a number); layout files
// come from outside, so every read goes through these helpers, which answer the empty value
// instead: "" for texts, 0 for numbers, false for flags, the null value for members.
#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

namespace zl::json {

/// The member `key` of `value`, or the null value when `value` is not an object or lacks it.
const Json::Value& member(const Json::Value& value, const char* key);
/// True when `value` is an object that has `key`.
bool has(const Json::Value& value, const char* key);
/// `value` as text: strings as they are, numbers and flags in JsonCpp's spelling, else "".
std::string text(const Json::Value& value);
/// `value` as text without a copy when it is a string; other kinds are spelled into `scratch`
/// (as text() spells them) and a view of it returned.
std::string_view textView(const Json::Value& value, std::string& scratch);
/// `value` as a number: numbers, flags (1 / 0) and texts that start with a number, else 0.
double number(const Json::Value& value);
/// `value` as a flag: flags, numbers other than 0, and the texts "true"/"yes"/"1", else false.
bool flag(const Json::Value& value);

/// The same on a member. A member of the wrong kind (an object where a text belongs, a text
/// that is no number or flag) reads as above and says so in one warning naming the layout file
/// being read (see FileScope) and the key, once per file and key.
std::string text(const Json::Value& value, const char* key);
double number(const Json::Value& value, const char* key);
bool flag(const Json::Value& value, const char* key);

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
std::string_view textView(const Json::Value& value, const char* key, std::string& scratch);

/// Parses `document` (comments allowed). On a syntax error `problem` gets the reader's message
/// and `root` whatever could be read (usually null).
bool parse(const std::string& document, Json::Value& root, std::string& problem);

}  // namespace zl::json
