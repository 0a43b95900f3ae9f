// LayoutItemNode: the generic item initialisation, the placeholders, and sprite items.
#include "gui/LayoutItemNode.h"

#include "gui/LayoutJson.h"
#include "gui/QLBColoredQuad.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUI_Shared.h"
#include "platform/base/Log.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/SpriteNode.h"

namespace zl {

namespace {

// Adds a fully transparent quad whose colour tells which placeholder this is.
void addMarker(Node& node, const Color4B& mark) {
    // When no quad can be made the node merely lacks its marker; the callers still report success.
    if (QLBColoredQuad* quad = QLBColoredQuad::create(mark, mark)) node.addChild(quad);
}

// With a layout the size is worked out against its content size; without one, the item's "rect"
// text alone decides.
Size itemSize(const LayoutValue& item, QLBGUILayout* layout) {
    return layout ? layout->sizeWithDescription(item, layout->getContentSize())
                  : QLBGUI_Shared::getScaledSizeFromRectString(json::text(item, "rect"));
}

}  // namespace

// This class does not derive from Node, so the cast goes sideways to the Node half of the same
// object. It gives null for an object that is no Node, and the init methods then answer false.
Node* LayoutItemNode::selfNode() { return dynamic_cast<Node*>(this); }

bool LayoutItemNode::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                               QLBGUILoadLayoutDelegate* delegate) {
    return initWithQLBGUIDescription(item, layout, delegate, false);
}

// Not virtual, so an override can call it for the common part without coming back to itself.
bool LayoutItemNode::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                               QLBGUILoadLayoutDelegate* delegate, bool anyClass) {
    Node* node = selfNode();
    return node && initNodeGeneric(*node, item, layout, delegate, anyClass);
}

bool LayoutItemNode::initWithErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                    QLBGUILoadLayoutDelegate* delegate) {
    Node* node = selfNode();
    return node && initNodeAsError(*node, item, layout, delegate);
}

bool LayoutItemNode::initWithClassErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                         QLBGUILoadLayoutDelegate* delegate) {
    Node* node = selfNode();
    return node && initNodeAsClassError(*node, item, layout);
}

bool LayoutItemNode::initWithSizeErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                        QLBGUILoadLayoutDelegate* delegate) {
    Node* node = selfNode();
    return node && initNodeAsSizeError(*node);
}

// A node that mixes this class in goes through its virtual method, so its override runs. Such an
// override must not call initNode on itself, or the two would call each other without end; the
// overload with anyClass and initNodeGeneric are the ways to the common part.
bool LayoutItemNode::initNode(Node& node, const LayoutValue& item, QLBGUILayout* layout,
                              QLBGUILoadLayoutDelegate* delegate) {
    if (auto* own = dynamic_cast<LayoutItemNode*>(&node)) return own->initWithQLBGUIDescription(item, layout, delegate);
    return initNodeGeneric(node, item, layout, delegate, false);
}

bool LayoutItemNode::initNodeGeneric(Node& node, const LayoutValue& item, QLBGUILayout* layout,
                                     QLBGUILoadLayoutDelegate* delegate, bool anyClass) {
    const Size size = itemSize(item, layout);
    auto* own = dynamic_cast<LayoutItemNode*>(&node);
    bool result;
    // Tested before the class, so an item with both problems becomes a size error. Both sides must
    // be 0: an item of 0 x 50 points goes on to the class check.
    if (size == Size()) {
        result = own ? own->initWithSizeErrorQLBGUIDescription(item, layout, delegate) : initNodeAsSizeError(node);
    } else if (!anyClass && QLBGUI_Shared::getClassNameFromDescription(item) != kPlainNodeClass) {
        // The virtual form comes first, so that a widget can supply its own placeholder.
        result = own ? own->initWithClassErrorQLBGUIDescription(item, layout, delegate)
                     : initNodeAsClassError(node, item, layout);
    } else {
        result = node.init();
    }
    // Placeholders arrive here with true as well, so their children are loaded like those of a
    // sound item. Without a layout the node is initialised but neither positioned nor given
    // children.
    if (result && layout) {
        layout->sizeAndPositionNode(&node, item, layout->getDesignSize());
        // A missing "children" reads as the null value, which is no array, so nothing is loaded.
        const LayoutValue& children = json::member(item, "children");
        if (children.isArray()) layout->processItems(children, &node, delegate);
    }
    return result;
}

