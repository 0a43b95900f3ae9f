// QLBGUILayout: a loaded screen layout — a node whose children are the nodes of the layout
// file's items, with a record of every item by name.
//
// Loading (QLBGUILayout.cpp):
//   processDescription  name, content size (the delegate's import size, else the design size:
//                       the file's "export-rect" halved), the layout's own frame atlas
//                       "<name>.plist" when there is one, then the items of "dump"
//   processItems        creates each item through the class factory, last element first (so
//                       the first is drawn on top), initialises, sizes and positions it, records
//                       it, reports it to the delegate and adds it to its parent
// Snapping rules (positionTypeHorizontal / positionTypeVertical) place items against the
// parent's size: the right or top edge, a fraction of the parent, or stretched between both
// edges; see positionWithDescription.
// Copying (QLBGUILayoutCopy.cpp): copyWithDelegate clones a loaded layout, item by item, and
// announces every copied item to the delegate as loading does.
// Teardown: a layout that brought its own atlas removes its frames, and every layout asks the
// texture store to drop the textures nothing uses any more.
// Main thread only; the delegate is used only inside the call that loads or copies.
#pragma once

#include <string>

#include "gui/LayoutItemNode.h"
#include "gui/LayoutJson.h"
#include "gui/ObjFromName.h"
#include "gui/QLBGUILoadLayoutDelegate.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/scene/Node.h"

namespace zl {

class QLBGUIItem;

/// A layout: a node tree built from a layout file.
class QLBGUILayout : public Node, public QLBGUILoadLayoutDelegate, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(QLBGUILayout)

    // Snapping rule values.
    static constexpr char kSnapToRight[] = "QLBGUIPositionTypeSnapToRight";
    static constexpr char kSnapToTop[] = "QLBGUIPositionTypeSnapToTop";
    static constexpr char kRelative[] = "QLBGUIPositionTypeRelative";
    static constexpr char kSnapToLeftRight[] = "QLBGUIPositionTypeSnapToLeftRight";
    static constexpr char kSnapToTopBottom[] = "QLBGUIPositionTypeSnapToTopBottom";

    /// A new, initialised, empty, autoreleased layout.
    static QLBGUILayout* create();
    ~QLBGUILayout() override;

    // --- Records --------------------------------------------------------------------------------
    /// Item name → QLBGUIItem (null until a description was processed).
    virtual Dictionary* getItems() const { return items_.get(); }
    virtual void setItems(Dictionary* items) { items_ = items; }
    virtual const std::string& getLayoutName() const { return layoutName_; }
    virtual void setLayoutName(const std::string& name) { layoutName_ = name; }
    /// Fills `target` (created and initialised, empty) with copies of this layout's items,
    /// announcing each to `delegate` (may be null) as loading does. Returns `target`.
    virtual QLBGUILayout* copyWithDelegate(QLBGUILayout* target, QLBGUILoadLayoutDelegate* delegate) const;

    /// The design size: "export-rect" halved (points).
    const Size& getDesignSize() const { return designSize_; }
    void setDesignSize(const Size& size) { designSize_ = size; }
    /// The full path of the frame atlas loaded for this layout ("" for none).
    const std::string& getAtlasPath() const { return atlasPath_; }
    /// The option pairs of a nested layout's item ("misc"); null for a top-level layout.
    Dictionary* getOptions() const { return options_.get(); }
    /// The record of the item called `name`, or null.
    QLBGUIItem* itemNamed(const std::string& name) const;
    /// The node of the item called `name`, or null.
    Node* nodeNamed(const std::string& name) const;

    // --- Loading --------------------------------------------------------------------------------
    /// Loads `fileName` (through the delegate's path) into this layout, announcing the start
    /// and the end to the delegate. The file's exporter version is not checked. Returns this.
    QLBGUILayout* initWithFile(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate);
    /// Initialises this layout from a parsed layout file. Returns this.
    QLBGUILayout* initWithLayoutDescription(const LayoutValue& root, QLBGUILoadLayoutDelegate* delegate);
    /// A nested layout item: loads the file named by the item's "id" (or "name") with ".json"
    /// at the size the item gives it in `parent`.
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* parent,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;
    /// The first half of loading: name, size, own atlas, then the items of "dump".
    void processDescription(const LayoutValue& root, QLBGUILoadLayoutDelegate* delegate);
    /// Creates the items of `items` (a "dump" or "children" array) below `parent`.
    void processItems(const LayoutValue& items, Node* parent, QLBGUILoadLayoutDelegate* delegate);

