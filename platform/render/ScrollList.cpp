// ScrollList: layout and reuse of cells, touch handling, inertia and bounce.
#include "platform/render/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/Renderer.h"

namespace zl {

namespace {

// Motion tuning. Speeds are points per second; the per-frame factors are for 60 frames a second.
constexpr float kDecelerationPerFrame = 0.95f;     // inertia keeps 95 % of its speed each frame
constexpr float kOverrunDecelerationPerFrame = 0.6f;  // past an end the flick dies quickly
constexpr float kStopSpeed = 4;                     // slower than this, inertia stops
constexpr float kBounceRate = 12;                   // the spring closes this share of the gap per second
constexpr float kFlickWindow = 0.1f;                // a release later than this after the last move is no flick
constexpr float kMaxSpeed = 4000;

}  // namespace

ScrollListCell* ScrollListCell::create() {
    return createAutoreleased<ScrollListCell>([](ScrollListCell& c) { return c.init(); });
}

ScrollList* ScrollList::create(ScrollListDataSource* dataSource, const Size& viewSize) {
    return createAutoreleased<ScrollList>([&](ScrollList& l) { return l.initWithViewSize(dataSource, viewSize); });
}

bool ScrollList::initWithViewSize(ScrollListDataSource* dataSource, const Size& viewSize) {
    if (!init()) return false;
    dataSource_ = dataSource;
    setContentSize(viewSize);
    reloadData();
    return true;
}

ScrollList::~ScrollList() = default;

void ScrollList::reloadData() {
    while (!visible_.empty()) recycle(visible_.size() - 1);
    tops_.clear();
    float top = 0;
    const unsigned count = dataSource_ ? dataSource_->numberOfCellsInScrollList(this) : 0;
    tops_.reserve(count + 1);
    for (unsigned i = 0; i < count; ++i) {
        tops_.push_back(top);
        top += std::max(0.0f, dataSource_->cellSizeForIndex(this, i).height);
    }
    tops_.push_back(top);
    contentHeight_ = top;
    offset_ = std::clamp(offset_, 0.0f, getMaxOffset());
    layoutCells();
}

ScrollListCell* ScrollList::dequeueCell() {
    if (queue_.empty()) return nullptr;
    // Handed out autoreleased, as a new cell would be.
    ScrollListCell* cell = queue_.front().get();
    cell->retain();
    queue_.pop_front();
    cell->autorelease();
    return cell;
}

ScrollListCell* ScrollList::cellAtIndex(unsigned idx) const {
    for (const auto& cell : visible_) {
        if (cell->getIdx() == int(idx)) return cell.get();
    }
    return nullptr;
}

float ScrollList::getMaxOffset() const {
    return std::max(0.0f, contentHeight_ - getContentSize().height);
}

float ScrollList::cellTop(unsigned idx) const {
    return idx < tops_.size() ? tops_[idx] : contentHeight_;
}

void ScrollList::setOffset(float offset) {
    velocity_ = 0;
    moving_ = false;
    moveTo(std::clamp(offset, 0.0f, getMaxOffset()));
}

void ScrollList::moveTo(float offset) {
    if (offset == offset_ && !visible_.empty()) return;
    offset_ = offset;
    layoutCells();
    if (delegate_) delegate_->scrollListDidScroll(this);
}

void ScrollList::recycle(size_t visibleIndex) {
    RefPtr<ScrollListCell> cell = visible_[visibleIndex];
    visible_.erase(visible_.begin() + long(visibleIndex));
    removeChild(cell.get(), true);
    cell->reset();
    queue_.push_back(cell);
}

void ScrollList::layoutCells() {
    if (!dataSource_) return;
    const float viewHeight = getContentSize().height;
    const unsigned count = unsigned(tops_.empty() ? 0 : tops_.size() - 1);
    // The content's top edge sits at viewHeight + offset in the list's space; the cells in
    // view are those between offset and offset + viewHeight from the content's top.
    const float from = offset_, to = offset_ + viewHeight;
    for (size_t i = visible_.size(); i-- > 0;) {
        const unsigned idx = unsigned(visible_[i]->getIdx());
        if (cellTop(idx + 1) <= from || cellTop(idx) >= to) recycle(i);
    }
    // The first cell whose bottom is below the view's top.
    unsigned first = unsigned(std::upper_bound(tops_.begin(), tops_.end(), from) - tops_.begin());
    first = first > 0 ? first - 1 : 0;
    for (unsigned idx = first; idx < count && cellTop(idx) < to; ++idx) {
        if (cellTop(idx + 1) <= from) continue;
        ScrollListCell* cell = cellAtIndex(idx);
        if (!cell) {
            cell = dataSource_->cellAtIndex(this, idx);
            if (!cell) continue;
            cell->setIdx(int(idx));
            auto at = std::find_if(visible_.begin(), visible_.end(), [&](const auto& c) { return c->getIdx() > int(idx); });
            visible_.insert(at, RefPtr<ScrollListCell>(cell));
            if (cell->getParent() != this) addChild(cell);
        }
        cell->setAnchorPoint({0, 0});
        cell->setPosition(0, viewHeight + offset_ - cellTop(idx + 1));
    }
}

bool ScrollList::containsPoint(const Vec2& p) const {
    const Size& size = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

bool ScrollList::ccTouchBegan(Touch* touch) {
    if (touch_ || !isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    if (!containsPoint(touch->getLocationInNode(*this))) return false;
    touch_ = touch;
    touchStart_ = touch->getLocation();
    dragging_ = false;
    // A finger on moving content stops it.
    moving_ = false;
    velocity_ = 0;
    timeSinceMove_ = 0;
    return true;
}

void ScrollList::ccTouchMoved(Touch* touch) {
    if (touch != touch_) return;
    if (!dragging_ && (touch->getLocation() - touchStart_).length() > kDragThreshold) dragging_ = true;
    if (!dragging_) return;
    float dy = touch->getDelta().y;
    // Past an end the content follows at half the finger's movement.
    if (offset_ < 0 || offset_ > getMaxOffset()) dy *= 0.5f;
    velocity_ = std::clamp(dy / std::max(timeSinceMove_, 1.0f / 60), -kMaxSpeed, kMaxSpeed);
    timeSinceMove_ = 0;
    moveTo(offset_ + dy);
}

void ScrollList::ccTouchEnded(Touch* touch) {
    if (touch != touch_) return;
    touch_ = nullptr;
    if (!dragging_) {
        velocity_ = 0;
        const Vec2 p = touch->getLocationInNode(*this);
        const float fromTop = getContentSize().height + offset_ - p.y;
        for (const auto& cell : visible_) {
            const unsigned idx = unsigned(cell->getIdx());
            if (fromTop >= cellTop(idx) && fromTop < cellTop(idx + 1)) {
                RefPtr<ScrollListCell> keep = cell;
                if (delegate_) delegate_->cellTouched(this, keep.get());
                break;
            }
        }
        moving_ = offset_ < 0 || offset_ > getMaxOffset();
        return;
    }
    dragging_ = false;
    if (timeSinceMove_ > kFlickWindow) velocity_ = 0;
    moving_ = true;
}

void ScrollList::ccTouchCancelled(Touch* touch) {
    if (touch != touch_) return;
    touch_ = nullptr;
    dragging_ = false;
    velocity_ = 0;
    moving_ = true;  // settles back inside the ends
}

void ScrollList::update(float dt) {
    timeSinceMove_ += dt;
    if (!moving_ || dragging_) return;
    const float frames = dt * 60;
    const float maxOffset = getMaxOffset();
    float offset = offset_;
    const bool outside = offset < 0 || offset > maxOffset;
    const bool outward = (offset < 0 && velocity_ < 0) || (offset > maxOffset && velocity_ > 0);
    if (velocity_ != 0 && (!outside || outward)) {
        offset += velocity_ * dt;
        velocity_ *= std::pow(outside ? kOverrunDecelerationPerFrame : kDecelerationPerFrame, frames);
        if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
    } else if (outside) {
        // Spring back to the nearer end.
        velocity_ = 0;
        const float target = offset < 0 ? 0 : maxOffset;
        offset += (target - offset) * std::min(1.0f, kBounceRate * dt);
        if (std::fabs(target - offset) < 0.5f) offset = target;
    }
    // Inertia that carries the content past an end is caught by the spring on the next frames.
    if (velocity_ == 0 && offset >= 0 && offset <= maxOffset) moving_ = false;
    moveTo(offset);
}

void ScrollList::onEnter() {
    Node::onEnter();
    TouchDispatcher::shared().addTargetedDelegate(this, touchPriority_, true);
    registered_ = true;
    scheduleUpdate();
}

void ScrollList::onExit() {
    if (registered_) TouchDispatcher::shared().removeDelegate(this);
    registered_ = false;
    touch_ = nullptr;
    dragging_ = false;
    unscheduleUpdate();
    Node::onExit();
}

void ScrollList::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    const AffineTransform transform = nodeToParentTransform().concat(parentTransform);
    const Size& size = getContentSize();
    renderer.pushClipRect(transform.applyToRect(Rect(0, 0, size.width, size.height)));
    Node::visit(renderer, parentTransform);
    renderer.popClipRect();
}

}  // namespace zl