bool LayoutItemNode::initNodeAsError(Node& node, const LayoutValue& item, QLBGUILayout* layout,
                                     QLBGUILoadLayoutDelegate* delegate, bool withMarker) {
    const Size size = itemSize(item, layout);
    // A node with its own size-error form gets that one. The virtual method has no withMarker
    // parameter, so the choice reaches only nodes that do not mix this class in.
    if (size == Size()) {
        auto* own = dynamic_cast<LayoutItemNode*>(&node);
        return own ? own->initWithSizeErrorQLBGUIDescription(item, layout, delegate) : initNodeAsSizeError(node, withMarker);
    }
    // A failing init() is the only cause of false here; it runs before size and marker are set, so
    // a failed node gets neither.
    if (!node.init()) return false;
    node.setContentSize(size);
    if (withMarker) addMarker(node, {1, 0, 0, 0});
    return true;
}

// Does not test for a (0, 0) size: initNodeGeneric has ruled that out beforehand, and a direct
// caller gets whatever size the item yields.
bool LayoutItemNode::initNodeAsClassError(Node& node, const LayoutValue& item, QLBGUILayout* layout, bool withMarker) {
    if (!node.init()) return false;
    node.setContentSize(itemSize(item, layout));
    if (withMarker) addMarker(node, {0, 0, 1, 0});
    return true;
}

bool LayoutItemNode::initNodeAsSizeError(Node& node, bool withMarker) {
    if (!node.init()) return false;
    node.setContentSize({kPlaceholderSide, kPlaceholderSide});
    if (withMarker) addMarker(node, {0, 1, 0, 0});
    return true;
}

// An empty "id" with the name "coin" gives "coin.png"; when both are empty the result is just
// ".png".
std::string LayoutItemNode::imageFileName(const LayoutValue& item) {
    std::string image = json::text(item, "id");
    if (image.empty()) image = json::text(item, "name");
    return image + ".png";
}

SpriteFrame* LayoutItemNode::itemFrame(const LayoutValue& item) {
    // Frames are looked up under the same name as files, extension included.
    return FrameAtlasStore::shared().findSpriteFrame(imageFileName(item));
}

Texture* LayoutItemNode::itemTexture(const LayoutValue& item, QLBGUILayout* layout, QLBGUILoadLayoutDelegate* delegate) {
    const std::string file = imageFileName(item);
    const std::string path = QLBGUI_Shared::checkPath(file, delegate);
    // This reason stands in the log when no path was found, as the texture store is not asked
    // then.
    std::string problem = "no such file";
    Texture* texture = path.empty() ? nullptr : TextureStore::shared().addImage(path, problem);
    if (!texture)
        log("Layout %s: the picture %s of item '%s' could not be loaded (%s)",
            layout ? layout->getLayoutName().c_str() : "", file.c_str(), json::text(item, "name").c_str(), problem.c_str());
    return texture;
}

bool LayoutItemNode::initSpriteWithQLBGUIDescription(SpriteNode& sprite, const LayoutValue& item, QLBGUILayout* layout,
                                                     QLBGUILoadLayoutDelegate* delegate) {
    // The atlas is asked first, so a frame wins over a file of the same name and no file is read
    // for it.
    if (SpriteFrame* frame = itemFrame(item)) {
        sprite.initWithSpriteFrame(frame);
    } else {
        // A picture that does not load leaves an empty sprite.
        Texture* texture = itemTexture(item, layout, delegate);
        if (!texture || !sprite.initWithTexture(texture)) sprite.init();
    }
    std::string scratch;
    // The view may point into scratch, which is declared outside the call and so outlives it.
    const Size fit = QLBGUI_Shared::getScaledSizeFromRectString(json::textView(item, "rect", scratch));
    const Size& content = sprite.getContentSize();
    // The smaller ratio keeps the whole picture inside the rectangle: 100 x 50 points in a 50 x 50
    // rectangle gives min(0.5, 1) = 0.5, so it shows at 50 x 25. The tests for content above 0
    // keep an empty sprite from causing a division by zero.
    if (fit != content && content.width > 0 && content.height > 0)
        sprite.setScale(std::min(fit.width / content.width, fit.height / content.height));
    return true;
}

}  // namespace zl
