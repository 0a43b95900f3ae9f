// QLBGUILayout: loading a layout description into a node tree, the snapping rules, nested
// layouts and teardown. Copying is in QLBGUILayoutCopy.cpp.
#include "gui/QLBGUILayout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gui/LayoutJson.h"
#include "gui/QLBGUIItem.h"
#include "gui/QLBGUI_Shared.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/SafeFile.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"

namespace zl {

namespace {

// Rounds to the nearest whole point, halves away from zero.
float roundPoint(float value) { return std::round(value); }

// The layout files being loaded, outermost first (full paths). A nested layout naming a file
// already in it would nest itself without end.
std::vector<std::string>& loadingChain() {
    // One chain shared by all layouts, because a nested layout is a separate object and must still
    // see the files its ancestors are loading.
    static std::vector<std::string> chain;
    return chain;
}

// "a.json -> b.json -> a.json": the chain from the first appearance of `path`, then `path`.
std::string describeLoop(const std::string& path) {
    const auto& chain = loadingChain();
    std::string text;
    for (auto it = std::find(chain.begin(), chain.end(), path); it != chain.end(); ++it)
        text += path::lastComponent(*it) + " -> ";
    return text + path::lastComponent(path);
}

}  // namespace

QLBGUILayout* QLBGUILayout::create() {
    return createAutoreleased<QLBGUILayout>([](QLBGUILayout& layout) {
        if (!layout.init()) return false;
        layout.items_ = RefPtr<Dictionary>::adopt(new Dictionary());
        return true;
    });
}

QLBGUILayout::~QLBGUILayout() {
    // Records first, so that the item nodes can go with the children below.
    items_ = nullptr;
    options_ = nullptr;
    removeOwnAtlas();
    removeAllChildrenWithCleanup(true);
    // Swept last: until the atlas frames and the child nodes are gone, they may still hold the
    // textures that this call is meant to drop.
    TextureStore::shared().removeUnusedTextures();
}

void QLBGUILayout::removeOwnAtlas() {
    // Empty means this layout added no atlas. Clearing the path below makes a second call do
    // nothing, so frames another layout loads later from the same file are not removed.
    if (atlasPath_.empty()) return;
    FrameAtlasStore::shared().removeSpriteFramesFromFile(atlasPath_);
    atlasPath_.clear();
}

QLBGUIItem* QLBGUILayout::itemNamed(const std::string& name) const {
    return items_ ? items_->objectForKeyAs<QLBGUIItem>(name) : nullptr;
}

Node* QLBGUILayout::nodeNamed(const std::string& name) const {
    QLBGUIItem* item = itemNamed(name);
    return item ? item->getNode() : nullptr;
}

// --- Reading files -------------------------------------------------------------------------------

QLBGUILayout::LoadingFile::LoadingFile(const std::string& fullPath) : valuesOf_(fullPath) { loadingChain().push_back(fullPath); }

// Popping the back removes this object's own entry because each LoadingFile is a local of a
// loading call, so they end in reverse order of creation.
QLBGUILayout::LoadingFile::~LoadingFile() { loadingChain().pop_back(); }

LayoutDocument QLBGUILayout::readLayoutFile(const std::string& fullPath) {
    FileSystem& files = FileSystem::shared();
    LayoutDocument document;
    if (fullPath.empty() || !files.isFileExist(fullPath)) {
        log("Layout file '%s' could not be read", fullPath.c_str());
        // The caller gets an empty document and carries on with its root, so a missing file yields
        // a layout without items rather than a failed load.
        return document;
    }
    std::string text;
    SafeFile::readWholeFile(files.fullPathForFilename(fullPath), text);
    std::string problem;
    if (!document.parse(std::move(text), problem))
        log("Layout file %s does not parse (%s); loading what could be read", fullPath.c_str(), problem.c_str());
    return document;
}

std::string QLBGUILayout::widgetClassName(const std::string& className) {
    if (className == LayoutItemNode::kSpriteClass) return "QLBSprite";
    if (className == LayoutItemNode::kPlainNodeClass) return "QLBNode";
    if (className == "QLBNumericLabel") return "QLBTTFLabel";
    // Other names pass through unchanged and go to the class factory as written.
    return className;
}

// --- Loading -------------------------------------------------------------------------------------

QLBGUILayout* QLBGUILayout::initWithFile(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate) {
    const std::string fullPath = QLBGUI_Shared::checkPath(fileName, delegate);
    // Must outlive the whole load, not just the read: nested items are created inside
    // initWithLayoutDescription and look for this path in the chain.
    const LoadingFile loading(fullPath);
    const LayoutDocument document = readLayoutFile(fullPath);
    const LayoutValue& root = document.root();
    const std::string name = json::text(root, "export-name");
    if (delegate) delegate->QLBGUIWillStartLoadingLayoutNamed(name);
    initWithLayoutDescription(root, delegate);
    if (delegate) delegate->QLBGUIFinishedLoadingLayoutNamed(name, this);
    return this;
}

QLBGUILayout* QLBGUILayout::initWithLayoutDescription(const LayoutValue& root, QLBGUILoadLayoutDelegate* delegate) {
    if (!init()) return this;
    items_ = RefPtr<Dictionary>::adopt(new Dictionary());
    processDescription(root, delegate);
    // Options belong to nested layouts; a layout loaded at top level drops those left from an
    // earlier use.
    options_ = nullptr;
    return this;
}

void QLBGUILayout::processDescription(const LayoutValue& root, QLBGUILoadLayoutDelegate* delegate) {
    // The kept geometry names items by address: it lives only as long as this description.
    struct Loading {
        QLBGUILayout& layout;
        // A count rather than a flag: if processDescription is entered again on this layout, the
        // kept item is forgotten when the outermost call ends, whichever way it leaves.
        explicit Loading(QLBGUILayout& l) : layout(l) { ++layout.loadingDepth_; }
        ~Loading() {
            if (--layout.loadingDepth_ == 0) layout.geometryItem_ = nullptr;
        }
    } loading(*this);
    atlasPath_.clear();
    layoutName_ = json::text(root, "export-name");
    if (delegate) delegate->QLBGUIWillStartLoadingLayoutNamed(layoutName_);

    // A nested layout normally arrives with its size and design size set by
    // initWithQLBGUIDescription and skips this block. A layout sized beforehand by other means
    // also keeps the design size it had, and stretching is measured against that.
    if (getContentSize() == Size()) {
        designSize_ = QLBGUI_Shared::getScaledSizeFromRectString(json::text(root, "export-rect"));
        const Size import = delegate ? delegate->QLBGUIProvideImportSizeForLayoutNamed(layoutName_) : Size();
        if (import == Size()) {
            setContentSize(designSize_);
        } else {
            // Each axis falls back by itself: an import size of 480 x 0 with a design size of 320
            // x 200 gives 480 x 200.
            setContentSize({import.width != 0 ? import.width : designSize_.width,
                            import.height != 0 ? import.height : designSize_.height});
        }
        setAnchorPoint({0, 0});
        setPosition({0, 0});
    }

    // The layout's own atlas, named after the layout.
    const std::string atlas = QLBGUI_Shared::checkPath(layoutName_ + ".plist", delegate);
    if (!atlas.empty() && FileSystem::shared().isFileExist(atlas) &&
        FrameAtlasStore::shared().addSpriteFramesWithFile(atlas)) {
        // Kept only once the frames were added, so that teardown does not remove frames this
        // layout did not bring.
        atlasPath_ = atlas;
    }

    processItems(json::member(root, "dump"), this, delegate);
}

void QLBGUILayout::processItems(const LayoutValue& items, Node* parent, QLBGUILoadLayoutDelegate* delegate) {
    if (!items.isArray() || !parent) return;
    if (!items_) items_ = RefPtr<Dictionary>::adopt(new Dictionary());
    // Last element first: each is added as it is made, so the first ends up on top.
    for (size_t i = items.size(); i-- > 0;) {
        const LayoutValue& item = items[i];
        const std::string name = json::text(item, "name");
        const std::string id = json::text(item, "id");
        const std::string className = widgetClassName(QLBGUI_Shared::getClassNameFromDescription(item));

        Ref* object = ObjFromName::Create(className);
        // Skipping here also skips the item's children, since those are made by the item's own
        // initialisation.
        if (!object) continue;  // not a class of ours: the item is left out
        Node* created = dynamic_cast<Node*>(object);
        if (!created) {
            log("Layout %s: item '%s' names %s, which is not a node kind; left out", layoutName_.c_str(), name.c_str(),
                className.c_str());
            continue;
        }
        // Holds the node through initialisation and the delegate's callback, before a parent keeps
        // it.
        RefPtr<Node> node(created);

        // The outcome is not looked at here: a nested layout refused for nesting itself is still
        // recorded and attached, empty. Sizing follows initialisation, because sizeAndPositionNode
        // leaves alone a size the widget gave itself.
        LayoutItemNode::initNode(*node, item, this, delegate);
        // Direct children snap against the layout's real size. Deeper items use the design size,
        // for which stretching between both edges adds nothing and leaves just the rounding.
        const Size reference = parent == this ? getContentSize() : designSize_;
        sizeAndPositionNode(node.get(), item, reference);

        QLBGUIItem* record = QLBGUIItem::create(node.get(), name, id);
        // The name is the key, so of several items sharing a name only one can be found by it,
        // though all their nodes are in the tree.
        items_->setObject(record, name);
        // Reported before attaching, so the delegate sees a node that may have no parent yet; if
        // it gives the node one, the check below respects that.
        callCreatedCallbackWithDelegate(delegate, className.c_str(), record);

        // A widget that attached its node elsewhere keeps it there.
        if (!node->getParent()) {
            // The position was worked out in the layout's terms; a parent deeper in the tree needs
            // it in its own coordinates.
            node->setPosition(parent->convertToNodeSpace(node->getPosition()));
            parent->addChild(node.get());
        }
    }
}

bool QLBGUILayout::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* parent,
                                             QLBGUILoadLayoutDelegate* delegate) {
    if (!init()) return false;
    std::string base = json::text(item, "id");
    if (base.empty()) base = json::text(item, "name");
    const std::string fullPath = QLBGUI_Shared::checkPath(base + ".json", delegate);
    const auto& chain = loadingChain();
    // An empty path is exempt: unresolved files also enter the chain as empty strings and would
    // otherwise look like a loop. The check must precede LoadingFile, which would put this very
    // path in the chain.
    if (!fullPath.empty() && std::find(chain.begin(), chain.end(), fullPath) != chain.end()) {
        log("Layout %s nests itself (%s); the nested copy is left empty", path::lastComponent(fullPath).c_str(),
            describeLoop(fullPath).c_str());
        return false;
    }
    const LoadingFile loading(fullPath);
    const LayoutDocument document = readLayoutFile(fullPath);
    const LayoutValue& root = document.root();

    // Size and design size must be set before processDescription. A size that is not zero stops it
    // from sizing the layout again, and the difference between the two is what the nested items
    // stretch by.
    if (parent) setContentSize(parent->sizeWithDescription(item, parent->getContentSize()));
    designSize_ = QLBGUI_Shared::getScaledSizeFromRectString(json::text(root, "export-rect"));
    items_ = RefPtr<Dictionary>::adopt(new Dictionary());
    processDescription(root, delegate);

    // Filled after the items are made, so on a new layout getOptions is still null during the
    // delegate's item callbacks.
    options_ = RefPtr<Dictionary>::adopt(new Dictionary());
    for (const LayoutOption& option : QLBGUI_Shared::readOptions(json::text(item, "misc"), true))
        options_->setString(option.second, option.first);
    return true;
}

