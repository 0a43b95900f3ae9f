// VGSDeliverable: what a product gives, from "deliverable.json": an item the inventory counts,
// or an amount of a currency when it names one.
#pragma once

#include "goods/VGSResource.h"

namespace zl {

/// One deliverable of the catalog.
class VGSDeliverable : public VGSResource {
public:
    /// A new autoreleased deliverable read from `json`, or null when it is not an object.
    static VGSDeliverable* create(const Json::Value& json, const std::string& where);

    bool Init(const Json::Value& json, const std::string& where) override;

    /// The item identifier the inventory counts.
    const std::string& getIdentifier() const { return identifier_; }
    /// Non-empty when the deliverable is an amount of this currency rather than an item.
    const std::string& getCurrencyIdentifier() const { return currencyIdentifier_; }
    bool isCurrency() const { return !currencyIdentifier_.empty(); }
    const std::string& getPayloadUrl() const { return payloadUrl_; }
    /// The inventory holds at most one of a unique item.
    bool isUnique() const { return unique_; }

private:
    std::string identifier_;
    std::string currencyIdentifier_;
    std::string payloadUrl_;
    bool unique_ = false;
};

}  // namespace zl
