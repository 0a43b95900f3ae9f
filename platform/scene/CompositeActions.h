// Actions that run other actions: Sequence, Spawn, Repeat, RepeatForever, and DelayTime (the
// pause a sequence is built with). Inner actions are retained and driven through update(t),
// except inside RepeatForever, which steps its inner action itself.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/scene/NodeAction.h"

namespace zl {

/// Runs two actions one after the other; longer lists nest to the left ((a, b), c).
/// Time carries over: one large step can finish the first and advance the second.
class Sequence : public ActionInterval {
public:
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    /// Null for an empty list; a single action gets a do-nothing partner.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* copy() const override;
    Sequence* reverse() const override;

private:
    RefPtr<FiniteTimeAction> actions_[2];
    float split_ = 0;  // the fraction of the duration the first action takes
    int last_ = -1;    // the action updated last (-1: none yet)
};

/// Runs two actions at the same time; the shorter one is padded with a delay.
class Spawn : public ActionInterval {
public:
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    /// Null for an empty list; longer lists nest to the left.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* copy() const override;
    Spawn* reverse() const override;

private:
    RefPtr<FiniteTimeAction> first_, second_;
};

/// Runs an action `times` times in a row (its duration is the inner one times `times`).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* copy() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerIsInstant_ = false;
};

/// Runs an interval action again and again without end. When a step finishes the inner
/// action, the time past its end begins the next round: restart, step(0), step(leftover).
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* copy() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

/// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    DelayTime* copy() const override;
    DelayTime* reverse() const override;
};

}  // namespace zl
