// The engine actions at known points of their progress, and the call-backs.
#include <functional>
#include <vector>

#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/IntervalActions.h"
#include "tests/platform/scene/NodeTestSupport.h"

namespace zl {
namespace {

using test::EngineTest;

// The node every case starts from: at (10, 20), scale 1, no rotation, opaque white.
RefPtr<Node> startNode() {
    // This builds the shared baseline the case table counts on: a MoveBy of (100, -20) ends at
    // (110, 0) only because the node stands at (10, 20).
    RefPtr<Node> node = Node::create();
    node->setPosition(10, 20);
    return node;
}

// The readers all return a vector of floats, so one comparison loop can check a property of one,
// two or three values.
std::vector<float> position(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
std::vector<float> scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
std::vector<float> rotation(const Node& n) { return {n.getRotation()}; }
// Opacity is read as the node stores it, without a fraction. That is why fadeOut expects 127 at
// the halfway point and not 127.5.
std::vector<float> opacity(const Node& n) { return {static_cast<float>(n.getOpacity())}; }
std::vector<float> color(const Node& n) { return {float(n.getColor().r), float(n.getColor().g), float(n.getColor().b)}; }
std::vector<float> visible(const Node& n) { return {n.isVisible() ? 1.0f : 0.0f}; }
// Reads place and rotation together, so the spawn case can check in one row that both of its
// actions ran side by side.
std::vector<float> placeAndTurn(const Node& n) { return {n.getPositionX(), n.getPositionY(), n.getRotation()}; }

// One sample: the progress handed to update() and the values the reader must then give. The
// progress is a share of the action, not seconds, and may leave 0..1, as the 1.5 and -0.5 in
// fadeClampsOvershoot do.
struct Row {
    float t;
    std::vector<float> expected;
};

// One line of the table. It holds functions instead of ready objects, so the action and node are
// made inside the running test and not while the table is built.
struct ActionCase {
    const char* name;
    // The raw pointer is not for the caller to release; the test body takes its own reference at
    // once.
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node&)> setup;  // before the action starts
    std::function<std::vector<float>(const Node&)> read;
    std::vector<Row> rows;
};

void noSetup(Node&) {}

// Makes a copy as short-lived as a freshly created action. copy() hands over a reference the
// caller owns, and autorelease() passes that reference on, so the result fits the make field
// without leaking. The cast restores the type that copy() does not return.
template <class A>
FiniteTimeAction* copied(A* action) {
    return static_cast<FiniteTimeAction*>(action->copy()->autorelease());
}

// EngineTest is already a test fixture, so only the parameter interface is added here, not the
// full TestWithParam base.
class ActionAtKnownPoints : public EngineTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionAtKnownPoints, SetsItsPropertyAtEachT) {
    const ActionCase& c = GetParam();
    RefPtr<Node> node = startNode();
    // Setup must come before startWithTarget, because the action takes its starting values from
    // the node there. In scaleBy the node is first set to 1.5, so a factor of 2 ends at 3.
    c.setup(*node);
    RefPtr<FiniteTimeAction> action = c.make();
    ASSERT_TRUE(action);
    action->startWithTarget(node);
    // The rows run in order on one action that is never restarted, so each row builds on the one
    // before. toggleVisibility needs this: two updates at 1 first hide the node, then show it
    // again.
    for (const Row& row : c.rows) {
        action->update(row.t);
        const std::vector<float> got = c.read(*node);
        // A size mismatch stops the test here, before the loop below could index past the end of
        // the expected values.
        ASSERT_EQ(got.size(), row.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], row.expected[i], 1e-3f) << "t = " << row.t << ", value " << i;
    }
}

