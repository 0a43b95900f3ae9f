// LayoutItemNode: what every node kind that can stand in a layout adds to Node — its
// initialisation from an item description, and the placeholders that stand in for an item
// that cannot be built, so that the rest of the layout still loads.
//
// Node kinds mix this in and override initWithQLBGUIDescription (and, where they want other
// placeholders, the error variants). The generic forms are also available as static
// operations on any Node, for node kinds that do not mix it in.
//
// Placeholders carry a fully transparent coloured quad as a marker of what went wrong:
//   size error   (0, 1, 0, 0)  the item's size came out (0, 0): the node becomes 32 × 32
//   class error  (0, 0, 1, 0)  a generic item whose class is not the plain node's
//   error        (1, 0, 0, 0)  a widget whose own description is unusable
// They answer true, so the item is still sized, positioned, recorded and reported.
#pragma once

#include "gui/LayoutValue.h"
#include "platform/base/Geometry.h"

namespace zl {

class Node;
class QLBGUILayout;
class QLBGUILoadLayoutDelegate;
class SpriteFrame;
class SpriteNode;
class Texture;

/// Layout initialisation of a node kind.
class LayoutItemNode {
public:
    /// The class name layout files give the engine's plain node; the generic initialisation
    /// with the class check accepts only this one.
    static constexpr char kPlainNodeClass[] = "Node";
    /// The class name layout files give the engine's sprite.
    static constexpr char kSpriteClass[] = "SpriteNode";
    /// The size (points) of a size-error placeholder.
    static constexpr float kPlaceholderSide = 32;

    virtual ~LayoutItemNode() = default;

    /// Initialises the node from `item` of `layout` (the layout being loaded; its design and
    /// content sizes are the reference sizes). `delegate` may be null. Default: the generic
    /// initialisation with the class check.
    virtual bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                           QLBGUILoadLayoutDelegate* delegate);
    /// The generic initialisation; with `anyClass` the item's class is not checked.
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout, QLBGUILoadLayoutDelegate* delegate,
                                   bool anyClass);
    /// Placeholder for an unusable description (falls back to the size error for a (0, 0) item).
    virtual bool initWithErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                QLBGUILoadLayoutDelegate* delegate);
    /// Placeholder for a generic item of another class.
    virtual bool initWithClassErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                     QLBGUILoadLayoutDelegate* delegate);
    /// Placeholder for an item whose size is (0, 0).
    virtual bool initWithSizeErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                    QLBGUILoadLayoutDelegate* delegate);

    // --- The same on any node -------------------------------------------------------------------
    /// Calls the node's own initialisation when it mixes this in, else the generic one.
    static bool initNode(Node& node, const LayoutValue& item, QLBGUILayout* layout, QLBGUILoadLayoutDelegate* delegate);
    /// The generic initialisation of `node`: size from the item against the layout's content
    /// size (a placeholder when that is (0, 0) or, without `anyClass`, when the class is not
    /// the plain node's); then sized and positioned against the design size, and its
    /// "children" loaded into it.
    static bool initNodeGeneric(Node& node, const LayoutValue& item, QLBGUILayout* layout,
                                QLBGUILoadLayoutDelegate* delegate, bool anyClass);
    /// The placeholders on any node; `withMarker` false leaves the marker quad out.
    static bool initNodeAsError(Node& node, const LayoutValue& item, QLBGUILayout* layout,
                                QLBGUILoadLayoutDelegate* delegate, bool withMarker = true);
    static bool initNodeAsClassError(Node& node, const LayoutValue& item, QLBGUILayout* layout, bool withMarker = true);
    static bool initNodeAsSizeError(Node& node, bool withMarker = true);

    /// The engine sprite's item initialisation: the picture named by "id" (or "name") with
    /// ".png", as an atlas frame or else the file at the delegate's path, fitted
    /// proportionally into the item's rectangle. Always true; size and position come later.
    static bool initSpriteWithQLBGUIDescription(SpriteNode& sprite, const LayoutValue& item, QLBGUILayout* layout,
                                                QLBGUILoadLayoutDelegate* delegate);
    /// The picture file name of an image item: "id" (or "name" when empty) with ".png".
    static std::string imageFileName(const LayoutValue& item);
    /// The atlas frame of an image item's picture, or null.
    static SpriteFrame* itemFrame(const LayoutValue& item);
    /// The picture file of an image item at the delegate's path, read through the texture store;
    /// null, with one log line naming the layout and the item, when it cannot be found or read.
    static Texture* itemTexture(const LayoutValue& item, QLBGUILayout* layout, QLBGUILoadLayoutDelegate* delegate);

private:
    Node* selfNode();
};

}  // namespace zl
