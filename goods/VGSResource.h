// VGSResource: what every catalog object shares, its resource id. Each kind fills itself from
// its JSON object in Init, reading its own keys and then calling the base.
#pragma once

#include <string>

#include <json/value.h>  // Json::Value: the object a catalog element is read from

#include "platform/base/Ref.h"

namespace zl {

/// Base of the catalog's currencies, deliverables, categories and products.
class VGSResource : public Ref {
public:
    /// Fills the object from its JSON object; `where` names the file and element for log
    /// lines. Returns false when the value is not an object at all.
    virtual bool Init(const Json::Value& json, const std::string& where);

    /// The resource id ("id").
    const std::string& getResourceId() const { return resourceId_; }

private:
    std::string resourceId_;
};

}  // namespace zl
