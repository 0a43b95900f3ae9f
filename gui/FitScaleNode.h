// FitScaleNode: a container that shows each child uniformly scaled to fit inside itself and
// centred, whatever position the child's item gave it. A child is measured with everything
// below it (its full bounding box) when it is added.
#pragma once

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "platform/scene/Node.h"

namespace zl {

/// A container that fits its children.
class FitScaleNode : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(FitScaleNode)

    static FitScaleNode* create();

    /// The item's size and position, any class accepted; its "children" are fitted in.
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;
    // Placeholders without the marker quad (it would be fitted like a child).
    bool initWithErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                        QLBGUILoadLayoutDelegate* delegate) override;
    bool initWithClassErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                             QLBGUILoadLayoutDelegate* delegate) override;
    bool initWithSizeErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                            QLBGUILoadLayoutDelegate* delegate) override;

    /// Scales `child` by the smaller of (own width / its width) and (own height / its height)
    /// of its full bounding box, centres it, then adds it.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

    /// A new container (count 1) with the same properties, without children.
    Ref* copy() const override;
};

}  // namespace zl
