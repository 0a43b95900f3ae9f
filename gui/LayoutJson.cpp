/*
 * Reads layout values in two layers: the forms without a key convert one value in silence, while
 * the keyed forms look up the member, warn when its kind is wrong and convert through the first
 * layer. Warnings take the file's name from a stack that FileScope pushes and pops, so a scope has
 * to be alive while a file's values are read. A missing member becomes the null value and draws no
 * warning.
 */
#include "gui/LayoutJson.h"

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/String.h"

namespace zl::json {

// Returns a reference, not a copy, so the result must not be kept longer than the layout data it
// came from.
const LayoutValue& member(const LayoutValue& value, const char* key) {
    const LayoutValue* found = value.find(key);
    return found ? *found : LayoutValue::null();
}

bool has(const LayoutValue& value, const char* key) { return value.find(key) != nullptr; }

std::string text(const LayoutValue& value) {
    if (value.isString()) return std::string(value.string());
    return value.spelling();
}

// The view holds only while value and scratch are left alone; using the same scratch for a second
// value can overwrite what the first view shows.
std::string_view textView(const LayoutValue& value, std::string& scratch) {
    if (value.isString()) return value.string();
    scratch = value.spelling();
    return scratch;
}

double number(const LayoutValue& value) {
    // Reads as far as the number goes: "12px" gives 12 and "abc" gives 0.
    if (value.isString()) return std::strtod(value.c_str(), nullptr);
    return value.number();
}

bool flag(const LayoutValue& value) {
    if (value.isBool()) return value.boolean();
    if (value.isNumber()) return value.number() != 0;
    if (value.isString()) {
        const std::string_view t = value.string();
        // Compared exactly, so "True" or "YES" reads as false.
        return t == "true" || t == "yes" || t == "1";
    }
    return false;
}

namespace {

// The layout files being read, innermost last (main thread: layouts load there).
std::vector<std::string>& filesBeingRead() {
    static std::vector<std::string> files;
    return files;
}

std::string describe(const LayoutValue& value) {
    if (value.isObject()) return "an object";
    if (value.isArray()) return "an array";
    if (value.isString()) {
        const std::string_view t = value.string();
        // Long texts are cut after 40 bytes to keep the warning readable.
        return "\"" + std::string(t.substr(0, 40)) + (t.size() > 40 ? "..." : "") + "\"";
    }
    return "a value of another kind";
}

// One warning per layout file and key for a member of the wrong kind.
void reportWrongKind(const char* key, const LayoutValue& found, const char* expected, const std::string& consequence) {
    // Lives as long as the program, so loading the same layout again does not repeat its warnings.
    // Two items with the same wrong key in one file also share a single warning.
    static std::set<std::pair<std::string, std::string>> reported;
    // Outside any scope the name is empty, and all such reads share one warning per key.
    const std::string file = filesBeingRead().empty() ? std::string() : filesBeingRead().back();
    if (!reported.emplace(file, key).second) return;
    const std::string where = file.empty() ? std::string("Layout value") : file + ": layout value";
    logLine(formatString("%s \"%s\" is %s where %s belongs; %s", where.c_str(), key, describe(found).c_str(), expected,
                         consequence.c_str()),
            LogLevel::Warning);
}

// Expects a string value. The parse must stop exactly at the end: "12" passes, "12px" does not,
// and neither does an empty text, though number() reads that as 0.
bool readsWhollyAsNumber(const LayoutValue& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.string().empty() && end == text.c_str() + text.string().size();
}

}  // namespace

FileScope::FileScope(const std::string& file) { filesBeingRead().push_back(file); }

// Removes the last name, whichever it is, so scopes must end in the reverse order of their start,
// as local variables do.
FileScope::~FileScope() { filesBeingRead().pop_back(); }

std::string text(const LayoutValue& value, const char* key) {
    const LayoutValue& found = member(value, key);
    // Numbers and flags pass without a warning because they have a spelling as text.
    if (found.isObject() || found.isArray()) reportWrongKind(key, found, "a text", "it reads as empty");
    return text(found);
}

std::string_view textView(const LayoutValue& value, const char* key, std::string& scratch) {
    const LayoutValue& found = member(value, key);
    if (found.isObject() || found.isArray()) reportWrongKind(key, found, "a text", "it reads as empty");
    return textView(found, scratch);
}

double number(const LayoutValue& value, const char* key) {
    const LayoutValue& found = member(value, key);
    // Converted before the check, so the warning can quote the value in use: "12px" is reported as
    // reading as 12.
    const double read = number(found);
    if (found.isObject() || found.isArray() || (found.isString() && !readsWhollyAsNumber(found)))
        reportWrongKind(key, found, "a number", "it reads as " + formatString("%g", read));
    return read;
}

bool flag(const LayoutValue& value, const char* key) {
    const LayoutValue& found = member(value, key);
    const bool read = flag(found);
    if (found.isString()) {
        const std::string_view t = found.string();
        // The negative spellings are listed only to keep them quiet; a text such as "maybe" also
        // reads as false, but with a warning.
        if (t != "true" && t != "yes" && t != "1" && t != "false" && t != "no" && t != "0")
            reportWrongKind(key, found, "true or false", read ? "it reads as true" : "it reads as false");
    } else if (found.isObject() || found.isArray()) {
        reportWrongKind(key, found, "true or false", "it reads as false");
    }
    return read;
}

}  // namespace zl::json
