// VGSCurrency: a currency the wallet holds (coins, gems, collectable eggs), from "currency.json".
#pragma once

#include "goods/VGSResource.h"

namespace zl {

/// One currency of the catalog.
class VGSCurrency : public VGSResource {
public:
    /// A new autoreleased currency read from `json`, or null when it is not an object.
    static VGSCurrency* create(const Json::Value& json, const std::string& where);

    bool Init(const Json::Value& json, const std::string& where) override;

    /// The key of this currency in the wallet.
    const std::string& getIdentifier() const { return identifier_; }
    /// The display name, used in formatted prices ("250 Coin").
    const std::string& getName() const { return name_; }
    const std::string& getIconUrl() const { return iconUrl_; }
    bool isUsedForOffer() const { return usedForOffer_; }

private:
    std::string identifier_;
    std::string name_;
    std::string iconUrl_;
    bool usedForOffer_ = false;
};

}  // namespace zl
