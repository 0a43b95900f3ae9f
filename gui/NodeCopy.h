// Node copying: the properties every node kind shares, and a node's children by their own
// copy operations. Widget kinds build their copy on these (a new node of their kind, then
// copyPropertiesFromNode, then what only they hold); a loaded layout is cloned with them.
#pragma once

namespace zl {

class Node;

/// Copies from `source` to `target`, in this order: skew x and y, rotation, scale x and y,
/// position, content size, anchor point, the ignore-anchor-point flag, visibility, tag and
/// z-order. Children, running actions, parent and user object stay as they are.
void copyPropertiesFromNode(Node& target, const Node& source);

/// Adds a copy of each child of `source` (the child's own copy operation, see copyNode) to
/// `target`, in child order, each with the z-order and tag it had. Children whose kind
/// cannot be copied are left out.
void copyChildrenFromNode(Node& target, const Node& source);

/// A new node equal to `source` without its children, owned by the caller (count 1, not
/// autoreleased): the kind's own copy() when it has one; for a plain Node, a new Node with
/// the copied properties; null for a kind that cannot be copied.
Node* copyNode(const Node& source);

}  // namespace zl
