// ParallaxNode: child positions follow the node's total position by ratio.
#include "platform/render/ParallaxNode.h"

#include <algorithm>

namespace zl {

ParallaxNode* ParallaxNode::create() {
    return createAutoreleased<ParallaxNode>([](ParallaxNode& n) { return n.init(); });
}

// The position set here is provisional, because the first visit places the child again with the
// node's own move undone. The child keeps the tag it already has.
void ParallaxNode::addChild(Node* child, int zOrder, const Vec2& ratio, const Vec2& offset) {
    if (!child) return;
    layers_.push_back({child, ratio, offset});
    const Vec2 p = getPosition();
    child->setPosition(p.x * ratio.x + offset.x, p.y * ratio.y + offset.y);
    Node::addChild(child, zOrder, child->getTag());
    // A position no real node has, so the next prepareToDraw sees a change and places the new
    // child even if nothing moved.
    lastPosition_ = {-1e30f, -1e30f};
}

void ParallaxNode::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    // A child already listed keeps its ratio and offset. A new one gets ratio 1 and offset 0,
    // which places it at the node's origin whatever position it had before.
    if (std::none_of(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.child == child; })) {
        layers_.push_back({child, {1, 1}, {0, 0}});
    }
    Node::addChild(child, zOrder, tag);
    lastPosition_ = {-1e30f, -1e30f};
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    // The entry goes before the node lets go of the child, so updateChildPositions cannot reach a
    // child that may be gone.
    layers_.erase(std::remove_if(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.child == child; }),
                  layers_.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    layers_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

// When the child is not listed, ratio and offset are left untouched.
bool ParallaxNode::getRatioAndOffset(const Node* child, Vec2& ratio, Vec2& offset) const {
    for (const Layer& l : layers_) {
        if (l.child == child) {
            ratio = l.ratio;
            offset = l.offset;
            return true;
        }
    }
    return false;
}

// Adds up plain positions to the root; scale and rotation of the ancestors are not taken into
// account.
Vec2 ParallaxNode::absolutePosition() const {
    Vec2 p = getPosition();
    for (const Node* n = getParent(); n; n = n->getParent()) p += n->getPosition();
    return p;
}

void ParallaxNode::updateChildPositions() {
    // With the total at x 100, ratio 0.5 and offset 10, the child is set to -100 + 50 + 10 = -40,
    // so it appears at 60 in total.
    const Vec2 p = absolutePosition();
    // The node's own move is undone (-p), then each child moves by its share of it.
    for (const Layer& l : layers_) l.child->setPosition(-p.x + p.x * l.ratio.x + l.offset.x, -p.y + p.y * l.ratio.y + l.offset.y);
    lastPosition_ = p;
}

void ParallaxNode::prepareToDraw() {
    // Comparing the total position also catches a moved ancestor. While the total stays the same,
    // a child moved by other code keeps that position until the next change.
    if (!(absolutePosition() == lastPosition_)) updateChildPositions();
}

void ParallaxNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    prepareToDraw();  // a node drawn on its own (a picture of a scene) is placed too
    Node::visit(renderer, parentTransform);
}

}  // namespace zl
