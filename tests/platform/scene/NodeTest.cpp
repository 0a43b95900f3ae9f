// Node: transforms and conversions, child order, life cycle and clean-up, safe removal,
// opacity and colour cascading.
#include <functional>

#include "platform/scene/CompositeActions.h"
#include "platform/scene/IntervalActions.h"
#include "tests/platform/scene/NodeTestSupport.h"

namespace zl {
namespace {

using test::EngineTest;

// Allowance for rounding in float sines, cosines and matrix products; the expected values
// themselves are exact.
constexpr float kTol = 1e-4f;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

// --- Transforms -------------------------------------------------------------------------------

struct TransformCase {
    const char* name;
    // Changes a fresh node, which starts with no size, at the origin, unscaled and unturned, so
    // each case names only what it tests.
    std::function<void(Node&)> setup;
    Vec2 local;     // in the node's space (origin at the lower-left of the content)
    Vec2 inParent;  // where it lands in the parent's space
};

class NodeTransform : public EngineTest, public ::testing::WithParamInterface<TransformCase> {};

// Each case is checked both ways: the local point must land on the parent point, and the inverse
// must bring it back. An error in only one of the two matrices therefore shows.
TEST_P(NodeTransform, MapsLocalPointsIntoTheParent) {
    RefPtr<Node> node = Node::create();
    GetParam().setup(*node);
    expectNear(node->nodeToParentTransform().apply(GetParam().local), GetParam().inParent);
    expectNear(node->parentToNodeTransform().apply(GetParam().inParent), GetParam().local);
}

// The mapping takes the offset from the anchor, skews, scales and turns it, then adds the
// position. In rotationTurnsAboutTheAnchor the anchor is (1, 1), so (2, 1) is offset by (1, 0); a
// clockwise quarter turn makes that (0, -1), and position (5, 5) gives (5, 4). skewBeforeScale
// fixes the order: (0, 1) is skewed to (1, 1), then widened to (2, 1). Scaling first would leave x
// at 1.
INSTANTIATE_TEST_SUITE_P(Cases, NodeTransform, ::testing::Values(
    TransformCase{"position", [](Node& n) { n.setPosition(10, 20); }, {0, 0}, {10, 20}},
    TransformCase{"anchorLandsOnThePosition",
                  [](Node& n) { n.setContentSize({100, 50}); n.setAnchorPoint({0.5f, 0.5f}); n.setPosition(10, 20); },
                  {50, 25}, {10, 20}},
    TransformCase{"ignoredAnchorPlacesTheCorner",
                  [](Node& n) { n.setContentSize({100, 50}); n.setAnchorPoint({0.5f, 0.5f}); n.ignoreAnchorPointForPosition(true); n.setPosition(10, 20); },
                  {0, 0}, {10, 20}},
    TransformCase{"rotationIsClockwise", [](Node& n) { n.setRotation(90); }, {1, 0}, {0, -1}},
    TransformCase{"rotationTurnsAboutTheAnchor",
                  [](Node& n) { n.setContentSize({2, 2}); n.setAnchorPoint({0.5f, 0.5f}); n.setPosition(5, 5); n.setRotation(90); },
                  {2, 1}, {5, 4}},
    TransformCase{"scaleAboutTheAnchor",
                  [](Node& n) { n.setContentSize({10, 10}); n.setAnchorPoint({0.5f, 0.5f}); n.setScaleX(2); n.setScaleY(3); },
                  {10, 10}, {10, 15}},
    TransformCase{"skewX", [](Node& n) { n.setSkewX(45); }, {0, 1}, {1, 1}},
    TransformCase{"skewY", [](Node& n) { n.setSkewY(45); }, {1, 0}, {1, 1}},
    TransformCase{"skewBeforeScale", [](Node& n) { n.setSkewX(45); n.setScaleX(2); }, {0, 1}, {2, 1}},
    TransformCase{"skewAboutTheAnchor",
                  [](Node& n) { n.setContentSize({2, 2}); n.setAnchorPoint({0.5f, 0.5f}); n.setSkewX(45); },
                  {1, 2}, {1, 1}},
    TransformCase{"everythingAtOnce",
                  [](Node& n) {
                      // The anchor is (2, 0) in points, so the corner (4, 2) is offset by (2, 2).
                      // Scaling doubles this to (4, 4), the half turn makes it (-4, -4), and the
                      // position (3, 4) brings it to (-1, 0).
                      n.setContentSize({4, 2}); n.setAnchorPoint({0.5f, 0}); n.setPosition(3, 4);
                      n.setScale(2); n.setRotation(180);
                  },
                  {4, 2}, {-1, 0}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

// Reads the transform between changes, because a result kept from an earlier read must not outlive
// a setter. Rotation is clockwise, so -90 turns (1, 0) up to (0, 1), and the move then adds 5 to
// x.
TEST_F(EngineTest, TransformFollowsChangesAfterBeingRead) {
    RefPtr<Node> node = Node::create();
    expectNear(node->nodeToParentTransform().apply({1, 0}), {1, 0});
    node->setRotation(-90);
    expectNear(node->nodeToParentTransform().apply({1, 0}), {0, 1});
    node->setPosition(5, 0);
    expectNear(node->nodeToParentTransform().apply({1, 0}), {5, 1});
}

// The content reaches 5 to each side of the anchor and 10 above and below it. A quarter turn swaps
// these, so the box spans -10 to 10 across and -5 to 5 upwards.
TEST_F(EngineTest, BoundingBoxIsTheTransformedContent) {
    RefPtr<Node> node = Node::create();
    node->setContentSize({10, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setRotation(90);
    const Rect box = node->boundingBox();
    EXPECT_NEAR(box.getMinX(), -10, kTol);
    EXPECT_NEAR(box.getMinY(), -5, kTol);
    EXPECT_NEAR(box.size.width, 20, kTol);
    EXPECT_NEAR(box.size.height, 10, kTol);
}

TEST_F(EngineTest, NestedConversionsComposeAndRoundTrip) {
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 0);
    parent->setRotation(90);
    // A raw pointer is enough for the children here: once added, each is kept alive by its parent.
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    // The parent turns the child's offset (10, 0) clockwise to (0, -10).
    expectNear(child->convertToWorldSpace({0, 0}), {100, -10});

    Node* grandchild = Node::create();
    grandchild->setContentSize({8, 6});
    grandchild->setAnchorPoint({0.25f, 0.5f});
    grandchild->setPosition(3, -7);
    // Uneven scale, skew and an odd angle together make a matrix whose inverse is not just its
    // transpose, so a shortcut in the inversion would show up in the round trips.
    grandchild->setScaleX(1.5f);
    grandchild->setSkewY(20);
    grandchild->setRotation(33);
    child->addChild(grandchild);
    // The points are the origin, the far corner and one outside the content, since conversions are
    // not limited to the node's own area.
    for (Vec2 p : {Vec2(0, 0), Vec2(8, 6), Vec2(-3, 12.5f)}) {
        expectNear(grandchild->convertToNodeSpace(grandchild->convertToWorldSpace(p)), p);
        expectNear(grandchild->convertToNodeSpaceAR(grandchild->convertToWorldSpaceAR(p)), p);
    }
    // AR coordinates have their origin at the anchor: (2, 3) in points.
    expectNear(grandchild->convertToWorldSpaceAR({0, 0}), grandchild->convertToWorldSpace({2, 3}));
    // The anchor lands on the node's position, so the same world point is also reached from (3,
    // -7) in the child's space.
    expectNear(grandchild->convertToWorldSpaceAR({0, 0}), child->convertToWorldSpace({3, -7}));
}

// --- Children order ---------------------------------------------------------------------------

// Records the order in which nodes draw.
struct DrawRecorder : Node {
    // The log is borrowed and must outlive the node. Nodes share one log, so their entries form a
    // single sequence.
    DrawRecorder(std::vector<int>* log, int id) : log(log), id(id) {}
    // The renderer is never touched, which lets the tests pass a null renderer to visit().
    void draw(Renderer&, const AffineTransform&) override { log->push_back(id); }
    std::vector<int>* log;
    int id;
};

// Turns the current child list into tags, so an order can be compared as plain numbers.
std::vector<int> idsOf(const Node& parent) {
    std::vector<int> ids;
    for (const RefPtr<Node>& child : parent.getChildren()) ids.push_back(child->getTag());
    return ids;
}

// Children with equal z-order keep the order in which they came. Tags 1 and 4 share -1, 0 and 2
// share 0, and 3 is alone at 1, which gives 1, 4, 0, 2, 3.
TEST_F(EngineTest, ChildrenSortByZOrderThenArrival) {
    RefPtr<Node> parent = Node::create();
    const int z[] = {0, -1, 0, 1, -1};
    // The tag is the order of arrival, so the expected lists below can be read as "which child
    // came when".
    for (int i = 0; i < 5; ++i) parent->addChild(Node::create(), z[i], i);
    parent->sortAllChildren();
    EXPECT_EQ(idsOf(*parent), (std::vector<int>{1, 4, 0, 2, 3}));

    // A reorder renews the order of arrival, even at the same z-order.
    parent->reorderChild(parent->getChildByTag(0), 0);
    // Tag 3 now joins 1 and 4 at -1 and goes last among them as the newest arrival. Tag 0 has
    // moved behind 2 in the same way.
    parent->getChildByTag(3)->setZOrder(-1);  // through the parent
    parent->sortAllChildren();
    EXPECT_EQ(idsOf(*parent), (std::vector<int>{1, 4, 3, 2, 0}));
    EXPECT_EQ(parent->getChildByTag(3)->getZOrder(), -1);
}

TEST_F(EngineTest, VisitDrawsNegativeChildrenThenSelfThenTheRest) {
    std::vector<int> order;
    // A new object starts with one reference that belongs to its creator. adopt takes that one
    // over; holding it in the ordinary way would add a second and leak the node.
    RefPtr<Node> parent = RefPtr<Node>::adopt(new DrawRecorder(&order, 100));
    parent->addChild(RefPtr<Node>::adopt(new DrawRecorder(&order, 1)), 1);
    parent->addChild(RefPtr<Node>::adopt(new DrawRecorder(&order, -2)), -2);
    parent->addChild(RefPtr<Node>::adopt(new DrawRecorder(&order, 0)), 0);
    // The raw pointer is kept because the node is still needed after it is added. The parent holds
    // its own reference by then, so the release gives up only the one from new.
    auto* hidden = new DrawRecorder(&order, 7);
    parent->addChild(hidden, -1);
    hidden->release();
    hidden->setVisible(false);
    // The children were added as 1, -2, 0 and nobody sorted them, so visit has to bring them into
    // order itself. The hidden one, 7, must leave no entry.
    parent->visit(test::nullRenderer(), AffineTransform::identity());
    EXPECT_EQ(order, (std::vector<int>{-2, 100, 0, 1}));
}

TEST_F(EngineTest, VisitHandsChildrenTheComposedTransform) {
    struct Probe : Node {
        // Stores where the node's own origin lands, which shows the transform visit passed down.
        void draw(Renderer&, const AffineTransform& t) override { origin = t.apply({0, 0}); }
        Vec2 origin;
    };
    RefPtr<Node> parent = Node::create();
    parent->setPosition(10, 0);
    auto* probe = new Probe();
    probe->setPosition(0, 5);
    parent->addChild(probe);
    probe->release();
    // A base transform other than identity shows that visit includes what it was given: x is 1 +
    // 10 + 0 and y is 0 + 0 + 5.
    AffineTransform screen;
    screen.tx = 1;
    parent->visit(test::nullRenderer(), screen);
    expectNear(probe->origin, {11, 5});
}

TEST_F(EngineTest, DrawingMayRemoveNodesBeingVisited) {
    // The first child removes itself and its sibling while drawing; both are only owned by the
    // parent, so this frees them unless visit holds them.
    struct Remover : Node {
        void draw(Renderer&, const AffineTransform&) override {
            // The parent is fetched first, because the node has none to ask once it is removed.
            Node* parent = getParent();
            parent->removeAllChildren();
            setTag(1);  // still alive here
        }
    };
    RefPtr<Node> parent = Node::create();
    // The remover is added first at the same z-order, so it draws while its sibling is still
    // waiting in the list being visited.
    parent->addChild(RefPtr<Node>::adopt(new Remover()));
    parent->addChild(Node::create());
    parent->visit(test::nullRenderer(), AffineTransform::identity());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// --- Life cycle -------------------------------------------------------------------------------

// Records its life-cycle calls as "<event>:<name>".
struct LifeRecorder : Node {
    LifeRecorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    // Each override logs before it calls the base, which passes the event on to the children. A
    // parent's entry therefore comes before those of its children.
    void onEnter() override { log->push_back("enter:" + name); Node::onEnter(); }
    void onEnterTransitionDidFinish() override { log->push_back("entered:" + name); Node::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { log->push_back("exiting:" + name); Node::onExitTransitionDidStart(); }
    void onExit() override { log->push_back("exit:" + name); Node::onExit(); }
    void cleanup() override { log->push_back("cleanup:" + name); Node::cleanup(); }
    std::vector<std::string>* log;
    std::string name;
};

TEST_F(EngineTest, AddingToARunningParentEntersAndRemovingExitsThenCleansUp) {
    std::vector<std::string> log;
    auto* child = new LifeRecorder(&log, "child");
    // The child is not running yet, so adding the grandchild logs nothing. Both enter together
    // below.
    child->addChild(RefPtr<Node>::adopt(new LifeRecorder(&log, "grand")));

    runningRoot()->addChild(child);
    child->release();
    EXPECT_TRUE(child->isRunning());
    // The whole subtree finishes entering before the first "entered" call. Removal keeps the same
    // shape: each stage covers the subtree before the next one begins.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:child", "enter:grand", "entered:child", "entered:grand"}));

    log.clear();
    // The child pointer is dead after this call, so the checks below use only the log and the
    // root.
    child->removeFromParentAndCleanup(true);  // frees it: only the root owned it
    EXPECT_EQ(log, (std::vector<std::string>{"exiting:child", "exiting:grand", "exit:child", "exit:grand",
                                             "cleanup:child", "cleanup:grand"}));
    EXPECT_EQ(runningRoot()->getChildrenCount(), 0u);
}

TEST_F(EngineTest, CleanupStopsActionsAndCallbacksOfTheWholeSubtree) {
    // This reference keeps the child, and through it the grandchild, alive after removal, so both
    // can still be asked about their actions.
    RefPtr<Node> child = Node::create();
    Node* grand = Node::create();
    child->addChild(grand);
    runningRoot()->addChild(child);
    // The work is spread over two levels, so a cleanup that stops at the removed node would leave
    // the grandchild's action and update behind.
    grand->runAction(MoveBy::create(1, {10, 0}));
    grand->scheduleUpdate();
    child->runAction(RotateBy::create(1, 90));

    child->removeFromParentAndCleanup(true);
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    EXPECT_EQ(grand->numberOfRunningActions(), 0u);
    EXPECT_FALSE(Scheduler::shared().isUpdateScheduled(static_cast<Ref*>(grand)));
}

TEST_F(EngineTest, RemovedWithoutCleanupKeepsItsActionsPausedUntilReadded) {
    RefPtr<Node> node = Node::create();
    runningRoot()->addChild(node);
    node->runAction(MoveBy::create(1, {100, 0}));
    runFrames(1, 0.1f);  // the first step counts no time
    // The move covers 100 points in one second, so this frame, the first to count time, brings 10.
    runFrames(1, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 10, kTol);

    // Without cleanup the action stays attached but stands still: three more frames change
    // nothing, and the count remains 1.
    node->removeFromParentAndCleanup(false);
    runFrames(3, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 10, kTol);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    runningRoot()->addChild(node);
    // One frame is enough to reach 20, so the action goes on where it stopped. A restart would
    // spend this frame on a first step without time.
    runFrames(1, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 20, kTol);
}

TEST_F(EngineTest, ANodeThatIsNotRunningHoldsItsActionsAndTimersUntilItEnters) {
    struct Ticker : Node {
        void tick(float) { ++ticks; }
        int ticks = 0;
    };
    RefPtr<Ticker> node = RefPtr<Ticker>::adopt(new Ticker());
    // Both the action and the timer are set up before the node has a parent, so they have to wait.
    node->runAction(MoveBy::create(1, {100, 0}));
    node->schedule(&Ticker::tick);
    runFrames(3, 0.1f);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->ticks, 0);

    runningRoot()->addChild(node);
    runFrames(2, 0.1f);
    // Of the two frames the action counts only the second, which gives 10, while the timer ticks
    // in both. The three frames before entering count for neither.
    EXPECT_NEAR(node->getPositionX(), 10, kTol);
    EXPECT_EQ(node->ticks, 2);
}

TEST_F(EngineTest, AnUpdateMayRemoveItsOwnNode) {
    // The parent holds the only reference: removing frees the node unless the update holds it.
    struct SelfRemover : Node {
        void update(float) override {
            // This also withdraws the update that is running at this moment, so the scheduler has
            // to cope with losing an entry in the middle of its pass.
            removeFromParentAndCleanup(true);
            setTag(42);  // still alive here
        }
    };
    auto* node = new SelfRemover();
    runningRoot()->addChild(node);
    node->release();
    node->scheduleUpdate();
    // The second frame matters: it would call update on a freed node if the removal had left the
    // registration in place.
    runFrames(2, 0.1f);
    EXPECT_EQ(runningRoot()->getChildrenCount(), 0u);
}

TEST_F(EngineTest, AnEnteringChildMayAddSiblingsWhichEnterOnce) {
    std::vector<std::string> log;
    struct Spawner : LifeRecorder {
        using LifeRecorder::LifeRecorder;
        void onEnter() override {
            LifeRecorder::onEnter();
            // The count check lets the spawner add its sibling only while it is alone, so it
            // cannot add more if it enters again.
            if (getParent()->getChildrenCount() == 1) getParent()->addChild(RefPtr<Node>::adopt(new LifeRecorder(log, "extra")));
        }
    };
    RefPtr<Node> parent = Node::create();
    parent->addChild(RefPtr<Node>::adopt(new Spawner(&log, "spawner")));
    // Only onEnter is called, by hand, so the spawner never logs "entered". The extra child joins
    // a parent that is already running and gets both calls at once. It must not get a second
    // "enter" when the parent goes on through its children.
    parent->onEnter();
    EXPECT_EQ(log, (std::vector<std::string>{"enter:spawner", "enter:extra", "entered:extra"}));
}

// --- Opacity and colour -----------------------------------------------------------------------

TEST_F(EngineTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    Node* grand = Node::create();
    parent->addChild(child);
    child->addChild(grand);
    // Only the child and the parent get half opacity; the grandchild keeps its own 255, so
    // whatever it shows below 255 comes from above.
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // parent does not cascade yet

    parent->setCascadeOpacityEnabled(true);
    // The displayed value is the node's own times the parent's displayed one over 255: 128 · 128 /
    // 255 is 64.25, kept as 64. Turning the cascade on applies it at once, without a new
    // setOpacity.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grand->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    // The grandchild's 255 is scaled by the child's displayed 64, not by its own setting of 128,
    // so the effect builds up level by level.
    EXPECT_EQ(grand->getDisplayedOpacity(), 64);
    // Raising the parent again must restore the lower levels exactly, which works only because
    // each node keeps its own value apart from the displayed one.
    parent->setOpacity(255);
    EXPECT_EQ(grand->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    // Colour multiplies channel by channel: 128 · 255 / 255 is 128, 255 · 0 is 0, and 255 · 128 /
    // 255 is 128. The child's own colour is left as it was set.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
    EXPECT_EQ(child->getColor(), (Color3B{128, 255, 255}));

    // A child joining a cascading parent takes its colour; one leaving gets its own back.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedColor(), (Color3B{255, 0, 128}));
    // The parent holds the only lasting reference, so this one is needed to read the colour after
    // the removal.
    RefPtr<Node> keep(late);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedColor(), (Color3B{255, 255, 255}));
}

}  // namespace
}  // namespace zl
