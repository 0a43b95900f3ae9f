// Node: the scene-graph element. Sections: creation, tree, geometry and transforms, opacity
// and colour, life cycle, drawing, actions and scheduling.
#include "platform/scene/Node.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/Scheduler.h"

namespace zl {

namespace {

// Ties between equal z-orders are broken by this counter, bumped on every add and reorder.
unsigned gOrderOfArrival = 1;

// The key a node is known by in the Scheduler: its Ref base, as the member selectors use.
const void* schedulerKey(const Node* node) { return static_cast<const Ref*>(node); }

// The product is at most 255 * 255 = 65025, which fits an int, and the division truncates: 255
// leaves the value as it is, while 128 by 128 gives 16384 / 255 = 64.
uint8_t scaleByte(uint8_t value, uint8_t by) { return static_cast<uint8_t>(value * by / 255); }

}  // namespace

// --- Creation ---------------------------------------------------------------------------------

Node* Node::create() {
    return createAutoreleased<Node>([](Node& n) { return n.init(); });
}

Node::Node() = default;

Node::~Node() {
    // The managers never retain their targets: drop everything that still names this node.
    ActionManager::shared().removeTarget(this);
    Scheduler::shared().unscheduleAllForTarget(schedulerKey(this));
    // Other references can keep a child alive after its parent is gone, so its non-owning back
    // pointer must be cleared here.
    for (const RefPtr<Node>& child : children_) child->parent_ = nullptr;
}

// --- Tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Goes through the virtual three-argument overload, so a subclass that overrides that one sees
    // these adds too.
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->tag_);
}

// The child is listed, tagged and linked to its parent before any callback runs, so its onEnter
// already finds the finished tree. Under a parent that is not running, the child waits for the
// parent's onEnter.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) {
        log("Node: addChild ignored a null child or the node itself");
        return;
    }
    // parent_ names one parent only, so a node has to be removed from its old parent before it can
    // be added elsewhere.
    if (child->parent_) {
        log("Node: addChild ignored a child that already has a parent");
        return;
    }
    insertChild(child, zOrder);
    child->tag_ = tag;
    child->parent_ = this;
    // With a displayed opacity of 128 and cascading on, a child of opacity 255 shows at 128; with
    // cascading off, 255 is passed and the child keeps its own value.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B{});
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Appends whatever the z-order is and leaves the placing to the next sortAllChildren, so several
// adds in a row cost one sort.
void Node::insertChild(Node* child, int zOrder) {
    childrenSorted_ = false;
    children_.emplace_back(child);
    child->zOrder_ = zOrder;
    // The counter is shared by all nodes, so only the comparison between siblings matters: of two
    // with equal z-order, arrival 7 draws before arrival 8.
    child->orderOfArrival_ = gOrderOfArrival++;
}

// Looks at direct children only, in their current order, so when tags repeat the result may change
// after a sort. Searching for kInvalidTag finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns;
    // nothing may touch it afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(child, i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Exit and clean-up run while the child is still linked and listed, so its callbacks can reach the
// parent; only then is it unlinked and erased.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    RefPtr<Node> keep(child);  // the child's exit may drop other references to it
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without clean-up, the actions and callbacks stay registered, paused by onExit, and go on
    // when the node enters again.
    if (cleanup) child->cleanup();
    // The exit callbacks may have changed the children: look the child up again.
    if (index >= children_.size() || children_[index].get() != child) {
        // The list size stands for "not found"; the erase below is then skipped, as when a
        // callback has already removed the child.
        index = children_.size();
        for (size_t i = 0; i < children_.size(); ++i) {
            if (children_[i].get() == child) index = i;
        }
    }
    // A callback may have given the child a new parent, and that link must survive.
    if (child->parent_ == this) child->parent_ = nullptr;
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B{});
    // Erasing keeps the order of the others, so childrenSorted_ remains valid.
    if (index < children_.size()) children_.erase(children_.begin() + static_cast<ptrdiff_t>(index));
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Children added by an exiting child's callbacks stay; the detached ones die with `old`.
    std::vector<RefPtr<Node>> old;
    // After the swap children_ is empty, so callbacks can add to it without disturbing the loop,
    // which walks the old list.
    old.swap(children_);
    for (const RefPtr<Node>& child : old) {
        if (child->parent_ != this) continue;  // already removed by a sibling's exit
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B{});
    }
}