// Some rows worked out. jumpBy makes two jumps 40 high, so 0.25 is the top of the first, (10 + 25,
// 20 + 40), and 0.5 is the landing between them. Turning from 350 to 10 goes up by 20 to 370, not
// down by 340. In spawnPadsTheShorter the half-second turn is done at 0.5 and then holds 90.
// repeat at 0.5 is one and a half moves of 10, so x is 25. easedMove at 0.5 gives 0.5 squared, a
// quarter of the way; its reverse uses the square root on a move of -100.
INSTANTIATE_TEST_SUITE_P(Cases, ActionAtKnownPoints, ::testing::Values(
    ActionCase{"moveTo", [] { return MoveTo::create(1, {110, 20}); }, noSetup, position, {{0.5f, {60, 20}}, {1, {110, 20}}}},
    ActionCase{"moveBy", [] { return MoveBy::create(1, {100, -20}); }, noSetup, position, {{0.5f, {60, 10}}, {1, {110, 0}}}},
    ActionCase{"moveByReversed", [] { return MoveBy::create(1, {100, -20})->reverse(); }, noSetup, position, {{1, {-90, 40}}}},
    ActionCase{"jumpBy", [] { return JumpBy::create(1, {100, 0}, 40, 2); }, noSetup, position,
               {{0.25f, {35, 60}}, {0.5f, {60, 20}}, {1, {110, 20}}}},
    ActionCase{"jumpTo", [] { return JumpTo::create(1, {10, 60}, 10, 1); }, noSetup, position, {{0.5f, {10, 50}}, {1, {10, 60}}}},
    ActionCase{"scaleTo", [] { return ScaleTo::create(1, 3); }, noSetup, scale, {{0.5f, {2, 2}}, {1, {3, 3}}}},
    ActionCase{"scaleToXY", [] { return ScaleTo::create(1, 2, 4); }, noSetup, scale, {{0.5f, {1.5f, 2.5f}}}},
    ActionCase{"scaleBy", [] { return ScaleBy::create(1, 2); }, [](Node& n) { n.setScale(1.5f); }, scale,
               {{0.5f, {2.25f, 2.25f}}, {1, {3, 3}}}},
    ActionCase{"scaleByReversed", [] { return ScaleBy::create(1, 2)->reverse(); }, noSetup, scale, {{1, {0.5f, 0.5f}}}},
    ActionCase{"rotateTo", [] { return RotateTo::create(1, 90); }, noSetup, rotation, {{0.5f, {45}}, {1, {90}}}},
    ActionCase{"rotateToTheShortWayUp", [] { return RotateTo::create(1, 10); }, [](Node& n) { n.setRotation(350); }, rotation,
               {{0.5f, {360}}, {1, {370}}}},
    ActionCase{"rotateToTheShortWayDown", [] { return RotateTo::create(1, 300); }, [](Node& n) { n.setRotation(-30); }, rotation,
               {{1, {-60}}}},
    ActionCase{"rotateBy", [] { return RotateBy::create(1, 90); }, [](Node& n) { n.setRotation(30); }, rotation,
               {{0.5f, {75}}, {1, {120}}}},
    ActionCase{"fadeTo", [] { return FadeTo::create(1, 55); }, noSetup, opacity, {{0.5f, {155}}, {1, {55}}}},
    ActionCase{"fadeInFromCurrent", [] { return FadeIn::create(1); }, [](Node& n) { n.setOpacity(55); }, opacity,
               {{0.5f, {155}}, {1, {255}}}},
    ActionCase{"fadeOut", [] { return FadeOut::create(1); }, noSetup, opacity, {{0.5f, {127}}, {1, {0}}}},
    ActionCase{"fadeClampsOvershoot", [] { return FadeTo::create(1, 255); }, [](Node& n) { n.setOpacity(0); }, opacity,
               {{1.5f, {255}}, {-0.5f, {0}}}},
    ActionCase{"tintTo", [] { return TintTo::create(1, 0, 128, 255); }, noSetup, color,
               {{0.5f, {127, 191, 255}}, {1, {0, 128, 255}}}},
    ActionCase{"tintBy", [] { return TintBy::create(1, -100, 0, 50); }, [](Node& n) { n.setColor({200, 200, 200}); }, color,
               {{0.5f, {150, 200, 225}}, {1, {100, 200, 250}}}},
    ActionCase{"show", [] { return Show::create(); }, [](Node& n) { n.setVisible(false); }, visible, {{1, {1}}}},
    ActionCase{"hide", [] { return Hide::create(); }, noSetup, visible, {{1, {0}}}},
    ActionCase{"toggleVisibility", [] { return ToggleVisibility::create(); }, noSetup, visible, {{1, {0}}, {1, {1}}}},
    ActionCase{"place", [] { return Place::create({-5, 7}); }, noSetup, position, {{1, {-5, 7}}}},
    ActionCase{"delayChangesNothing", [] { return DelayTime::create(1); }, noSetup, position, {{0.5f, {10, 20}}, {1, {10, 20}}}},
    ActionCase{"sequence", [] { return Sequence::create({MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 100})}); },
               noSetup, position, {{0.25f, {60, 20}}, {0.75f, {110, 70}}, {1, {110, 120}}}},
    ActionCase{"sequenceCopy",
               [] { return copied(Sequence::create({MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 100})})); },
               noSetup, position, {{0.75f, {110, 70}}}},
    ActionCase{"spawnPadsTheShorter", [] { return Spawn::create({MoveBy::create(1, {100, 0}), RotateBy::create(0.5f, 90)}); },
               noSetup, placeAndTurn, {{0.25f, {35, 20, 45}}, {0.5f, {60, 20, 90}}, {1, {110, 20, 90}}}},
    ActionCase{"repeat", [] { return Repeat::create(MoveBy::create(1, {10, 0}), 3); }, noSetup, position,
               {{0.5f, {25, 20}}, {1, {40, 20}}}},
    ActionCase{"easedMove", [] { return EaseIn::create(MoveBy::create(1, {100, 0}), 2); }, noSetup, position,
               {{0.5f, {35, 20}}, {1, {110, 20}}}},
    ActionCase{"easedMoveReversed", [] { return EaseIn::create(MoveBy::create(1, {100, 0}), 2)->reverse(); }, noSetup,
               position, {{0.5f, {10 - 100 * 0.70710678f, 20}}}}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// A move adds its own steps to wherever the node is. Writing start plus offset on each update