// --- Geometry ------------------------------------------------------------------------------------

// Every item's geometry is read through here, once per use: four member look-ups, no copies.
QLBGUILayout::Geometry QLBGUILayout::readGeometry(const LayoutValue& item) {
    // Each axis accepts its own two edge names plus the shared relative one. A missing or unknown
    // name, or one meant for the other axis, means no snapping.
    const auto snapNamed = [](std::string_view name, const char* near, const char* both) {
        if (name == near) return Snap::Near;
        if (name == kRelative) return Snap::Relative;
        if (name == both) return Snap::Both;
        return Snap::None;
    };
    // Shared by the four look-ups, so each view has to be used up before the next call may
    // overwrite the text behind it.
    std::string scratch;
    Geometry g;
    g.size = QLBGUI_Shared::getScaledSizeFromRectString(json::textView(item, "rect", scratch));
    g.point = QLBGUI_Shared::getPointFromString(json::textView(item, "position", scratch));
    g.horizontal = snapNamed(json::textView(item, "positionTypeHorizontal", scratch), kSnapToRight, kSnapToLeftRight);
    g.vertical = snapNamed(json::textView(item, "positionTypeVertical", scratch), kSnapToTop, kSnapToTopBottom);
    return g;
}

QLBGUILayout::Geometry QLBGUILayout::geometryOf(const LayoutValue& item) const {
    // Outside a load the address proves nothing, as another description may later sit at the same
    // place, so the item is read afresh.
    if (loadingDepth_ == 0) return readGeometry(item);
    if (geometryItem_ != &item) {
        geometry_ = readGeometry(item);
        geometryItem_ = &item;
    }
    return geometry_;
}

