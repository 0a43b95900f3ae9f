/*
 * Builds a category from one JSON object, reading its own fields before the base reads the id.
 */
#include "goods/VGSSkuCategory.h"

#include "goods/JsonFields.h"
#include "platform/base/RefPtr.h"

namespace zl {

VGSSkuCategory* VGSSkuCategory::create(const Json::Value& json, const std::string& where) {
    return createAutoreleased<VGSSkuCategory>([&](VGSSkuCategory& c) { return c.Init(json, where); });
}

bool VGSSkuCategory::Init(const Json::Value& json, const std::string& where) {
    // The base logs and refuses a value that is not an object, so no field is read from it.
    if (!json.isObject()) return VGSResource::Init(json, where);
    const JsonFields f(json, where);
    name_ = f.string("name");
    position_ = f.integer("position");
    return VGSResource::Init(json, where);
}

}  // namespace zl
