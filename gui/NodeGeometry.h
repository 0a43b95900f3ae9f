// NodeGeometry: edges, corners and rectangles of a node, for laying widgets out against each
// other. Edge values are in the node's parent space and include the node's scale; the world
// variants are in world (screen) space, through the node-to-world transform.
#pragma once

#include "platform/base/Geometry.h"

namespace zl {

class Node;

/// Geometry operations on any node.
class NodeGeometry {
public:
    /// position x − content width × scale x × anchor x (points, parent space).
    static float left(const Node& node);
    /// left + content width × scale x.
    static float right(const Node& node);
    /// position y − content height × scale y × anchor y.
    static float bottom(const Node& node);
    /// bottom + content height × scale y.
    static float top(const Node& node);
    static Vec2 upperLeft(const Node& node) { return {left(node), top(node)}; }
    static Vec2 upperRight(const Node& node) { return {right(node), top(node)}; }
    static Vec2 lowerLeft(const Node& node) { return {left(node), bottom(node)}; }
    static Vec2 lowerRight(const Node& node) { return {right(node), bottom(node)}; }
    /// Content width × scale x / content height × scale y.
    static float width(const Node& node);
    static float height(const Node& node);
    /// (left, bottom, width, height).
    static Rect rect(const Node& node);

    /// The axis-aligned box around the content rectangle after the node-to-world transform.
    static Rect worldRect(const Node& node);
    static float worldLeft(const Node& node) { return worldRect(node).getMinX(); }
    static float worldRight(const Node& node) { return worldRect(node).getMaxX(); }
    static float worldBottom(const Node& node) { return worldRect(node).getMinY(); }
    static float worldTop(const Node& node) { return worldRect(node).getMaxY(); }
    static Vec2 worldUpperLeft(const Node& node);
    static Vec2 worldUpperRight(const Node& node);
    static Vec2 worldLowerLeft(const Node& node);
    static Vec2 worldLowerRight(const Node& node);
    /// The node's position in world space (through its parent; the position itself when it
    /// has none).
    static Vec2 worldPosition(const Node& node);
    /// The world box around the node and every node below it, starting from its world position.
    static Rect worldRectIncludingChildren(const Node& node);
    /// `other`'s bounding box taken to world space through other's parent and from there into
    /// `node`'s parent space (the box spanned by its two converted corners).
    static Rect boundingBoxConvertedToNodeSpace(const Node& node, const Node& other);
    /// The node's bounding box widened by the boxes of all its descendants, in its parent space.
    static Rect fullBoundingBox(const Node& node);
    /// Turns the node to face `point` (parent space): rotation = −atan2(dy, dx) in degrees,
    /// the engine's rotation being clockwise.
    static void pointAt(Node& node, const Vec2& point);
};

}  // namespace zl