    // --- Geometry -------------------------------------------------------------------------------
    /// The item's size ("rect" halved), stretched by the snapping rules against `reference`.
    Size sizeWithDescription(const LayoutValue& item, const Size& reference) const;
    /// The item's centre ("position" halved) after the snapping rules against `reference`.
    Vec2 positionWithDescription(const LayoutValue& item, const Size& reference) const;
    /// Gives `node` the item's size when it has none yet, its position, and anchor (0.5, 0.5).
    void sizeAndPositionNode(Node* node, const LayoutValue& item, const Size& reference) const;
    /// Reports `record` to the delegate's QLBGUILayoutNamed (the class name is not passed on).
    void callCreatedCallbackWithDelegate(QLBGUILoadLayoutDelegate* delegate, const char* className,
                                         QLBGUIItem* record) const;

    // --- Copying --------------------------------------------------------------------------------
    /// A new layout (count 1) with this one's properties and copies of its items.
    Ref* copy() const override;
    /// Copies every item record into `target`: those found among the children by walking the
    /// tree, then the rest.
    void copyItemsToLayout(QLBGUILayout* target, QLBGUILoadLayoutDelegate* delegate) const;
    /// Copies the items among the children of `source` into `target`, depth first.
    void copyChildrenRecursivelyFromNode(Node* source, Node* target, Array* pending,
                                         QLBGUILoadLayoutDelegate* delegate, Dictionary* targetItems) const;

    void onEnter() override;
    void onExit() override;

    /// The class name an item's class selects, with the three aliases of layout files applied
    /// (the engine sprite → "QLBSprite", the plain node → "QLBNode", "QLBNumericLabel" →
    /// "QLBTTFLabel").
    static std::string widgetClassName(const std::string& className);
    /// Reads and parses a layout file at `fullPath`; one log line names the file when it does
    /// not read or parse (whatever was read is used).
    static LayoutDocument readLayoutFile(const std::string& fullPath);

    /// Marks a layout file as being loaded while it lives: a nested layout that names a file
    /// still being loaded would nest itself without end, and is left empty with one log line.
    class LoadingFile {
    public:
        explicit LoadingFile(const std::string& fullPath);
        ~LoadingFile();
        LoadingFile(const LoadingFile&) = delete;
        LoadingFile& operator=(const LoadingFile&) = delete;

    private:
        json::FileScope valuesOf_;  // a value of the wrong kind names the file
    };

protected:
    /// A new, uninitialised layout of this one's kind (count 1), for copy().
    virtual QLBGUILayout* newLayoutOfSameKind() const { return new QLBGUILayout(); }
    /// Removes this layout's atlas frames (if it loaded one) and forgets the path.
    void removeOwnAtlas();

private:
    /// The snapping a "positionTypeHorizontal" / "positionTypeVertical" names: none, to the
    /// near edge (right / top), relative, to both edges.
    enum class Snap { None, Near, Relative, Both };
    /// What the geometry rules read of an item: "rect" halved, "position" as written, snapping.
    struct Geometry {
        Size size;
        Vec2 point;
        Snap horizontal{}, vertical{};
    };
    static Geometry readGeometry(const LayoutValue& item);
    /// The item's geometry; while this layout loads, the last item's is kept, since a widget
    /// and the loader ask for the same item's several times (the description does not change
    /// while it loads, so its address names it).
    Geometry geometryOf(const LayoutValue& item) const;
    Size stretchedSize(const Geometry& geometry, const Size& reference) const;
    Vec2 snappedPosition(const Geometry& geometry, const Size& reference) const;
    struct PendingItems;
    void copyChildren(Node* source, Node* target, PendingItems& pending, QLBGUILoadLayoutDelegate* delegate,
                      Dictionary* targetItems) const;

    RefPtr<Dictionary> items_;
    std::string layoutName_;
    Size designSize_;
    std::string atlasPath_;
    RefPtr<Dictionary> options_;
    int loadingDepth_ = 0;                          // processDescription calls under way
    mutable const LayoutValue* geometryItem_ = nullptr;  // whose geometry geometry_ holds
    mutable Geometry geometry_;
};

}  // namespace zl
