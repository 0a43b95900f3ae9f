#include "gui/LayoutJson.h"

#include <json/reader.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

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
