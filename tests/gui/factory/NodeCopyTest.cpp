// Node copying: every shared property reaches the copy; tree links and the user object stay.
#include <gtest/gtest.h>

#include "gui/NodeCopy.h"
#include "platform/base/String.h"
#include "platform/scene/Node.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

// Builds nodes with known properties, copies them with the two copy functions and checks both what
// arrives and what must stay as it was. The shared sample node gives its properties distinct
// values, such as skew 5 and -3 or scale 2 and 0.5, so a property that was skipped or swapped
// between the axes shows up. RefPtr holds the top nodes while a test runs, and the autorelease
// pool is drained at its end.
Node* decoratedNode() {
    Node* n = Node::create();
    n->setSkewX(5);
    n->setSkewY(-3);
    n->setRotation(30);
    n->setScaleX(2);
    n->setScaleY(0.5f);
    n->setPosition(Vec2(10, 20));
    n->setContentSize(Size(40, 30));
    n->setAnchorPoint(Vec2(0.25f, 0.75f));
    n->ignoreAnchorPointForPosition(true);
    n->setVisible(false);
    n->setTag(7);
    n->setZOrder(3);
    return n;
}

TEST(NodeCopy, CopiesEveryPropertyButLeavesTreeAndUserObject) {
    RefPtr<Node> source = decoratedNode();
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> target = Node::create();
    RefPtr<Node> kid = Node::create();
    // The target gets a parent, a child and a user object of its own before the copy. The source
    // has none of them, so copying these too would lose them visibly.
    parent->addChild(target.get());
    target->addChild(kid.get());
    target->setUserObject(String::create("mine"));

    copyPropertiesFromNode(*target, *source);

    EXPECT_FLOAT_EQ(target->getSkewX(), 5);
    EXPECT_FLOAT_EQ(target->getSkewY(), -3);
    EXPECT_FLOAT_EQ(target->getRotation(), 30);
    EXPECT_FLOAT_EQ(target->getScaleX(), 2);
    EXPECT_FLOAT_EQ(target->getScaleY(), 0.5f);
    EXPECT_EQ(target->getPosition(), Vec2(10, 20));
    EXPECT_EQ(target->getContentSize(), Size(40, 30));
    EXPECT_EQ(target->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_TRUE(target->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(target->isVisible());
    EXPECT_EQ(target->getTag(), 7);
    EXPECT_EQ(target->getZOrder(), 3);
    EXPECT_EQ(target->getParent(), parent.get());
    ASSERT_EQ(target->getChildrenCount(), 1u);
    EXPECT_EQ(target->getChildren()[0].get(), kid.get());
    EXPECT_EQ(static_cast<String*>(target->getUserObject())->text(), "mine");
    test::drainAutoreleasePool();
}

TEST(NodeCopy, CopiesChildrenInOrderWithTheirOwnCopies) {
    RefPtr<Node> source = Node::create();
    Node* first = decoratedNode();
    Node* second = Node::create();
    second->setTag(9);
    // addChild replaces the sample's tag 7 with 1, and the copy must carry the new one. The draw
    // orders 3 and 0 run against the order of adding, so a copy sorted by them would be noticed.
    source->addChild(first, 3, 1);
    source->addChild(second, 0, 2);
    second->addChild(Node::create());  // grandchildren are not the parent's business

    RefPtr<Node> target = Node::create();
    copyChildrenFromNode(*target, *source);

    ASSERT_EQ(target->getChildrenCount(), 2u);
    const Node* a = target->getChildren()[0].get();
    const Node* b = target->getChildren()[1].get();
    // The target receives new nodes; the source keeps its own two children, as the count at the
    // end confirms.
    EXPECT_NE(a, first);
    EXPECT_EQ(a->getTag(), 1);
    EXPECT_EQ(a->getPosition(), Vec2(10, 20));
    EXPECT_EQ(a->getZOrder(), 3);
    EXPECT_EQ(b->getTag(), 2);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(source->getChildrenCount(), 2u);
    test::drainAutoreleasePool();
}

}  // namespace
}  // namespace zl
