/*
 * Turns a theme's plist descriptions into two node trees, background and foreground, which can
 * then be shown, hidden and moved from one scene to another. initWithSku passes each description
 * to createNodeFromDictionary, which picks a builder by type; the parallax and vertical builders
 * come back to it for their parts, so descriptions can nest. The builders are static and share no
 * state, and a part that comes back null is left out by its parent. The theme holds both trees by
 * reference, so they outlast the scene they were attached to.
 */
#include "world/ZLTheme.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/media/GeometryText.h"
#include "platform/render/ParallaxNode.h"
#include "platform/render/TileMap.h"
#include "platform/render/TileMapLayer.h"
#include "platform/scene/SceneManager.h"
#include "world/DecoLayer1.h"

namespace zl {

namespace {

// Drawn without blending: the background's tiles cover what lies under them.
constexpr BlendFunc kOpaque{1, 0};

// A null dictionary and a missing key both give an empty string, so callers have one case to test.
std::string textOf(const Dictionary* d, const char* key) {
    const String* v = d ? d->valueForKey(key) : nullptr;
    return v ? v->text() : std::string();
}

}  // namespace

// The theme comes back autoreleased and still empty; initWithSku has to run before it has any
// layers.
ZLTheme* ZLTheme::create() {
    ZLTheme* theme = new ZLTheme();
    theme->autorelease();
    return theme;
}

bool ZLTheme::initWithSku(const std::string& sku) {
    Theme::initWithSku(sku);
    Dictionary* file = Dictionary::createWithContentsOfRequiredFile(payloadPath(sku, "theme.plist"), "Theme file");
    // Without the file the theme still initialises, only with no layers, which is why the other
    // methods test both pointers.
    if (file) {
        background_ = createBackgroundNodeFromDictionary(file->dictionaryForKey("background"), sku);
        foreground_ = createForegroundNodeFromDictionary(file->dictionaryForKey("foreground"), sku);
    }
    // Only the background is made opaque. The foreground is drawn over the world and would hide it
    // without blending.
    if (background_) setBlendFuncOnBackground(background_.get(), kOpaque);
    return true;
}

void ZLTheme::show() {
    if (background_) background_->setVisible(true);
    if (foreground_) foreground_->setVisible(true);
}

// Only the visibility changes; the layers stay attached to their parent.
void ZLTheme::hide() {
    if (background_) background_->setVisible(false);
    if (foreground_) foreground_->setVisible(false);
}

namespace {

// Puts a theme layer into `node`. A layer still in another scene (the run before, not yet
// gone when the next one is made) moves over: left there, it would go with that scene.
void adoptLayer(Node* layer, Node* node, int z) {
    if (layer->getParent() != node) {
        // Leaving the old parent drops that parent's reference, so this one keeps the layer alive
        // until the new parent has it. It is removed without clean-up because it goes on being
        // used.
        RefPtr<Node> keep = layer;
        if (layer->getParent()) layer->removeFromParentAndCleanup(false);
        node->addChild(layer, z);
    }
    layer->setVisible(true);
}

}  // namespace

void ZLTheme::childNodes(Node* node) {
    if (!node) return;
    if (background_) adoptLayer(background_.get(), node, -1);
    if (foreground_) adoptLayer(foreground_.get(), node, 1);
}

Node* ZLTheme::createNodeFromDictionary(Dictionary* description, const std::string& sku) {
    if (!description) return nullptr;
    const std::string type = textOf(description, "type");
    // Stays null for a missing or unknown type, since no branch matches.
    Node* node = nullptr;
    if (type == "PARALLAX") {
        node = createParallaxNodeFromDictionary(description, sku);
    } else if (type == "TILEMAP") {
        node = createTilemapFromDictionary(description, sku);
    } else if (type == "VERTICAL-REPEATING") {
        node = createVerticalRepeatingNodeFromDictionary(description, sku);
    } else if (type == "DECORATION") {
        node = createDecorationLayerFromDictionary(description, sku);
    }
    // The presence of the key decides, not its value, so an entry set to false also scales.
    if (node && description->containsKey("scale-to-fill-width")) scaleNodeToFitWidth(node);
    return node;
}

Node* ZLTheme::createBackgroundNodeFromDictionary(Dictionary* description, const std::string& sku) {
    return createNodeFromDictionary(description, sku);
}

Node* ZLTheme::createForegroundNodeFromDictionary(Dictionary* description, const std::string& sku) {
    return createNodeFromDictionary(description, sku);
}

Node* ZLTheme::createParallaxNodeFromDictionary(Dictionary* description, const std::string& sku) {
    ParallaxNode* parallax = ParallaxNode::create();
    const Array* layers = description->arrayForKey("layers");
    // A description without layers gives an empty parallax node, not null.
    if (!layers) return parallax;
    const int count = static_cast<int>(layers->count());
    Vec2 reference;  // the last explicit ratio, carried to layers without one
    for (int i = 0; i < count; ++i) {
        Dictionary* layer = layers->objectAtIndexAs<Dictionary>(static_cast<size_t>(i));
        // A skipped layer still uses up its index, so the others keep the z order of their place
        // in the list: if layer 1 of 3 fails, the rest stay at 0 and 2.
        if (!layer) continue;
        Node* node = createLayerNodeFromDictionary(layer, sku);
        if (!node) continue;
        Vec2 ratio = getParallaxRatioFromDictionary(layer);
        if (layer->containsKey("parallax-ratio")) {
            // An explicit (0, 0) applies to its own layer but does not replace the reference
            // carried to later layers. Text that does not read as a point counts as (0, 0) too.
            if (!(ratio == Vec2())) reference = ratio;
        } else if (i > 0) {
            // Interpolates from the last explicit ratio toward (0, 1).
            const float t = static_cast<float>(count / i);
            ratio = reference + (Vec2(0, 1) - reference) * t;
        }
        parallax->addChild(node, i, ratio, getParallaxOffsetFromDictionary(layer));
    }
    return parallax;
}

// The layer entry only names a file; the node's type stands in that file, so a layer can be of
// whichever type createNodeFromDictionary knows.
Node* ZLTheme::createLayerNodeFromDictionary(Dictionary* layer, const std::string& sku) {
    const std::string file = textOf(layer, "file");
    if (file.empty()) return nullptr;
    Dictionary* description = Dictionary::createWithContentsOfRequiredFile(payloadPath(sku, file), "Theme layer");
    return description ? createNodeFromDictionary(description, sku) : nullptr;
}

// The file is looked up under the theme's own payload path, as theme.plist is.
Node* ZLTheme::createTilemapFromDictionary(Dictionary* description, const std::string& sku) {
    const std::string file = textOf(description, "file");
    if (file.empty()) return nullptr;
    return TileMap::create(FileSystem::shared().fullPathForFilename(payloadPath(sku, file)));
}

Node* ZLTheme::createVerticalRepeatingNodeFromDictionary(Dictionary* description, const std::string& sku) {
    Node* stack = Node::create();
    const Array* nodes = description->arrayForKey("nodes");
    if (nodes) {
        for (const RefPtr<Ref>& item : *nodes) {
            if (Node* node = createNodeFromDictionary(dynamic_cast<Dictionary*>(item.get()), sku)) stack->addChild(node);
        }
        // A single picture is always shown twice, one above the other.
        if (nodes->count() == 1) {
            // Built a second time from the same description, because a node can have only one
            // parent. The test counts entries, not built nodes, so two entries of which one fails
            // are not doubled.
            if (Node* again = createNodeFromDictionary(nodes->objectAtIndexAs<Dictionary>(0), sku)) stack->addChild(again);
        }
    }
    // Comes last because the positions depend on the children's sizes and scales, which are set
    // while they are built.
    positionNodes(stack);
    return stack;
}

Node* ZLTheme::createDecorationLayerFromDictionary(Dictionary* description, const std::string& sku) {
    const std::string file = textOf(description, "file");
    if (!description->containsKey("file")) return nullptr;
    DecoLayer1* layer = DecoLayer1::create();
    // A layer that fails to load counts like one without a file: the caller gets null and leaves
    // it out.
    return layer->initDecoLayerWithFile(file, sku) ? layer : nullptr;
}

namespace {

// The point "{x,y}" under `key`; (0, 0) when absent or, with one warning, when it does not read.
Vec2 pointOf(const Dictionary* d, const char* key) {
    Vec2 point;
    if (d && d->containsKey(key) && !parsePointText(textOf(d, key), point)) {
        // Discards whatever the failed parse may have left in the point.
        point = Vec2();
        d->reportWrongValue(key, "a point \"{x,y}\"", "it reads as {0,0}");
    }
    return point;
}

}  // namespace

Vec2 ZLTheme::getParallaxRatioFromDictionary(Dictionary* layer) { return pointOf(layer, "parallax-ratio"); }

Vec2 ZLTheme::getParallaxOffsetFromDictionary(Dictionary* layer) { return pointOf(layer, "parallax-offset"); }

void ZLTheme::positionNodes(Array* children) {
    if (!children) return;
    // The first child keeps its place and the others start where the one before ends: at scale 1,
    // three pictures 480 high, the first at 0, stand at 0, 480 and 960. Starting at 1 also covers
    // an empty array.
    for (size_t i = 1; i < children->count(); ++i) {
        const Node* previous = children->objectAtIndexAs<Node>(i - 1);
        Node* child = children->objectAtIndexAs<Node>(i);
        if (!previous || !child) continue;
        const Vec2 p(0, previous->getPositionY() + previous->getContentSize().height);
        child->setPosition(Vec2(p.x * child->getScaleX(), p.y * child->getScaleY()));
    }
}

void ZLTheme::positionNodes(Node* parent) {
    Array* children = Array::create();
    for (const RefPtr<Node>& child : parent->getChildren()) children->addObject(child.get());
    positionNodes(children);
}

void ZLTheme::scaleNodeToFitWidth(Node* node) {
    const float width = node->getContentSize().width;
    // A node without a content width keeps its scale, which also avoids dividing by zero.
    if (width <= 0) return;
    // At scale 1, content 640 wide in a window 320 wide gets scale 0.5. The height shrinks by the
    // same factor.
    node->setScale(node->getScale() * SceneManager::shared().getWinSize().width / width);
}

void ZLTheme::setBlendFuncOnBackground(Node* node, const BlendFunc& blend) {
    // A layer whose file asks for "blend" "alpha" (a far layer with clear parts over the sky)
    // keeps blending with its alpha.
    auto* layer = dynamic_cast<TileMapLayer*>(node);
    if (layer && layer->getProperty("blend") != "alpha") layer->setBlendFunc(blend);
    // Goes on below a layer that kept its alpha too, as the exception holds for that layer alone.
    // Nodes of other kinds are only passed through.
    for (const RefPtr<Node>& child : node->getChildren()) setBlendFuncOnBackground(child.get(), blend);
}

}  // namespace zl
