// QLBNode: the plain container of layouts. It takes its item's size and position and loads
// the item's "children" into itself; its teardown drops the textures nothing uses any more.
#pragma once

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "platform/scene/Node.h"

namespace zl {

/// A container node from a layout item.
class QLBNode : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(QLBNode)

    static QLBNode* create();
    ~QLBNode() override;

    /// A new container (count 1) with the same properties, without children.
    Ref* copy() const override;
};

}  // namespace zl
