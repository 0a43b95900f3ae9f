// PatternLayer: one named group of a pattern; its children are the group's objects.
#pragma once

#include <string>

#include "platform/scene/Node.h"

namespace zl {

/// A group layer of a pattern.
class PatternLayer : public Node {
public:
    /// A new autoreleased layer called `name`.
    static PatternLayer* patternLayerWithName(const std::string& name);
    bool initWithName(const std::string& name);
    const std::string& getName() const { return name_; }
    /// The name (for logs and traces).
    const std::string& detailText() const { return name_; }

private:
    std::string name_;
};

}  // namespace zl
