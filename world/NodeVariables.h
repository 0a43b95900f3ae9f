// NodeVariables: the named values a node carries for scripts (the "self.", "parent.",
// "pattern." and "world." scopes). They live in a Dictionary in the node's user-object slot,
// created on the first write. Values are texts in practice; numbers are written with "%d"
// or "%f" and converted where they are read.
#pragma once

#include <cstddef>
#include <string>

namespace zl {

class Dictionary;
class Node;
class Ref;

/// Variable access on any node.
class NodeVariables {
public:
    /// The value under `name`, or null when the node has no variables or no such name.
    static Ref* variableForKey(const Node& node, const std::string& name);
    /// The same with a position hint (Dictionary::objectForKey), for an action that reads one
    /// name of many alike objects every frame.
    static Ref* variableForKey(const Node& node, const std::string& name, size_t& hint);
    /// Stores `value` (retained) under `name`, creating the node's variables first. A null
    /// value changes nothing (the empty dictionary is still created).
    static void setVariable(Node& node, Ref* value, const std::string& name);
    static void setVariable(Node& node, Ref* value, const std::string& name, size_t& hint);
    /// Stores a new String holding `text` under `name`.
    static void setVariableText(Node& node, const std::string& text, const std::string& name);
    /// atoi of the value's text; 0 when absent or not a text.
    static int intForKey(const Node& node, const std::string& name);
    /// strtod of the value's text, narrowed to float; 0 when absent or not a text.
    static float floatForKey(const Node& node, const std::string& name);
    /// The node's variables, or null before the first write.
    static Dictionary* variables(const Node& node);
};

}  // namespace zl
