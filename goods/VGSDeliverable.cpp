/*
 * Fills a deliverable from one JSON object and leaves the final result to VGSResource::Init.
 */
#include "goods/VGSDeliverable.h"

#include "goods/JsonFields.h"
#include "platform/base/RefPtr.h"

namespace zl {

VGSDeliverable* VGSDeliverable::create(const Json::Value& json, const std::string& where) {
    return createAutoreleased<VGSDeliverable>([&](VGSDeliverable& d) { return d.Init(json, where); });
}

bool VGSDeliverable::Init(const Json::Value& json, const std::string& where) {
    if (!json.isObject()) return VGSResource::Init(json, where);
    const JsonFields f(json, where);
    identifier_ = f.string("identifier");
    // An empty value here makes isCurrency false, so products then name the deliverable by its own
    // identifier.
    currencyIdentifier_ = f.string("currency_identifier");
    payloadUrl_ = f.string("payload_url");
    unique_ = f.boolean("unique");
    return VGSResource::Init(json, where);
}

}  // namespace zl
