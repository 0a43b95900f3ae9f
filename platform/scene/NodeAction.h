// NodeAction and its timing bases: what the ActionManager steps once per frame.
//
// - NodeAction: a target, the original target, a tag; startWithTarget, step(dt), update(t),
//   isDone, stop. The target is held weakly: it reads as null once the node is freed.
// - FiniteTimeAction: adds a duration (seconds).
// - ActionInterval: runs update(t) with t going 0 → 1 over its duration. Its first step after
//   startWithTarget counts no time (t = 0); later steps add dt. It is done once the elapsed
//   time reaches the duration, so an action never given a duration steps once with t = 0,
//   and one given 0 seconds (stored as FLT_EPSILON) steps t = 0, then t = 1 on the next frame.
// - ActionInstant: done after its first step, which calls update(1).
// copy() follows Ref: a new action (count 1, not autoreleased) with the same settings and no
// running state. reverse() returns a new autoreleased action, or null where it has no meaning.
#pragma once

#include "platform/base/RefPtr.h"

namespace zl {

class Node;

/// Base of every node action.
class NodeAction : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    NodeAction* copy() const override { return nullptr; }
    /// True once the action has nothing more to do (the manager then stops and removes it).
    virtual bool isDone() const { return true; }
    /// Called by the manager when the action starts on `target`.
    virtual void startWithTarget(Node* target);
    /// Whether startWithTarget does nothing but bind the action to its target (and note the
    /// start in the trace) and stop nothing but unbind it: the manager may then keep such an
    /// action that runs repeatedly bound to its target between runs, sparing both.
    virtual bool bindsOnly() const { return false; }
    /// Called when the action finishes; clears the target.
    virtual void stop();
    /// Called once per frame with the frame's time in seconds.
    virtual void step(float dt) {}
    /// Applies progress `t` (0 to 1; eases may overshoot).
    virtual void update(float t) {}
    virtual NodeAction* reverse() const { return nullptr; }

    /// The node the action changes (null before start, after stop, or once freed).
    Node* getTarget() const { return target_.get(); }
    void setTarget(Node* target);
    /// The node the action was started on (the manager's key for it).
    Node* getOriginalTarget() const { return originalTarget_.get(); }
    void setOriginalTarget(Node* target);
    int getTag() const { return tag_; }
    /// Sets the tag; the manager, which keeps the tags of running actions, learns of it.
    void setTag(int tag);
    /// Marks an action its owner runs again and again on one target (an object's bound
    /// action): once done, the manager keeps it in its place while the owner holds it, so
    /// that running it again costs no new entry.
    void setRunsRepeatedly(bool repeatedly) { runsRepeatedly_ = repeatedly; }
    bool runsRepeatedly() const { return runsRepeatedly_; }

private:
    // What the manager reads of a finished action sits in the first cache line, beside the count.
    int tag_ = kInvalidTag;
    bool runsRepeatedly_ = false;
    WeakRef<Node> target_;
    WeakRef<Node> originalTarget_;
};

/// An action with a duration in seconds.
class FiniteTimeAction : public NodeAction {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    FiniteTimeAction* copy() const override { return nullptr; }
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float duration_ = 0;
};

/// An action that runs update(t) once per frame over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    /// Stores `seconds`, or FLT_EPSILON for 0 so that the action still ends on a step with t = 1.
    bool initWithDuration(float seconds);
    /// Seconds counted since the start (the first step counts none).
    float getElapsed() const { return elapsed_; }
    bool isDone() const override { return elapsed_ >= duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInterval* copy() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

protected:
    float elapsed_ = 0;
    bool firstTick_ = true;
};

/// An action that does its work in one step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override { update(1); }
    ActionInstant* copy() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }
};

}  // namespace zl
