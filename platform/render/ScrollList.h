// ScrollList: a vertical list of cells that the player drags, flicks and taps.
//
// A data source says how many cells there are, how tall each is and makes the cell for an
// index; cells that scroll out of view go to a queue of reusable cells that the data source
// takes from (dequeueCell) when it makes the next one, so a long list holds only the cells
// that show. Cell 0 is at the top. The scroll offset is how far the content has moved up, in
// points: 0 shows the top, getMaxOffset() the bottom.
//
// Touch: the list is a targeted touch delegate (priority 0 unless set) that claims and
// swallows touches that begin inside it. A touch that moves more than a few points drags the
// content; released while moving, it keeps going and slows down (inertia). Dragged past
// either end the content follows at half the finger's movement and springs back when let go;
// a flick that runs past an end is stopped and brought back the same way. A touch that ends
// without dragging taps the cell under it and the delegate is told. Motion runs on the
// list's per-frame update, so it follows the scheduler's time. Drawing is clipped to the
// list's rectangle.
#pragma once

#include <deque>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/input/TouchDelegate.h"
#include "platform/scene/Node.h"

namespace zl {

class ScrollList;

/// One cell of a ScrollList, told which index it shows.
class ScrollListCell : public Node {
public:
    static ScrollListCell* create();
    /// The index the cell shows, or -1 while it waits for reuse.
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    /// Called when the cell goes to the reuse queue.
    virtual void reset() { idx_ = -1; }

private:
    int idx_ = -1;
};

/// What a ScrollList shows.
class ScrollListDataSource {
public:
    virtual ~ScrollListDataSource() = default;
    /// Number of cells.
    virtual unsigned numberOfCellsInScrollList(ScrollList* list) = 0;
    /// Size of every cell (points), unless cellSizeForIndex says otherwise.
    virtual Size cellSizeForScrollList(ScrollList* list) { return {0, 0}; }
    /// Size of the cell at `idx` (points).
    virtual Size cellSizeForIndex(ScrollList* list, unsigned idx) { return cellSizeForScrollList(list); }
    /// The cell for `idx`, made anew or taken from list->dequeueCell().
    virtual ScrollListCell* cellAtIndex(ScrollList* list, unsigned idx) = 0;
};

/// What a ScrollList tells.
class ScrollListDelegate {
public:
    virtual ~ScrollListDelegate() = default;
    /// A tap ended on `cell`.
    virtual void cellTouched(ScrollList* list, ScrollListCell* cell) = 0;
    /// The offset changed.
    virtual void scrollListDidScroll(ScrollList* list) {}
};

/// A vertical list with drag, inertia, bounce and cell reuse.
class ScrollList : public Node, public TouchDelegate {
public:
    /// Movement (points) after which a touch drags instead of tapping.
    static constexpr float kDragThreshold = 6;

    /// A list `viewSize` points large over `dataSource` (not retained).
    static ScrollList* create(ScrollListDataSource* dataSource, const Size& viewSize);
    bool initWithViewSize(ScrollListDataSource* dataSource, const Size& viewSize);
    ~ScrollList() override;

    void setDelegate(ScrollListDelegate* delegate) { delegate_ = delegate; }
    ScrollListDelegate* getDelegate() const { return delegate_; }
    void setDataSource(ScrollListDataSource* dataSource) { dataSource_ = dataSource; }
    /// Asks the data source again for everything; every cell goes to the reuse queue first.
    void reloadData();
    /// A cell waiting for reuse (the data source gives it a new index), or null.
    ScrollListCell* dequeueCell();
    /// The cell showing `idx`, or null when it is not in view.
    ScrollListCell* cellAtIndex(unsigned idx) const;
    /// The cells in view, top first.
    const std::vector<RefPtr<ScrollListCell>>& getVisibleCells() const { return visible_; }
    size_t getQueuedCellCount() const { return queue_.size(); }

    /// How far the content has moved up (points); may lie past the ends while bouncing.
    float getOffset() const { return offset_; }
    /// Moves the content to `offset`, clamped to the ends, and stops any motion.
    void setOffset(float offset);
    float getMaxOffset() const;
    float getContentHeight() const { return contentHeight_; }
    /// Speed of the content (points per second, positive upward).
    float getVelocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    /// True while the content moves by itself (inertia or bounce).
    bool isMoving() const { return moving_; }

    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int getTouchPriority() const { return touchPriority_; }

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    void layoutCells();
    float cellTop(unsigned idx) const;  // distance from the content's top to the cell's top
    void recycle(size_t visibleIndex);
    void moveTo(float offset);
    bool containsPoint(const Vec2& nodePoint) const;

    ScrollListDataSource* dataSource_ = nullptr;
    ScrollListDelegate* delegate_ = nullptr;
    std::vector<float> tops_;  // per cell, plus the content height at the end
    float contentHeight_ = 0;
    std::vector<RefPtr<ScrollListCell>> visible_;
    std::deque<RefPtr<ScrollListCell>> queue_;

    float offset_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
    bool moving_ = false;
    Touch* touch_ = nullptr;  // the touch the list follows (alive while the finger is down)
    Vec2 touchStart_;
    float timeSinceMove_ = 0;
    int touchPriority_ = 0;
    bool registered_ = false;
};

}  // namespace zl
