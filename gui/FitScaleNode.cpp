/*
 * Scales and centres each child at the moment it is added, then leaves the rest to Node. The
 * container's content size must therefore be set before its children arrive, since nothing here
 * fits them again later. The error variants pass false to leave out the marker quad, which would
 * otherwise pass through the same fitting.
 */
#include "gui/FitScaleNode.h"

#include "gui/NodeCopy.h"
#include "gui/NodeGeometry.h"

namespace zl {

FitScaleNode* FitScaleNode::create() {
    return createAutoreleased<FitScaleNode>([](FitScaleNode& node) { return node.init(); });
}

bool FitScaleNode::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                             QLBGUILoadLayoutDelegate* delegate) {
    return LayoutItemNode::initWithQLBGUIDescription(item, layout, delegate, true);
}

bool FitScaleNode::initWithErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                  QLBGUILoadLayoutDelegate* delegate) {
    return initNodeAsError(*this, item, layout, delegate, false);
}

bool FitScaleNode::initWithClassErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                       QLBGUILoadLayoutDelegate* delegate) {
    return initNodeAsClassError(*this, item, layout, false);
}

bool FitScaleNode::initWithSizeErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                      QLBGUILoadLayoutDelegate* delegate) {
    return initNodeAsSizeError(*this, false);
}

void FitScaleNode::addChild(Node* child, int zOrder, int tag) {
    // A null child, the container itself or a child that already has a parent is not rescaled or
    // moved; it goes unchanged to Node::addChild, which decides what happens.
    if (child && child != this && !child->getParent()) {
        const Rect box = NodeGeometry::fullBoundingBox(*child);
        const Size& own = getContentSize();
        // A child with no extent cannot be fitted: it keeps its scale.
        if (box.size.width > 0 && box.size.height > 0)
            child->setScale(std::min(own.width / box.size.width, own.height / box.size.height));
        child->setPosition({own.width / 2, own.height / 2});
    }
    Node::addChild(child, zOrder, tag);
}

Ref* FitScaleNode::copy() const {
    auto* node = new FitScaleNode();
    node->init();
    copyPropertiesFromNode(*node, *this);
    return node;
}

}  // namespace zl
