/*
 * Reads the id common to catalog objects and refuses a JSON value that is not an object, logging
 * where it stood.
 */
#include "goods/VGSResource.h"

#include "goods/JsonFields.h"
#include "platform/base/Log.h"

namespace zl {

bool VGSResource::Init(const Json::Value& json, const std::string& where) {
    if (!json.isObject()) {
        log("Catalog %s: not an object; skipped", where.c_str());
        return false;
    }
    resourceId_ = JsonFields(json, where).string("id");
    return true;
}

}  // namespace zl
