// QLBSprite: a picture of a layout, named by the item's "id" (or "name") with ".png": an atlas
// frame when one has that name, else the file at the delegate's path. It is fitted into the
// item's rectangle keeping its proportions. QLBRenderedShape is the same for shapes the
// export tool rendered to pictures.
#pragma once

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "platform/scene/SpriteNode.h"

namespace zl {

/// A picture from a layout item.
class QLBSprite : public SpriteNode, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(QLBSprite)

    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;
    /// A new sprite (count 1) showing the same picture with the same properties.
    Ref* copy() const override;

    /// Makes `target` show what `source` shows: picture, mirroring, blend, colour, opacity.
    static void copySpriteLooks(SpriteNode& target, const SpriteNode& source);
};

/// A rendered shape from a layout item (initialised like QLBSprite).
class QLBRenderedShape : public SpriteNode, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(QLBRenderedShape)

    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;
    Ref* copy() const override;
};

}  // namespace zl
