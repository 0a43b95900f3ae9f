/*
 * Fills a currency from one JSON object, then passes the same JSON to VGSResource::Init, whose
 * result is returned.
 */
#include "goods/VGSCurrency.h"

#include "goods/JsonFields.h"
#include "platform/base/RefPtr.h"

namespace zl {

VGSCurrency* VGSCurrency::create(const Json::Value& json, const std::string& where) {
    return createAutoreleased<VGSCurrency>([&](VGSCurrency& c) { return c.Init(json, where); });
}

bool VGSCurrency::Init(const Json::Value& json, const std::string& where) {
    // Without an object no field is read, so the members keep their defaults.
    if (!json.isObject()) return VGSResource::Init(json, where);
    const JsonFields f(json, where);
    identifier_ = f.string("identifier");
    name_ = f.string("name");
    iconUrl_ = f.string("icon_url");
    usedForOffer_ = f.boolean("used_for_offer");
    return VGSResource::Init(json, where);
}

}  // namespace zl
