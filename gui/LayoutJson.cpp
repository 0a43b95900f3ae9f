#include "gui/LayoutJson.h"

#include <json/reader.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/String.h"

namespace zl::json {

namespace {
const Json::Value& nullValue() {
    static const Json::Value null;
    return null;
}
}  // namespace

const Json::Value& member(const Json::Value& value, const char* key) {
    if (!value.isObject()) return nullValue();
    const Json::Value* found = value.find(key, key + std::strlen(key));
    return found ? *found : nullValue();
}

bool has(const Json::Value& value, const char* key) {
    return value.isObject() && value.find(key, key + std::strlen(key)) != nullptr;
}

std::string text(const Json::Value& value) {
    if (value.isString() || value.isNumeric() || value.isBool()) return value.asString();
    return {};
}

std::string_view textView(const Json::Value& value, std::string& scratch) {
    const char* begin = nullptr;
    const char* end = nullptr;
    if (value.isString() && value.getString(&begin, &end)) return std::string_view(begin, size_t(end - begin));
    scratch = text(value);
    return scratch;
}

double number(const Json::Value& value) {
    if (value.isNumeric() || value.isBool()) return value.asDouble();
    if (value.isString()) return std::strtod(value.asCString(), nullptr);
    return 0;
}

namespace {

// The layout files being read, innermost last (main thread: layouts load there).
std::vector<std::string>& filesBeingRead() {
    static std::vector<std::string> files;
    return files;
}

std::string describe(const Json::Value& value) {
    if (value.isObject()) return "an object";
    if (value.isArray()) return "an array";
    if (value.isString()) {
        const std::string t = value.asString();
        return "\"" + (t.size() > 40 ? t.substr(0, 40) + "..." : t) + "\"";
    }
    return "a value of another kind";
}

// One warning per layout file and key for a member of the wrong kind.
void reportWrongKind(const char* key, const Json::Value& found, const char* expected, const std::string& consequence) {
    static std::set<std::pair<std::string, std::string>> reported;
    const std::string file = filesBeingRead().empty() ? std::string() : filesBeingRead().back();
    if (!reported.emplace(file, key).second) return;
    const std::string where = file.empty() ? std::string("Layout value") : file + ": layout value";
    logLine(formatString("%s \"%s\" is %s where %s belongs; %s", where.c_str(), key, describe(found).c_str(), expected,
                         consequence.c_str()),
            LogLevel::Warning);
}

bool readsWhollyAsNumber(const std::string& text) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

}  // namespace

FileScope::FileScope(const std::string& file) { filesBeingRead().push_back(file); }

FileScope::~FileScope() { filesBeingRead().pop_back(); }

std::string text(const Json::Value& value, const char* key) {
    const Json::Value& found = member(value, key);
    if (found.isObject() || found.isArray()) reportWrongKind(key, found, "a text", "it reads as empty");
    return text(found);
}

std::string_view textView(const Json::Value& value, const char* key, std::string& scratch) {
    const Json::Value& found = member(value, key);
    if (found.isObject() || found.isArray()) reportWrongKind(key, found, "a text", "it reads as empty");
    return textView(found, scratch);
}

double number(const Json::Value& value, const char* key) {
    const Json::Value& found = member(value, key);
    const double read = number(found);
    if (found.isObject() || found.isArray() || (found.isString() && !readsWhollyAsNumber(found.asString())))
        reportWrongKind(key, found, "a number", "it reads as " + formatString("%g", read));
    return read;
}

bool flag(const Json::Value& value, const char* key) {
    const Json::Value& found = member(value, key);
    const bool read = flag(found);
    if (found.isString()) {
        const std::string t = found.asString();
        if (t != "true" && t != "yes" && t != "1" && t != "false" && t != "no" && t != "0")
            reportWrongKind(key, found, "true or false", read ? "it reads as true" : "it reads as false");
    } else if (found.isObject() || found.isArray()) {
        reportWrongKind(key, found, "true or false", "it reads as false");
    }
    return read;
}

bool flag(const Json::Value& value) {
    if (value.isBool()) return value.asBool();
    if (value.isNumeric()) return value.asDouble() != 0;
    if (value.isString()) {
        const std::string t = value.asString();
        return t == "true" || t == "yes" || t == "1";
    }
    return false;
}

bool parse(const std::string& document, Json::Value& root, std::string& problem) {
    Json::CharReaderBuilder builder;  // comments are allowed by default
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    root = Json::Value();
    try {
        return reader->parse(document.data(), document.data() + document.size(), &root, &problem);
    } catch (const std::exception& error) {  // nesting deeper than the reader's limit
        problem = error.what();
        root = Json::Value();
        return false;
    }
}

}  // namespace zl::json
