/*
 * Resolves a script's variable reference to its value at the moment of the call, keeping nothing
 * between calls. Quoted and unprefixed texts are literals; a scope prefix picks the store to read.
 * Global, disk and cloud are read without an object, while node scopes go through the node that
 * VariableScopes::holderOf finds.
 */
#include "scripting/QLBVariables.h"

#include "app/Globals.h"
#include "app/SettingsManager.h"
#include "platform/base/String.h"
#include "platform/io/KeyValueStore.h"
#include "world/TextOperations.h"
#include "scripting/VariableScope.h"
#include "world/GameObjectAction.h"
#include "world/NodeVariables.h"

namespace zl {

Ref* QLBVariables::getValueOfVariable(std::string_view reference, GameObjectAction* action) {
    const std::string r = TextOperations::deleteWhiteSpaceAndNewlineCharacter(reference);
    // A lone quote mark is both first and last character; the length test below makes it an empty
    // text.
    if (!r.empty() && r.front() == '"' && r.back() == '"')
        return String::create(r.size() >= 2 ? r.substr(1, r.size() - 2) : std::string());

    VariableScope scope;
    size_t prefixLength = 0;
    if (!VariableScopes::scopeForPrefix(r, scope, prefixLength)) return String::create(r);

    // The last "."-separated part names the variable: self.a.b reads b.
    const std::vector<std::string> parts = TextOperations::separatedByString(r, ".");
    const std::string name = parts.empty() ? std::string() : parts.back();
    GameObject* object = action ? action->getGameObject() : nullptr;
    switch (scope) {
        case VariableScope::Global: return Globals::sharedInstance()->getValueOfVariable(name);
        case VariableScope::Disk: return String::create(KeyValueStore::shared().getStringForKey(name));
        case VariableScope::Cloud: return String::create(SettingsManager::sharedSettingsManager()->getStringForKey(name));
        case VariableScope::Inventory: return nullptr;
        // The six node scopes share this path; a null action or a missing node gives null.
        default: {
            const Node* holder = VariableScopes::holderOf(scope, object);
            return holder ? NodeVariables::variableForKey(*holder, name) : nullptr;
        }
    }
}

}  // namespace zl
