/*
 * Looks up one member and turns it into a plain C++ value, falling back to an empty one instead of
 * failing. The typed reads all go through value() and take null as absent, so an explicit null in
 * a file is not logged.
 */
#include "goods/JsonFields.h"

#include "platform/base/Log.h"

namespace zl {

namespace {
// One static null outlives the call, so value() can return a reference even without a member.
const Json::Value& nullValue() {
    static const Json::Value null;
    return null;
}
}  // namespace

const Json::Value& JsonFields::value(const char* key) const {
    // JsonCpp's find() does not accept arrays or plain values, so those stop here.
    if (!object_.isObject()) return nullValue();
    const Json::Value* found = object_.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : nullValue();
}

void JsonFields::complain(const char* key, const char* expected) const {
    log("Catalog %s: \"%s\" is not %s; read as empty", where_.c_str(), key, expected);
}

std::string JsonFields::string(const char* key) const {
    const Json::Value& v = value(key);
    if (v.isNull()) return {};
    if (!v.isString()) {
        complain(key, "a string");
        return {};
    }
    return v.asString();
}

int JsonFields::integer(const char* key) const {
    const Json::Value& v = value(key);
    if (v.isNull()) return 0;
    if (!v.isNumeric() || v.isBool()) {
        complain(key, "a number");
        return 0;
    }
    if (v.isInt()) return v.asInt();
    // A fraction or a value outside int: keep the whole part, clamped.
    const double d = v.asDouble();
    // Clamping comes before the cast because converting a double outside int's range is undefined:
    // 3e9 gives 2147483647, while 2.9 gives 2.
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(d);
}

bool JsonFields::boolean(const char* key) const {
    const Json::Value& v = value(key);
    if (v.isNull()) return false;
    if (!v.isBool()) {
        complain(key, "true or false");
        return false;
    }
    return v.asBool();
}

}  // namespace zl
