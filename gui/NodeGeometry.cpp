/*
 * Measures nodes in two ways. The edge functions work from position, content size, scale and
 * anchor alone, so rotation and skew do not show in them, while the world functions send the
 * content rectangle through the full transform. The two functions that take in descendants walk
 * the tree with an explicit work list and grow one box as they go.
 */
#include "gui/NodeGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/Node.h"

namespace zl {

namespace {

// Widens [x0, x1] × [y0, y1] to hold `r`.
void widen(const Rect& r, float& x0, float& x1, float& y0, float& y1) {
    x0 = std::min(x0, r.getMinX());
    x1 = std::max(x1, r.getMaxX());
    y0 = std::min(y0, r.getMinY());
    y1 = std::max(y1, r.getMaxY());
}

// Parent space to world space; the identity for a node without a parent.
Vec2 parentToWorld(const Node& node, const Vec2& point) {
    // A node's position is given in its parent's space, so the conversion goes through the parent
    // and not the node itself.
    const Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(point) : point;
}

// World space to the node's parent space.
Vec2 worldToParent(const Node& node, const Vec2& point) {
    const Node* parent = node.getParent();
    return parent ? parent->convertToNodeSpace(point) : point;
}

}  // namespace

float NodeGeometry::left(const Node& node) {
    // With position 100, width 40, scale 2 and anchor 0.5 this gives 100 − 40 = 60, and right
    // gives 60 + 80 = 140. A scale of −1 gives left 120 and width −40, so right is 80 and lies
    // below left.
    return node.getPosition().x - node.getContentSize().width * node.getScaleX() * node.getAnchorPoint().x;
}

float NodeGeometry::right(const Node& node) { return left(node) + width(node); }

float NodeGeometry::bottom(const Node& node) {
    return node.getPosition().y - node.getContentSize().height * node.getScaleY() * node.getAnchorPoint().y;
}

float NodeGeometry::top(const Node& node) { return bottom(node) + height(node); }

float NodeGeometry::width(const Node& node) { return node.getContentSize().width * node.getScaleX(); }

float NodeGeometry::height(const Node& node) { return node.getContentSize().height * node.getScaleY(); }

Rect NodeGeometry::rect(const Node& node) { return {left(node), bottom(node), width(node), height(node)}; }

Rect NodeGeometry::worldRect(const Node& node) {
    const Size& size = node.getContentSize();
    return node.nodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

Vec2 NodeGeometry::worldUpperLeft(const Node& node) {
    const Rect r = worldRect(node);
    return {r.getMinX(), r.getMaxY()};
}

Vec2 NodeGeometry::worldUpperRight(const Node& node) {
    const Rect r = worldRect(node);
    return {r.getMaxX(), r.getMaxY()};
}

Vec2 NodeGeometry::worldLowerLeft(const Node& node) { return worldRect(node).origin; }

Vec2 NodeGeometry::worldLowerRight(const Node& node) {
    const Rect r = worldRect(node);
    return {r.getMaxX(), r.getMinY()};
}

Vec2 NodeGeometry::worldPosition(const Node& node) { return parentToWorld(node, node.getPosition()); }

Rect NodeGeometry::worldRectIncludingChildren(const Node& node) {
    const Vec2 start = worldPosition(node);
    float x0 = start.x, x1 = start.x, y0 = start.y, y1 = start.y;
    std::vector<const Node*> work{&node};
    // Goes by index because push_back may move the list's storage, which would invalidate an
    // iterator. Visibility is not looked at, so hidden nodes count too.
    for (size_t i = 0; i < work.size(); ++i) {
        widen(worldRect(*work[i]), x0, x1, y0, y1);
        for (const RefPtr<Node>& child : work[i]->getChildren()) work.push_back(child.get());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect NodeGeometry::boundingBoxConvertedToNodeSpace(const Node& node, const Node& other) {
    const Rect box = other.boundingBox();
    const Vec2 a = worldToParent(node, parentToWorld(other, box.origin));
    const Vec2 b = worldToParent(node, parentToWorld(other, {box.getMaxX(), box.getMaxY()}));
    // A mirrored parent can swap the two corners, so they are sorted again to keep width and
    // height from turning negative.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

Rect NodeGeometry::fullBoundingBox(const Node& node) {
    const Rect own = node.boundingBox();
    float x0 = own.getMinX(), x1 = own.getMaxX(), y0 = own.getMinY(), y1 = own.getMaxY();
    std::vector<const Node*> work;
    // The node's own box is already the starting value, so the list begins with its children. The
    // order of visits does not affect the result.
    for (const RefPtr<Node>& child : node.getChildren()) work.push_back(child.get());
    while (!work.empty()) {
        const Node* next = work.back();
        work.pop_back();
        widen(boundingBoxConvertedToNodeSpace(node, *next), x0, x1, y0, y1);
        for (const RefPtr<Node>& child : next->getChildren()) work.push_back(child.get());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void NodeGeometry::pointAt(Node& node, const Vec2& point) {
    const Vec2& p = node.getPosition();
    // The factor turns radians into degrees. A point straight above gives atan2 = 90° and so a
    // rotation of −90, a quarter turn counterclockwise; a point equal to the position gives 0.
    node.setRotation(-(std::atan2(point.y - p.y, point.x - p.x) * 57.29578f));
}

}  // namespace zl