// would put y back to 20 and undo the change made in between.
TEST_F(EngineTest, MoversAddToMovesMadeByOthers) {
    RefPtr<Node> node = startNode();
    RefPtr<MoveBy> move = MoveBy::create(1, {100, 0});
    move->startWithTarget(node);
    move->update(0.5f);
    node->setPosition(node->getPositionX(), 50);  // something else lifts it meanwhile
    // Only the second half of the move is left, so x goes from 60 to 110 while y stays at the 50
    // set from outside.
    move->update(1);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-4f);
}

TEST_F(EngineTest, CallFuncsGetTheirTargetAndData) {
    Node* node = Node::create();
    // The node must be under the running root, as actions of a node that is not running are held
    // back.
    runningRoot()->addChild(node);
    int plain = 0;
    Node* seen = nullptr;
    void* data = nullptr;
    // Only the address of this variable matters: it must come out of the call-back unchanged.
    int token = 0;
    node->runAction(Sequence::create({CallFunc::create([&] { ++plain; }),
                                      CallFuncN::create([&](Node* n) { seen = n; }),
                                      CallFuncND::create([&](Node*, void* d) { data = d; }, &token)}));
    runFrames(3, 0.1f);
    // The count shows that the call-back fired exactly once, although further frames ran.
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(data, &token);
}

TEST_F(EngineTest, RemoveSelfTakesTheNodeOutWithCleanup) {
    Node* node = Node::create();
    runningRoot()->addChild(node);
    // Removal drops the parent's reference. This one keeps the node valid for the checks at the
    // end.
    RefPtr<Node> keep(node);
    // This turn lasts 5 seconds and only 0.3 pass, so it can be gone at the end only because the
    // removal cleaned up the node's actions.
    node->runAction(RotateBy::create(5, 90));
    node->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
    runFrames(3, 0.1f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace zl