Size QLBGUILayout::stretchedSize(const Geometry& g, const Size& reference) const {
    Size size = g.size;
    // Grows by as much as the reference exceeds the design size: width 400, design 480, reference
    // 568 gives 488. A smaller reference shrinks it, with no lower limit here.
    if (g.horizontal == Snap::Both) size.width = roundPoint(size.width + reference.width - designSize_.width);
    if (g.vertical == Snap::Both) size.height = roundPoint(size.height + reference.height - designSize_.height);
    return size;
}

Vec2 QLBGUILayout::snappedPosition(const Geometry& g, const Size& reference) const {
    const Vec2& file = g.point;
    const Size& size = g.size;
    // Halved here and not in readGeometry, because the relative rule needs the number as written.
    Vec2 position = file * 0.5f;

    if (g.horizontal == Snap::Near) {
        // Keeps the distance from the right edge: 40 in the file is 20 points, which against a
        // width of 568 puts the centre at 548.
        position.x = reference.width - position.x;
    } else if (g.horizontal == Snap::Relative) {
        position.x = reference.width * file.x;  // a fraction, not halved
    } else if (g.horizontal == Snap::Both) {
        // Holds the left edge and moves the centre by half the growth. With 480 in the file, width
        // 400, design 480 and reference 568, the centre 240 gives a left edge of 40; the stretched
        // width 488 puts the new centre at 40 + 244 = 284, leaving 40 on both sides.
        const float stretched = size.width + reference.width - designSize_.width;
        position.x = roundPoint(position.x - size.width / 2 + stretched / 2);
    }

    if (g.vertical == Snap::Near) {
        position.y = reference.height - position.y;
    } else if (g.vertical == Snap::Relative) {
        // As for x, a fraction of the reference: 0.5 of a height of 320 gives 160.
        position.y = reference.height * file.y;
    } else if (g.vertical == Snap::Both) {
        const float stretched = size.height + reference.height - designSize_.height;
        position.y = roundPoint(position.y - size.height / 2 + stretched / 2);
    }
    return position;
}

