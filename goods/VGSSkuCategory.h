// VGSSkuCategory: a named group of products ("Characters", "Boosts"), from "category.json".
#pragma once

#include "goods/VGSResource.h"

namespace zl {

/// One product category of the catalog.
class VGSSkuCategory : public VGSResource {
public:
    /// A new autoreleased category read from `json`, or null when it is not an object.
    static VGSSkuCategory* create(const Json::Value& json, const std::string& where);

    bool Init(const Json::Value& json, const std::string& where) override;

    const std::string& getName() const { return name_; }
    int getPosition() const { return position_; }

private:
    std::string name_;
    int position_ = 0;
};

}  // namespace zl
