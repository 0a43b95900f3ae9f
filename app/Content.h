// Content: builds the paths of files inside the payload directory of a content kind.
#pragma once

#include <string>

#include "app/SkuType.h"

namespace zl {

class String;

/// The content-path service (stateless singleton).
class Content {
public:
    static Content* sharedInstance();

    /// "dlc/payloads/com.fernwick.zorblift2.<payload directory>/<name>" as a new autoreleased
    /// String, or null when `kind` has no payload directory.
    String* getSpecifiledContentPath(SkuType kind, const std::string& name) const;

private:
    Content() = default;
};

}  // namespace zl
