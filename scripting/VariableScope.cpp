/*
 * Maps scope words and prefixes to scope numbers, finds the node behind a node scope, and writes
 * variables to the store a scope stands for. The two tables and the enum are tied by position:
 * entry i of each table must name the scope numbered i, because the lookups cast the index
 * straight to VariableScope.
 */
#include "scripting/VariableScope.h"

#include "app/Globals.h"
#include "app/SettingsManager.h"
#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/NodeVariables.h"
#include "world/Pattern.h"
#include "world/World.h"

namespace zl {

namespace {

constexpr std::string_view kWords[] = {"global", "world", "pattern", "self", "parent",
                                       "spawner", "target", "disk", "cloud", "inventory"};
// The dot is part of the prefix, so selfish.x is not taken for self, and the reported length
// leaves just the variable's name.
constexpr std::string_view kPrefixes[] = {"global.", "world.", "pattern.", "self.", "parent.",
                                          "spawner.", "target.", "disk.", "cloud.", "inventory."};

}  // namespace

VariableScope VariableScopes::scopeForWord(std::string_view word) {
    for (int i = 0; i < 10; ++i) {
        if (kWords[i] == word) return static_cast<VariableScope>(i);
    }
    return VariableScope::Global;
}

bool VariableScopes::scopeForPrefix(std::string_view reference, VariableScope& scope, size_t& prefixLength) {
    for (int i = 0; i < 10; ++i) {
        // substr shortens the count when the reference is shorter than the prefix, so a short text
        // just compares unequal.
        if (reference.substr(0, kPrefixes[i].size()) == kPrefixes[i]) {
            scope = static_cast<VariableScope>(i);
            prefixLength = kPrefixes[i].size();
            return true;
        }
    }
    return false;
}

Node* VariableScopes::holderOf(VariableScope scope, GameObject* object) {
    if (!object) return nullptr;
    switch (scope) {
        case VariableScope::World: return object->getWorld();
        case VariableScope::Pattern: return object->getPattern();
        case VariableScope::Self: return object;
        case VariableScope::Parent: return object->getParent();
        case VariableScope::Spawner: return object->getSpawner();
        case VariableScope::Target: return object->getTarget();
        default: return nullptr;
    }
}

void VariableScopes::writeVariable(VariableScope scope, const std::string& name, Ref* value, GameObject* object) {
    // For callers that keep no hint between writes: this one starts at 0 and is dropped
    // afterwards.
    size_t hint = 0;
    writeVariable(scope, name, value, object, hint);
}

void VariableScopes::writeVariable(VariableScope scope, const std::string& name, Ref* value, GameObject* object,
                                   size_t& hint) {
    if (!value || name.empty()) return;
    switch (scope) {
        case VariableScope::Global: Globals::sharedInstance()->storeVariableToGlobal(value, name); return;
        // A value that is not a String is dropped without notice.
        case VariableScope::Cloud:
            if (const String* text = dynamic_cast<const String*>(value))
                SettingsManager::sharedSettingsManager()->setStringForKey(name, text->text());
            return;
        case VariableScope::Disk:
        case VariableScope::Inventory: return;
        default:
            // Without an object, or without such a node, the write is silently skipped.
            if (Node* holder = holderOf(scope, object)) NodeVariables::setVariable(*holder, value, name, hint);
            return;
    }
}

}  // namespace zl
