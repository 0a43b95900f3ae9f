// QLBColoredQuad: a coloured rectangle of a layout — a two-colour gradient or a solid fill
// from the item's layer effects, or a plain quad tinted by its "adjustment" colour. A filled
// quad covers the window and is centred on the item's position; a plain one takes the item's
// size. The error placeholders of the loader use transparent quads as markers.
#pragma once

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "platform/render/GradientLayer.h"

namespace zl {

/// A gradient or solid coloured quad from a layout item.
class QLBColoredQuad : public GradientLayer, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(QLBColoredQuad)

    /// A window-sized quad from `start` to `end` (top to bottom).
    static QLBColoredQuad* create(const Color4B& start, const Color4B& end);

    /// From the item's "properties": the layer opacity, then a gradient fill, else a solid
    /// fill, else the adjustment colour. Always true.
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;

    /// A new quad (count 1) with the same colours and properties.
    Ref* copy() const override;

    /// Stops a gradient fill keeps at most (more are dropped).
    static constexpr size_t kMaxGradientStops = 10;
};

}  // namespace zl
