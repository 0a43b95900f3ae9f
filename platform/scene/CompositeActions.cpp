/*
 * Combines actions into larger ones by translating the parent's progress into progress of the
 * parts. Sequence splits the 0..1 range between two parts, Spawn hands the same progress to both,
 * and Repeat stretches it over several rounds; RepeatForever passes on seconds instead. Parts are
 * started and stopped by their parent, and startWithTarget() resets the bookkeeping (last_,
 * completed_) that update() depends on. create() and reverse() return autoreleased actions, copy()
 * returns one the caller owns, and a part that has no copy or reverse makes the whole result null.
 */
#include "platform/scene/CompositeActions.h"

#include <cmath>

namespace zl {

namespace {

/// The do-nothing partner of a one-action sequence.
class NoAction : public ActionInstant {
public:
    // The ownership differs between these two: copyOfPair() adopts what copy() returns, while
    // Sequence::reverse() uses the result of reverse() without releasing it.
    NoAction* copy() const override { return new NoAction(); }
    NoAction* reverse() const override { return static_cast<NoAction*>((new NoAction())->autorelease()); }
};

// ((a, b), c) ...; a lone action is paired with a NoAction. Null when any action is null.
template <class Composite>
Composite* nestToTheLeft(FiniteTimeAction* const* actions, size_t count) {
    if (count == 0 || !actions[0]) return nullptr;
    if (count == 1) {
        // The partner makes a lone action fit the two-part layout, so the composites need no
        // special case for it.
        return Composite::createWithTwoActions(actions[0], static_cast<NoAction*>((new NoAction())->autorelease()));
    }
    FiniteTimeAction* nested = actions[0];
    // A null entry makes createWithTwoActions() return null, which ends the loop and becomes the
    // result.
    for (size_t i = 1; i < count && nested; ++i) nested = Composite::createWithTwoActions(nested, actions[i]);
    // The cast holds because with two or more actions, nested last came from
    // Composite::createWithTwoActions() or is null.
    return static_cast<Composite*>(nested);
}

// Copies of composites copy their parts; a part that cannot be copied makes the whole null.
template <class Composite, class Part>
Composite* copyOfPair(const RefPtr<Part>& first, const RefPtr<Part>& second) {
    // Adopting takes over the reference copy() hands out, so if only one of the two copies
    // succeeds it is released on the early return.
    RefPtr<FiniteTimeAction> a = RefPtr<FiniteTimeAction>::adopt(first->copy());
    RefPtr<FiniteTimeAction> b = RefPtr<FiniteTimeAction>::adopt(second->copy());
    if (!a || !b) return nullptr;
    auto* c = new Composite();
    c->initWithTwoActions(a, b);
    return c;
}

}  // namespace

// --- Sequence ---------------------------------------------------------------------------------

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) return nullptr;
    return createAutoreleased<Sequence>([&](Sequence& s) { return s.initWithTwoActions(first, second); });
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return nestToTheLeft<Sequence>(actions.begin(), actions.size());
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return nestToTheLeft<Sequence>(actions.data(), actions.size());
}

bool Sequence::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) return false;
    initWithDuration(first->getDuration() + second->getDuration());
    actions_[0] = first;
    actions_[1] = second;
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A first part of 1 s and a second of 3 s give 0.25. update() then maps t = 0.5 to the second
    // part at (0.5 - 0.25) / 0.75, about a third of its way.
    split_ = actions_[0]->getDuration() / duration_;
    last_ = -1;
}

void Sequence::stop() {
    // Just the part updated last is still running: update() stops the first one when it moves on
    // to the second, and before any update neither has been started.
    if (last_ != -1) actions_[last_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // Which action owns `t`, and that action's own progress.
    int found;
    float local;
    if (t < split_) {
        found = 0;
        // With a split_ of 0 only a negative t gets here, as an ease that dips below 0 can pass;
        // the zero-length part then counts as complete.
        local = split_ != 0 ? t / split_ : 1;
    } else {
        found = 1;
        // A split_ of 1 leaves the second part no share of the range, so it goes straight to its
        // end instead of dividing by zero.
        local = split_ == 1 ? 1 : (t - split_) / (1 - split_);
    }
    if (found == 1) {
        if (last_ == -1) {
            // The first action was skipped over in one step: it still runs, and ends.
            actions_[0]->startWithTarget(target);
            actions_[0]->update(1);
            actions_[0]->stop();
        } else if (last_ == 0) {
            // Updates seldom land exactly on the split, so the first part is brought to its end
            // state before the second one starts.
            actions_[0]->update(1);
            actions_[0]->stop();
        }
    } else if (last_ == 1) {
        // Going backwards (a reversed ease): undo the second action.
        actions_[1]->update(0);
        actions_[1]->stop();
    }
    // An instant second action has already done its work.
    if (found == last_ && actions_[found]->isDone()) return;
    // Starting a part only when its turn comes lets it read the target as the other part left it;
    // Animate, for one, records the displayed frame at its start.
    if (found != last_) actions_[found]->startWithTarget(target);
    actions_[found]->update(local);
    last_ = found;
}

Sequence* Sequence::copy() const { return copyOfPair<Sequence>(actions_[0], actions_[1]); }

Sequence* Sequence::reverse() const {
    // Both the parts and their order are reversed: (a, b) becomes (reversed b, reversed a).
    FiniteTimeAction* second = actions_[1]->reverse();
    FiniteTimeAction* first = actions_[0]->reverse();
    return second && first ? createWithTwoActions(second, first) : nullptr;
}

// --- Spawn ------------------------------------------------------------------------------------

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) return nullptr;
    return createAutoreleased<Spawn>([&](Spawn& s) { return s.initWithTwoActions(first, second); });
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return nestToTheLeft<Spawn>(actions.begin(), actions.size());
}

