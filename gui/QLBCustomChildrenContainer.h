// QLBCustomChildrenContainer: for items whose item children do not hang directly below the
// item's node (a button keeps them under its visual node). Layout copying asks it where the
// children are and for a copy without them.
#pragma once

namespace zl {

class Node;
class Ref;

/// An item whose children live in a node of its own choosing.
class QLBCustomChildrenContainer {
public:
    virtual ~QLBCustomChildrenContainer() = default;
    /// The node that holds the item's children (none by default).
    virtual Node* customChildrenContainer() const { return nullptr; }
    /// A new autoreleased copy without the item children (none by default).
    virtual Ref* shallowCopy() const { return nullptr; }
};

}  // namespace zl