Size QLBGUILayout::sizeWithDescription(const LayoutValue& item, const Size& reference) const {
    return stretchedSize(geometryOf(item), reference);
}

Vec2 QLBGUILayout::positionWithDescription(const LayoutValue& item, const Size& reference) const {
    return snappedPosition(geometryOf(item), reference);
}

void QLBGUILayout::sizeAndPositionNode(Node* node, const LayoutValue& item, const Size& reference) const {
    if (!node) return;
    const Geometry g = geometryOf(item);
    // A widget that sized itself keeps that size, yet the position below is still worked out from
    // the item's own rect.
    if (node->getContentSize() == Size()) node->setContentSize(stretchedSize(g, reference));
    node->setPosition(snappedPosition(g, reference));
    // The computed position is the item's centre, so any other anchor would shift the node by part
    // of its size.
    node->setAnchorPoint({0.5f, 0.5f});
}

void QLBGUILayout::callCreatedCallbackWithDelegate(QLBGUILoadLayoutDelegate* delegate, const char* className,
                                                   QLBGUIItem* record) const {
    if (!delegate || !record) return;
    // Uses this layout's name, which both processDescription and copyWithDelegate set before the
    // first item is reported.
    delegate->QLBGUILayoutNamed(layoutName_, record->getNode(), record->getName(), record->getID());
}

void QLBGUILayout::onEnter() { Node::onEnter(); }

void QLBGUILayout::onExit() { Node::onExit(); }

}  // namespace zl