// The arrival number is renewed even if the z-order stays the same, which moves the child behind
// its equals: with arrivals 3, 4 and 5, reordering the first makes it 6 and it draws last.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    childrenSorted_ = false;
    child->orderOfArrival_ = gOrderOfArrival++;
    child->zOrder_ = zOrder;
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        // Without a parent there is nothing to sort; the value is kept and used by
        // addChild(child).
        zOrder_ = zOrder;
    }
}

void Node::setOrderOfArrival(unsigned order) {
    orderOfArrival_ = order;
    if (parent_) parent_->childrenSorted_ = false;
}

void Node::sortAllChildren() {
    if (childrenSorted_) return;
    // Insertion sort: stable, no allocation, linear on the nearly sorted lists frames leave.
    auto before = [](const Node* a, const Node* b) {
        return a->zOrder_ < b->zOrder_ || (a->zOrder_ == b->zOrder_ && a->orderOfArrival_ < b->orderOfArrival_);
    };
    // For z-orders 0, 2, -1 the second pass lifts out -1, shifts 2 and then 0 up one slot, and
    // drops it in front. Slot j is the emptied one, so the comparison reads only the intact slot
    // before it.
    for (size_t i = 1; i < children_.size(); ++i) {
        RefPtr<Node> moving = std::move(children_[i]);
        size_t j = i;
        while (j > 0 && before(moving.get(), children_[j - 1].get())) {
            children_[j] = std::move(children_[j - 1]);
            --j;
        }
        children_[j] = std::move(moving);
    }
    childrenSorted_ = true;
}

void Node::prepareVisibleTree() {
    if (!visible_) return;
    // Runs before the sort so that children it adds or reorders are placed in this same pass. The
    // loop below holds iterators into children_, so a descendant's prepareToDraw must not add to
    // or remove from this list.
    prepareToDraw();
    sortAllChildren();
    for (const RefPtr<Node>& child : children_) child->prepareVisibleTree();
}

// --- Geometry and transforms --------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    // Only flags the cached matrix, so many changes in a frame cost one rebuild. Descendants need
    // no flag because their matrices are relative to their own parents.
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

// The anchor is a fraction of this size, so resizing shifts the content around the position and
// the matrix must be rebuilt.
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

// Covers this node's own content, not its children, and grows with rotation since the result is
// axis-aligned.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // Applied to a point, in order: move the anchor to the origin, skew, scale, rotate
    // (clockwise, so by minus the angle in y-up space), move to the position.
    const Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Adding the anchor back makes the position name the lower-left corner of the unscaled,
    // unrotated content, while scale and rotation still pivot on the anchor.
    if (ignoreAnchorPointForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    float c = 1, s = 0;
    if (rotation_ != 0) {
        // For 90 degrees c is 0 and s is -1, so the point (1, 0) goes to (0, -1): clockwise with y
        // upward.
        const float radians = -degreesToRadians(rotation_);
        c = std::cos(radians);
        s = std::sin(radians);
    }
    const bool skewed = skewX_ != 0 || skewY_ != 0;
    // Example: size 100 x 50, anchor (0.5, 0.5), position (200, 100), scale 2. The translation
    // becomes 200 - 50 * 2 = 100 and 100 - 25 * 2 = 50, so the centre (50, 25) lands on (200,
    // 100).
    if (!skewed) {
        // Without skew the anchor offset folds into the translation.
        x += c * -anchor.x * scaleX_ - s * -anchor.y * scaleY_;
        y += s * -anchor.x * scaleX_ + c * -anchor.y * scaleY_;
    }
    AffineTransform t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
    if (skewed) {
        const AffineTransform skew{1, std::tan(degreesToRadians(skewY_)), std::tan(degreesToRadians(skewX_)), 1, 0, 0};
        const AffineTransform toAnchor{1, 0, 0, 1, -anchor.x, -anchor.y};
        // concat applies its left operand first, so the skew happens about the anchor; this is why
        // the translation was not folded in above.
        t = toAnchor.concat(skew).concat(t);
    }
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

// The product is rebuilt on each call, one concat per ancestor. In a detached tree "world" is the
// space its topmost node is placed in.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

// Needs an invertible chain: a scale of 0 on this node or an ancestor has no inverse.
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- Opacity and colour -------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    // The parent's value counts only if the parent cascades; otherwise 255 leaves the node's own
    // opacity unchanged.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

// Recomputes from the stored opacity_, so repeated updates lose nothing. Three cascading nodes of
// opacity 128 show at 128, 64 and 32. A node that does not cascade ends the walk, as its children
// do not depend on it.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = scaleByte(opacity_, parentOpacity);
    if (!cascadeOpacity_) return;
    for (const RefPtr<Node>& child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B{});
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {scaleByte(color_.r, parentColor.r), scaleByte(color_.g, parentColor.g),
                       scaleByte(color_.b, parentColor.b)};
    if (!cascadeColor_) return;
    for (const RefPtr<Node>& child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // Switching off passes 255, which returns the children to their own opacity; this node's
    // displayed value is the same either way.
    for (const RefPtr<Node>& child : children_) child->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    for (const RefPtr<Node>& child : children_) child->updateDisplayedColor(on ? displayedColor_ : Color3B{});
}

// --- Life cycle ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so that a child added by a callback is entered by addChild
    // and an action started there is not paused.
    running_ = true;
    resumeSchedulerAndActions();
    // By index, re-reading the count: an entering child may add siblings (which addChild
    // enters itself, hence the isRunning check) or remove them.
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        if (!child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < children_.size(); ++i) {
        // The local reference keeps the child alive if its callback removes it from the list.
        RefPtr<Node> child = children_[i];
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        child->onExitTransitionDidStart();
    }
}

