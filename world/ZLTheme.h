// ZLTheme: a theme with a background and a foreground built from its "theme.plist": parallax
// layers, tile maps, vertically stacked pictures and decoration layers. The world attaches
// both nodes to its parent (background under the world, foreground over it) and scrolls them.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "world/Theme.h"

namespace zl {

class Array;
class Dictionary;
class Node;

/// A theme with background and foreground nodes.
class ZLTheme : public Theme {
public:
    static ZLTheme* create();
    /// The base, then the background and foreground of "theme.plist"; tile maps of the
    /// background are drawn opaque.
    bool initWithSku(const std::string& sku) override;
    void show() override;
    void hide() override;

    Node* getBackgroundNode() const { return background_.get(); }
    void setBackgroundNode(Node* node) { background_ = node; }
    Node* getForegroundNode() const { return foreground_.get(); }
    void setForegroundNode(Node* node) { foreground_ = node; }

    /// Puts the background (z -1) and foreground (z 1) into `node` and makes them visible; a
    /// layer still in another node (the scene of the run before) is moved over.
    void childNodes(Node* node);

    /// Builds the node a description names by its "type" (null for none or an unknown type).
    static Node* createNodeFromDictionary(Dictionary* description, const std::string& sku);
    static Node* createBackgroundNodeFromDictionary(Dictionary* description, const std::string& sku);
    static Node* createForegroundNodeFromDictionary(Dictionary* description, const std::string& sku);
    static Node* createParallaxNodeFromDictionary(Dictionary* description, const std::string& sku);
    /// The node of a parallax layer's "file" (a description of its own).
    static Node* createLayerNodeFromDictionary(Dictionary* layer, const std::string& sku);
    static Node* createTilemapFromDictionary(Dictionary* description, const std::string& sku);
    static Node* createVerticalRepeatingNodeFromDictionary(Dictionary* description, const std::string& sku);
    static Node* createDecorationLayerFromDictionary(Dictionary* description, const std::string& sku);
    static Vec2 getParallaxRatioFromDictionary(Dictionary* layer);
    static Vec2 getParallaxOffsetFromDictionary(Dictionary* layer);
    /// Stacks the children one above the other, each scaled by its own scale.
    static void positionNodes(Array* children);
    static void positionNodes(Node* parent);
    /// Scales `node` so its content fills the window's width.
    static void scaleNodeToFitWidth(Node* node);
    /// Gives every tile-map layer below `node` the blend function.
    static void setBlendFuncOnBackground(Node* node, const BlendFunc& blend);

private:
    RefPtr<Node> background_, foreground_;
};

}  // namespace zl
