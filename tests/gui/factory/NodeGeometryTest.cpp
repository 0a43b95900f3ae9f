// Node geometry: edges include scale and anchor, world rectangles follow the whole transform,
// the full bounding box takes in every descendant.
#include <gtest/gtest.h>

#include "gui/NodeGeometry.h"
#include "platform/scene/Node.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

Node* box(Vec2 position, Size size, Vec2 anchor = Vec2(0.5f, 0.5f), float scale = 1) {
    Node* n = Node::create();
    n->setPosition(position);
    n->setContentSize(size);
    n->setAnchorPoint(anchor);
    n->setScale(scale);
    return n;
}

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

TEST(NodeGeometry, EdgesAndCornersIncludeScaleAndAnchor) {
    RefPtr<Node> n = box({100, 50}, {40, 20}, {0.25f, 0.5f}, 2);
    EXPECT_FLOAT_EQ(NodeGeometry::left(*n), 80);    // 100 - 40 * 2 * 0.25
    EXPECT_FLOAT_EQ(NodeGeometry::right(*n), 160);
    EXPECT_FLOAT_EQ(NodeGeometry::bottom(*n), 30);  // 50 - 20 * 2 * 0.5
    EXPECT_FLOAT_EQ(NodeGeometry::top(*n), 70);
    EXPECT_EQ(NodeGeometry::upperLeft(*n), Vec2(80, 70));
    EXPECT_EQ(NodeGeometry::lowerRight(*n), Vec2(160, 30));
    expectRect(NodeGeometry::rect(*n), 80, 30, 80, 40);
}

TEST(NodeGeometry, WorldRectFollowsParentsAndRotation) {
    RefPtr<Node> parent = box({10, 10}, {0, 0}, {0, 0}, 2);
    Node* child = box({5, 5}, {10, 20}, {0, 0});
    child->setRotation(90);  // clockwise: the box now lies right of and below its position
    parent->addChild(child);
    expectRect(NodeGeometry::worldRect(*child), 20, 0, 40, 20);
    EXPECT_NEAR(NodeGeometry::worldTop(*child), 20, 1e-3);
    EXPECT_EQ(NodeGeometry::worldPosition(*child), Vec2(20, 20));
}

TEST(NodeGeometry, FullBoundingBoxTakesInDescendants) {
    RefPtr<Node> n = box({100, 100}, {20, 20});
    expectRect(NodeGeometry::fullBoundingBox(*n), 90, 90, 20, 20);  // no children: its own box

    Node* child = box({30, 10}, {10, 10}, {0, 0});  // reaches past the parent's right edge
    n->addChild(child);
    child->addChild(box({0, -15}, {5, 5}, {0, 0}));  // and a grandchild below it
    expectRect(NodeGeometry::fullBoundingBox(*n), 90, 85, 40, 25);
    expectRect(NodeGeometry::worldRectIncludingChildren(*n), 90, 85, 40, 25);
}

TEST(NodeGeometry, PointAtTurnsClockwiseDegrees) {
    RefPtr<Node> n = box({10, 10}, {1, 1});
    NodeGeometry::pointAt(*n, {10, 50});
    EXPECT_NEAR(n->getRotation(), -90, 1e-4);
    NodeGeometry::pointAt(*n, {20, 0});
    EXPECT_NEAR(n->getRotation(), 45, 1e-4);
}

}  // namespace
}  // namespace zl
