// ScrollList driven by touches through the dispatcher: drag, flick, bounce, tap and reuse.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/ScrollList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace zl::test {
namespace {

// 20 cells of 100 × 20 points; the list shows 100 × 80 of them (content 400: 320 to scroll).
struct Cells : ScrollListDataSource, ScrollListDelegate {
    unsigned numberOfCellsInScrollList(ScrollList*) override { return 20; }
    Size cellSizeForScrollList(ScrollList*) override { return {100, 20}; }
    ScrollListCell* cellAtIndex(ScrollList* list, unsigned) override {
        ScrollListCell* cell = list->dequeueCell();
        if (!cell) {
            cell = ScrollListCell::create();
            ++made;
        }
        return cell;
    }
    void cellTouched(ScrollList*, ScrollListCell* cell) override { touched.push_back(cell->getIdx()); }
    int made = 0;
    std::vector<int> touched;
};

class ScrollListTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        scene = Scene::create();
        list = ScrollList::create(&cells, {100, 80});
        list->setDelegate(&cells);
        list->setPosition(30, 20);  // points (30..130, 20..100)
        scene->addChild(list);
        scene->onEnter();
    }
    void TearDown() override {
        scene->onExit();
        scene->cleanup();
        scene = nullptr;
        list = nullptr;
        RenderTest::TearDown();
    }

    // A finger at `p` (points, y up), in window pixels.
    static Vec2 pixels(Vec2 p) { return {p.x * 2, 240 - p.y * 2}; }
    void press(Vec2 p) {
        finger = RefPtr<Touch>::adopt(new Touch());
        finger->setTouchInfo(1, pixels(p));
        TouchDispatcher::shared().touchesBegan({finger.get()});
    }
    void moveTo(Vec2 p) {
        finger->setTouchInfo(1, pixels(p));
        TouchDispatcher::shared().touchesMoved({finger.get()});
    }
    void lift() { TouchDispatcher::shared().touchesEnded({finger.get()}); }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) Scheduler::shared().update(1.0f / 60);
    }
    // A slow drag by `dy` points in steps of 5, one frame apart, then a rest before lifting.
    void slowDrag(Vec2 from, float dy) {
        press(from);
        const int steps = int(std::abs(dy) / 5);
        for (int i = 1; i <= steps; ++i) {
            step(1);
            moveTo({from.x, from.y + (dy > 0 ? 5.0f : -5.0f) * float(i)});
        }
        step(20);  // the finger rests: no flick
        lift();
    }

    Cells cells;
    RefPtr<Scene> scene;
    RefPtr<ScrollList> list;
    RefPtr<Touch> finger;
};

TEST_F(ScrollListTest, DragMovesTheContentWithTheFinger) {
    ASSERT_EQ(list->getVisibleCells().size(), 4u);
    EXPECT_EQ(list->getVisibleCells().front()->getIdx(), 0);
    press({60, 50});
    moveTo({60, 53});  // within the threshold: nothing moves yet
    EXPECT_FLOAT_EQ(list->getOffset(), 0);
    moveTo({60, 60});
    moveTo({60, 90});
    EXPECT_TRUE(list->isDragging());
    EXPECT_FLOAT_EQ(list->getOffset(), 37);  // 7 on passing the threshold, then 30
    // Cell 1 now straddles the top edge: its top is 17 points above the list's top.
    ScrollListCell* second = list->cellAtIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->getPositionY(), 80 + 37 - 40);
    EXPECT_EQ(list->cellAtIndex(0), nullptr);
    EXPECT_TRUE(cells.touched.empty());
}

TEST_F(ScrollListTest, FlickKeepsMovingAndSlowsDown) {
    press({60, 30});
    for (int i = 1; i <= 4; ++i) {
        step(1);
        moveTo({60, 30 + 8.0f * i});  // 8 points a frame: 480 points a second
    }
    lift();
    const float released = list->getOffset();
    EXPECT_FLOAT_EQ(released, 32);
    step(1);
    const float v1 = list->getVelocity();
    EXPECT_GT(v1, 300);
    step(10);
    EXPECT_GT(list->getOffset(), released + 50);
    EXPECT_LT(list->getVelocity(), v1);
    EXPECT_GT(list->getVelocity(), 0);
    step(300);
    EXPECT_FALSE(list->isMoving());
    EXPECT_FLOAT_EQ(list->getVelocity(), 0);
    EXPECT_LE(list->getOffset(), list->getMaxOffset());
}

TEST_F(ScrollListTest, BothEndsBounceBack) {
    // Pulled down at the top: the content follows at half speed, then springs back to 0.
    press({60, 50});
    moveTo({60, 40});
    for (int i = 1; i <= 8; ++i) {
        step(1);
        moveTo({60, 40 - 5.0f * i});
    }
    EXPECT_LT(list->getOffset(), -15);
    EXPECT_GT(list->getOffset(), -40);  // less than the finger's 44
    step(20);
    lift();
    step(60);
    EXPECT_FLOAT_EQ(list->getOffset(), 0);
    EXPECT_FALSE(list->isMoving());

    // Flicked hard toward the bottom: it runs past the end, stops and comes back to the end.
    list->setOffset(300);
    press({60, 30});
    float deepest = 0;
    for (int i = 1; i <= 4; ++i) {
        step(1);
        moveTo({60, 30 + 12.0f * i});
    }
    lift();
    for (int i = 0; i < 120; ++i) {
        step(1);
        deepest = std::max(deepest, list->getOffset());
    }
    EXPECT_GT(deepest, list->getMaxOffset());
    EXPECT_FLOAT_EQ(list->getOffset(), list->getMaxOffset());
    EXPECT_FALSE(list->isMoving());
}

TEST_F(ScrollListTest, TapReachesTheDelegateWithTheCellUnderTheFinger) {
    // Points from the list's top: 10 is cell 0, 30 cell 1; the list's top is at y 100.
    press({60, 100 - 30});
    lift();
    list->setOffset(100);  // cell 5 now starts at the top
    press({60, 100 - 10});
    moveTo({60, 100 - 12});  // a small wobble is still a tap
    lift();
    slowDrag({60, 40}, 30);  // a drag is no tap
    EXPECT_EQ(cells.touched, (std::vector<int>{1, 5}));
    // A touch outside the list is not claimed and moves nothing.
    const float offset = list->getOffset();
    press({140, 50});
    moveTo({140, 90});
    lift();
    EXPECT_FLOAT_EQ(list->getOffset(), offset);
}

TEST_F(ScrollListTest, CellsLeavingTheViewAreReused) {
    EXPECT_EQ(cells.made, 4);
    // Down the whole list a cell at a time (the first 5 points of each drag only pass the threshold).
    for (int i = 0; i < 16; ++i) slowDrag({60, 30}, 25);
    EXPECT_FLOAT_EQ(list->getOffset(), list->getMaxOffset());
    EXPECT_LE(cells.made, 6);  // never more than the view holds plus one straddling each edge
    const auto& visible = list->getVisibleCells();
    ASSERT_EQ(visible.size(), 4u);
    for (size_t i = 0; i < visible.size(); ++i) EXPECT_EQ(visible[i]->getIdx(), int(16 + i));
    EXPECT_EQ(size_t(cells.made), visible.size() + list->getQueuedCellCount());
    EXPECT_EQ(list->getChildrenCount(), visible.size());
}

}  // namespace
}  // namespace zl::test
