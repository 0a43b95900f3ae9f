/*
 * Creates and copies plain container nodes, and clears out unused textures when one is destroyed.
 */
#include "gui/QLBNode.h"

#include "gui/NodeCopy.h"
#include "platform/media/TextureStore.h"

namespace zl {

QLBNode* QLBNode::create() {
    return createAutoreleased<QLBNode>([](QLBNode& node) { return node.init(); });
}

QLBNode::~QLBNode() {
    // Children go first so that textures only they were using are free when the store is swept on
    // the next line.
    removeAllChildrenWithCleanup(true);
    TextureStore::shared().removeUnusedTextures();
}

Ref* QLBNode::copy() const {
    auto* node = new QLBNode();
    node->init();
    copyPropertiesFromNode(*node, *this);
    return node;
}

}  // namespace zl
