// VariableScope: the ten places script variables live, by the numbers the scope words map
// to ("global" 0 ... "inventory" 9), and the node that holds a node-backed scope for an
// acting object. References and conditions name them by prefix ("self.health"); Switch,
// SetVariable and ModifyNumber by word ("self").
#pragma once

#include <string>
#include <string_view>

namespace zl {

class GameObject;
class Node;
class Ref;

/// The variable scopes, in the order of their words.
enum class VariableScope : int {
    Global = 0,
    World = 1,
    Pattern = 2,
    Self = 3,
    Parent = 4,
    Spawner = 5,
    Target = 6,
    Disk = 7,
    Cloud = 8,
    Inventory = 9,
};

/// Scope words, prefixes and holders.
class VariableScopes {
public:
    /// The scope of a word; any word not in the table (the empty one included) is global.
    static VariableScope scopeForWord(std::string_view word);
    /// The scope whose prefix ("global." ...) `reference` begins with, tested in scope order;
    /// false when it has none.
    static bool scopeForPrefix(std::string_view reference, VariableScope& scope, size_t& prefixLength);
    /// The node that holds `scope`'s variables for `object` (world, pattern, the object, its
    /// parent, spawner or target), or null: for other scopes, or when there is no such node.
    static Node* holderOf(VariableScope scope, GameObject* object);
    /// Whether the scope's values are node variables.
    static bool isNodeScope(VariableScope scope) { return scope >= VariableScope::World && scope <= VariableScope::Target; }
    /// Writes `value` under `name` in `scope` for `object`: global (Globals), the node scopes
    /// (when the holder exists), cloud (the value's text, when it is a text). The disk and
    /// inventory scopes take no writes. A null value or an empty name writes nothing.
    static void writeVariable(VariableScope scope, const std::string& name, Ref* value, GameObject* object);
    /// The same, with a position hint for node variables (NodeVariables::setVariable).
    static void writeVariable(VariableScope scope, const std::string& name, Ref* value, GameObject* object,
                              size_t& hint);
};

}  // namespace zl
