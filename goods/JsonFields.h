// JsonFields: typed reads of one catalog object's members. A missing member reads as "", 0 or
// false; a member of the wrong kind reads the same way and writes one log line naming where
// it was found ("sku.json, element 3") and the key, so a broken file shows itself once.
#pragma once

#include <string>

#include <json/value.h>  // Json::Value: the parsed catalog element

namespace zl {

/// Reads the members of one JSON object with the catalog's typing rules.
class JsonFields {
public:
    /// `where` names the file and element for log lines.
    JsonFields(const Json::Value& object, std::string where) : object_(object), where_(std::move(where)) {}

    std::string string(const char* key) const;
    int integer(const char* key) const;
    bool boolean(const char* key) const;
    /// The member as it is (null when absent).
    const Json::Value& value(const char* key) const;

private:
    void complain(const char* key, const char* expected) const;

    const Json::Value& object_;
    std::string where_;
};

}  // namespace zl
