/*
 * Duplicates nodes in two layers: copyNode makes one new node, and copyChildrenFromNode calls it
 * for each direct child and hands the results to the target. Neither walks deeper by itself, so a
 * plain child arrives without its own children.
 */
#include "gui/NodeCopy.h"

#include <typeinfo>

#include "platform/scene/Node.h"

namespace zl {

void copyPropertiesFromNode(Node& target, const Node& source) {
    target.setSkewX(source.getSkewX());
    target.setSkewY(source.getSkewY());
    target.setRotation(source.getRotation());
    target.setScaleX(source.getScaleX());
    target.setScaleY(source.getScaleY());
    target.setPosition(source.getPosition());
    target.setContentSize(source.getContentSize());
    target.setAnchorPoint(source.getAnchorPoint());
    target.ignoreAnchorPointForPosition(source.isIgnoreAnchorPointForPosition());
    target.setVisible(source.isVisible());
    target.setTag(source.getTag());
    target.setZOrder(source.getZOrder());
}

Node* copyNode(const Node& source) {
    if (Ref* copy = source.copy()) {
        if (Node* node = dynamic_cast<Node*>(copy)) return node;
        // The copy came with a reference that the caller would have owned, so a result that is no
        // Node is released here or it would leak.
        copy->release();
        return nullptr;
    }
    // The engine's Node has no copy of its own: a plain node is copied property by property.
    if (typeid(source) != typeid(Node)) return nullptr;
    // Only an exact Node gets here; a subclass would lose its own state in such a copy.
    Node* node = new Node();
    node->init();
    copyPropertiesFromNode(*node, source);
    return node;
}

void copyChildrenFromNode(Node& target, const Node& source) {
    for (const RefPtr<Node>& child : source.getChildren()) {
        Node* copy = copyNode(*child);
        if (!copy) continue;
        target.addChild(copy, child->getZOrder(), child->getTag());
        copy->release();  // the target holds it now
    }
}

}  // namespace zl