bool Spawn::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) return false;
    const float d1 = first->getDuration(), d2 = second->getDuration();
    initWithDuration(std::max(d1, d2));
    first_ = first;
    second_ = second;
    // Both halves have to last as long as the whole, since update() gives them the same t. For 1 s
    // and 3 s, the first becomes a sequence of itself and a 2 s delay.
    if (d1 > d2) {
        second_ = Sequence::createWithTwoActions(second, DelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        first_ = Sequence::createWithTwoActions(first, DelayTime::create(d2 - d1));
    }
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    first_->startWithTarget(target);
    second_->startWithTarget(target);
}

void Spawn::stop() {
    first_->stop();
    second_->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // The first may remove the target: the second then has nothing to change.
    if (getTarget()) first_->update(t);
    if (getTarget()) second_->update(t);
}

// The stored halves already contain their padding, so the copies start out about equally long.
Spawn* Spawn::copy() const { return copyOfPair<Spawn>(first_, second_); }

Spawn* Spawn::reverse() const {
    // A padded half is a Sequence, so reversing it moves the delay to the front: a 1 s action
    // beside a 3 s one now waits 2 s and finishes together with it.
    FiniteTimeAction* first = first_->reverse();
    FiniteTimeAction* second = second_->reverse();
    return first && second ? createWithTwoActions(first, second) : nullptr;
}

// --- Repeat -----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return createAutoreleased<Repeat>([&](Repeat& r) { return r.initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    // Decides which way update() counts rounds, since an instant has no progress to spread over
    // time.
    innerIsInstant_ = dynamic_cast<ActionInstant*>(action) != nullptr;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // The first round starts here; update() starts just the later ones, which is why it checks
    // completed_ before restarting an instant.
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    // The last round may already have stopped inner_ in update(), so an inner action has to cope
    // with a second stop().
    inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    if (innerIsInstant_) {
        // Instants take no time: all rounds happen at the end.
        while (t >= 1 && completed_ < times_ && getTarget()) {
            if (completed_ > 0) inner_->startWithTarget(target);
            inner_->update(1);
            inner_->stop();
            ++completed_;
        }
        return;
    }
    // With 4 times, t = 0.6 gives 2.4: two rounds are brought to their end, then the third is
    // updated to 0.4.
    const float rounds = t * static_cast<float>(times_);
    while (completed_ < times_ && rounds >= static_cast<float>(completed_ + 1)) {
        inner_->update(1);
        inner_->stop();
        ++completed_;
        // No restart after the final round, so inner_ stays at its end state.
        if (completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ < times_) inner_->update(rounds - static_cast<float>(completed_));
}

Repeat* Repeat::copy() const {
    RefPtr<FiniteTimeAction> inner = RefPtr<FiniteTimeAction>::adopt(inner_->copy());
    if (!inner) return nullptr;
    auto* r = new Repeat();
    r->initWithAction(inner, times_);
    return r;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = inner_->reverse();
    return inner ? create(inner, times_) : nullptr;
}

// --- RepeatForever ----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return createAutoreleased<RepeatForever>([&](RepeatForever& r) { return r.initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!inner_->isDone()) return;
    Node* target = getTarget();
    if (!target) return;
    // Read before the restart, which begins a new time count. An inner action of 1 s that has
    // reached 1.25 s passes 0.25 s on to the next round, so the loop does not drift.
    const float leftover = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(target);
    inner_->step(0);  // the first step of a round counts no time
    inner_->step(leftover);
}

RepeatForever* RepeatForever::copy() const {
    RefPtr<ActionInterval> inner = RefPtr<ActionInterval>::adopt(inner_->copy());
    if (!inner) return nullptr;
    auto* r = new RepeatForever();
    r->initWithAction(inner);
    return r;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? create(inner) : nullptr;
}

// --- DelayTime --------------------------------------------------------------------------------

DelayTime* DelayTime::create(float seconds) {
    return createAutoreleased<DelayTime>([&](DelayTime& d) { return d.initWithDuration(seconds); });
}

DelayTime* DelayTime::copy() const {
    auto* d = new DelayTime();
    d->initWithDuration(duration_);
    return d;
}

// A pause is the same in both directions. Returning null here would make any Sequence with a
// delay, and any padded Spawn, impossible to reverse.
DelayTime* DelayTime::reverse() const { return create(duration_); }

}  // namespace zl