// Pauses rather than removes, so the node can enter again and carry on. running_ is cleared before
// the children exit, so a child added by their callbacks is not entered.
void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        if (child->running_) child->onExit();
    }
}

// Leaves the tree links and running_ alone; it only drops actions and scheduled callbacks, here
// and in the whole subtree.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        child->cleanup();
    }
}

// --- Drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!visible_) return;
    sortAllChildren();
    // The node's own matrix comes first, then the parent's. Handing the product down spares each
    // child a walk up to the root.
    const AffineTransform transform = nodeToParentTransform().concat(parentTransform);
    // Each child is held while it draws, so a draw that removes nodes cannot free one in use.
    size_t i = 0;
    for (; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        if (child->zOrder_ >= 0) break;
        child->visit(renderer, transform);
    }
    draw(renderer, transform);
    // Carries on at the child that stopped the first loop: with z-orders -1, 0 and 3, the order is
    // -1, this node, 0, 3.
    for (; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        child->visit(renderer, transform);
    }
}

// --- Actions ------------------------------------------------------------------------------

NodeAction* Node::runAction(NodeAction* action) {
    if (!action) return nullptr;
    // A node that is not running keeps new actions paused until it enters.
    ActionManager::shared().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { ActionManager::shared().removeAllActionsFromTarget(this); }

// Only the action is passed, so nothing here checks that it runs on this node.
void Node::stopAction(NodeAction* action) { ActionManager::shared().removeAction(action); }

void Node::stopActionByTag(int tag) { ActionManager::shared().removeActionByTag(tag, this); }

NodeAction* Node::getActionByTag(int tag) const {
    return ActionManager::shared().getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::numberOfRunningActions() const {
    return ActionManager::shared().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// --- Scheduling ---------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority, Scheduler::Ahead ahead) {
    // The callback captures a bare pointer, which is sound because the destructor unschedules
    // under the same key. A node that is not running registers paused, and onEnter resumes it.
    Scheduler::shared().scheduleUpdate(
        schedulerKey(this), priority, !running_,
        [this](float dt) {
            RefPtr<Node> keep(this);  // an update may remove this node from its parent
            update(dt);
        },
        ahead);
}

void Node::unscheduleUpdate() { Scheduler::shared().unscheduleUpdate(schedulerKey(this)); }

void Node::schedule(Selector selector, float interval, unsigned repeat, float delay) {
    if (!selector) return;
    // The cast to a Ref member is valid only because the object it is called on is this very node.
    Scheduler::shared().schedule(this, static_cast<Scheduler::RefSelector>(selector), interval, repeat, delay, !running_);
}

void Node::unschedule(Selector selector) {
    if (selector) Scheduler::shared().unschedule(schedulerKey(this), static_cast<Scheduler::RefSelector>(selector));
}

void Node::unscheduleAllSelectors() { Scheduler::shared().unscheduleAllForTarget(schedulerKey(this)); }

bool Node::isScheduled(Selector selector) const {
    return selector && Scheduler::shared().isScheduled(schedulerKey(this), static_cast<Scheduler::RefSelector>(selector));
}

void Node::pauseSchedulerAndActions() {
    Scheduler::shared().pauseTarget(schedulerKey(this));
    ActionManager::shared().pauseTarget(this);
}

// onEnter calls this, so a pause made by hand before the node enters does not outlast entering.
void Node::resumeSchedulerAndActions() {
    Scheduler::shared().resumeTarget(schedulerKey(this));
    ActionManager::shared().resumeTarget(this);
}

}  // namespace zl
