// Node: the element of the scene graph. A node has a place in its parent (position, anchor,
// content size, scale, rotation in degrees clockwise, skew), a z-order among its siblings
// (ties kept in order of arrival), a tag, visibility, opacity and colour, one retained user
// object, and children it owns. It runs node actions and scheduled updates once it is running
// (entered into a running scene). Coordinates are points with y upward.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Scheduler.h"  // the update hook's type

namespace zl {

class NodeAction;
class Renderer;
struct ActionTargetElement;

/// One element of the scene graph.
class Node : public Ref {
public:
    /// A per-frame or timed callback of a node: `static_cast<Node::Selector>(&MyNode::tick)`,
    /// or through the templated helpers below.
    using Selector = void (Node::*)(float dt);
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    static Node* create();
    virtual bool init() { return true; }
    Node();
    ~Node() override;

    // --- Tree ----------------------------------------------------------------------------
    /// Adds `child` (retained) with its own z-order and tag; enters it when this is running.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    /// The first child with `tag`, or null.
    Node* getChildByTag(int tag) const;
    /// Children in drawing order once sorted (z-order, then order of arrival).
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// Detaches from the parent, cleaning up (stopping actions and updates) when asked.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Gives `child` a new z-order; its order of arrival is renewed.
    virtual void reorderChild(Node* child, int zOrder);
    /// Sorts the children by z-order and order of arrival when an add or reorder left them unsorted.
    void sortAllChildren();
    /// Readies this node and every visible descendant for drawing as drawing itself would
    /// (children sorted, prepareToDraw run, parents first); the frame calls it whether or not
    /// it draws, so nothing the game does depends on whether a frame is drawn.
    void prepareVisibleTree();
    /// What a node moves or updates before it is drawn (a parallax placing its layers); it
    /// must leave nothing for visit() to change. Nothing here.
    virtual void prepareToDraw() {}

    // --- Geometry --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// Anchor in the unit square of the content size ((0.5, 0.5) is the centre).
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    /// The anchor in points of the content size.
    Vec2 getAnchorPointInPoints() const { return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height}; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    /// When set, the position places the lower-left corner rather than the anchor
    /// (layers and scenes are placed this way).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setScale(float scale) { setScaleX(scale); setScaleY(scale); }
    /// The x scale (the uniform scale when x and y agree).
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    /// Skew in degrees.
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    /// The node's rectangle in its parent's space (the bounding box of the transformed content).
    Rect boundingBox() const;

    // --- Order, identity, visibility ---------------------------------------------------------
    int getZOrder() const { return zOrder_; }
    /// Sets the z-order; a child goes through its parent's reorderChild (renewing its order of arrival).
    void setZOrder(int zOrder);
    unsigned getOrderOfArrival() const { return orderOfArrival_; }
    /// Sets the tie-breaker among equal z-orders directly (node copying uses it); the parent
    /// re-sorts on its next sort.
    void setOrderOfArrival(unsigned order);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// The one retained user object (node variables live here).
    Ref* getUserObject() const { return userObject_.get(); }
    void setUserObject(Ref* object) { userObject_ = object; }
    /// A non-owning pointer for the node's owner to use freely.
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    // --- Opacity and colour (0-255) ---------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    /// Own opacity times the parent's displayed opacity when cascading.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    /// Whether children multiply their opacity / colour by this node's.
    void setCascadeOpacityEnabled(bool on);
    void setCascadeColorEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    /// Called by the parent when its displayed opacity / colour changes.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Transforms ---------------------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    /// World point to this node's space (origin at the lower-left of the content).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The same, with the origin at the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- Life cycle ---------------------------------------------------------------------------
    /// Entered into a running scene: resumes its actions and updates, then enters the children.
    virtual void onEnter();
    /// The scene transition that brought it in has finished.
    virtual void onEnterTransitionDidFinish();
    /// A scene transition that takes it out is starting.
    virtual void onExitTransitionDidStart();
    /// Leaving the running scene: pauses its actions and updates, then exits the children.
    virtual void onExit();
    /// Stops every action and scheduled callback, recursively (removal with clean-up).
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Drawing ------------------------------------------------------------------------------
    /// Draws the node and its children in z-order (negative z first, then itself, then the
    /// rest); skipped when invisible. `parentTransform` maps the parent's space to the target.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws this node alone; `transform` maps its space to the target. Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& transform) {}

    // --- Actions (through the ActionManager) --------------------------------------------------
    /// Starts `action` on this node and returns it.
    NodeAction* runAction(NodeAction* action);
    void stopAllActions();
    void stopAction(NodeAction* action);
    void stopActionByTag(int tag);
    NodeAction* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- Scheduling (through the Scheduler) ---------------------------------------------------
    /// Calls update(dt) every frame at priority 0 / at `priority` (lower runs first).
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    /// `ahead` asks for the memory the update will read, ahead of it (Scheduler::Ahead).
    void scheduleUpdateWithPriority(int priority, Scheduler::Ahead ahead = nullptr);
    void unscheduleUpdate();
    /// Calls `selector` every `interval` seconds (every frame for 0), `repeat` more times after
    /// the first call (kRepeatForever: without end), the first call after `delay`.
    void schedule(Selector selector, float interval = 0, unsigned repeat = kRepeatForever, float delay = 0);
    /// Once, after `delay`.
    void scheduleOnce(Selector selector, float delay) { schedule(selector, 0, 0, delay); }
    void unschedule(Selector selector);
    void unscheduleAllSelectors();
    bool isScheduled(Selector selector) const;
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = kRepeatForever, float delay = 0) {
        schedule(static_cast<Selector>(selector), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) { scheduleOnce(static_cast<Selector>(selector), delay); }
    template <class T>
    void unschedule(void (T::*selector)(float)) { unschedule(static_cast<Selector>(selector)); }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const { return isScheduled(static_cast<Selector>(selector)); }
    /// Pauses / resumes this node's actions and scheduled callbacks (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    /// The per-frame callback scheduleUpdate calls.
    virtual void update(float dt) {}

protected:
    void markTransformDirty() { transformDirty_ = true; }

private:
    friend class ActionManager;  // keeps actionElement_

    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchorPointForPosition_ = false;

    int zOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    bool visible_ = true;
    bool running_ = false;
    bool childrenSorted_ = true;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    mutable bool transformDirty_ = true;

    // What every frame reads of thousands of nodes stays within the first two cache lines.
    RefPtr<Ref> userObject_;
    ActionTargetElement* actionElement_ = nullptr;  // this node's entry in the action manager, if any
    Node* parent_ = nullptr;  // not owned: the parent owns us
    std::vector<RefPtr<Node>> children_;
    void* userData_ = nullptr;

    mutable AffineTransform transform_;  // node-to-parent, recomputed when dirty
};

}  // namespace zl
