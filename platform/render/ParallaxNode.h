// ParallaxNode: a node whose children scroll at their own rates when it moves.
//
// Each child has a ratio and an offset: when the parallax node (or anything above it) has
// moved by p in total, the child sits at p × ratio + offset in the world, so a ratio of
// (0, 0) stays put, (1, 1) moves with the node, (0.5, 0.5) moves at half the speed.
#pragma once

#include <vector>

#include "platform/scene/Node.h"

namespace zl {

/// Children that scroll at different rates (backgrounds).
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    /// Adds `child` with its scroll `ratio` and `offset` (points).
    void addChild(Node* child, int zOrder, const Vec2& ratio, const Vec2& offset);
    /// A child added without a ratio moves with the node (ratio (1, 1), no offset).
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    /// The ratio and offset `child` was added with; false when it is not a parallax child.
    bool getRatioAndOffset(const Node* child, Vec2& ratio, Vec2& offset) const;

    /// Places the children for the node's current total position when it changed (every
    /// frame, drawn or not).
    void prepareToDraw() override;
    /// Places the children for the node's current total position when it changed, then draws.
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    /// Places the children now.
    void updateChildPositions();

private:
    struct Layer {
        Node* child;  // owned through the node's children
        Vec2 ratio, offset;
    };
    Vec2 absolutePosition() const;

    std::vector<Layer> layers_;
    Vec2 lastPosition_{-1e30f, -1e30f};
};

}  // namespace zl
