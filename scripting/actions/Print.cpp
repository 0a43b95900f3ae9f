/*
 * Stores a message and a variable list from the definition so that the getters can hand them back;
 * neither class overrides update.
 */
#include "scripting/actions/Print.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/NodeVariables.h"

namespace zl::actions {

bool Print::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) message_ = definition->valueForKey("message")->text();
    return true;
}

bool PrintVariables::initWithDef(Dictionary* definition, GameObjectDef* def) {
    Print::initWithDef(definition, def);
    // Kept as a plain Ref without checking its type, so a reader of getVariables must cast it.
    if (definition) variables_ = definition->objectForKey("variables");
    return true;
}

Ref* PrintVariables::getVariable(const std::string& name, const Node& node) const {
    return NodeVariables::variableForKey(node, name);
}

}  // namespace zl::actions
