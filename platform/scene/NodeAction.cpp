/*
 * Ties an action to its target and turns frame times into progress: startWithTarget sets the
 * target and rewinds the clock, then each step passes update a fraction of the duration from 0 to
 * 1.
 */
#include "platform/scene/NodeAction.h"

#include <algorithm>
#include <cfloat>

#include "platform/scene/ActionManager.h"
#include "platform/scene/Node.h"  // WeakRef<Node> needs the complete type

namespace zl {

void NodeAction::setTarget(Node* target) { target_ = target; }
void NodeAction::setOriginalTarget(Node* target) { originalTarget_ = target; }

void NodeAction::setTag(int tag) {
    tag_ = tag;
    if (Node* target = getOriginalTarget()) ActionManager::shared().retag(this, target);
}

void NodeAction::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

// The original target stays set after stopping.
void NodeAction::stop() { target_.reset(); }

bool ActionInterval::initWithDuration(float seconds) {
    // A zero duration would divide by zero and finish before its t = 1 step.
    duration_ = seconds == 0 ? FLT_EPSILON : seconds;
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// The first step ignores dt and reports 0, so a 2-second action stepped by 0.5 gives 0, 0.25, 0.5.
void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    update(std::clamp(elapsed_ / std::max(duration_, FLT_EPSILON), 0.0f, 1.0f));
}

}  // namespace zl
