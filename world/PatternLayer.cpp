/*
 * This makes a scene node that carries a name, set only after the base node has initialised, and
 * leaves the handling of children to Node.
 */
#include "world/PatternLayer.h"

namespace zl {

PatternLayer* PatternLayer::patternLayerWithName(const std::string& name) {
    return createAutoreleased<PatternLayer>([&](PatternLayer& layer) { return layer.initWithName(name); });
}

bool PatternLayer::initWithName(const std::string& name) {
    if (!Node::init()) return false;
    name_ = name;
    return true;
}

}  // namespace zl
