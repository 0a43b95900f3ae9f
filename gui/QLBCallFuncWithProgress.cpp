/*
 * Turns each update of a timed action into a callback carrying the current progress, and skips it
 * when the target or the callback is missing.
 */
#include "gui/QLBCallFuncWithProgress.h"

namespace zl {

BoxedDouble* BoxedDouble::create(double value) {
    auto* box = new BoxedDouble(value);
    box->autorelease();
    return box;
}

QLBCallFuncWithProgress* QLBCallFuncWithProgress::create(float duration, Ref* target, Callback callback) {
    return createAutoreleased<QLBCallFuncWithProgress>([&](QLBCallFuncWithProgress& action) {
        action.target_ = target;
        action.callback_ = std::move(callback);
        return action.initWithDuration(duration);
    });
}

void QLBCallFuncWithProgress::update(float t) {
    Ref* target = target_.get();
    if (!target || !callback_) return;
    // The box is autoreleased, so a callback that keeps it must retain it.
    callback_(target, BoxedDouble::create(t));
}

QLBCallFuncWithProgress* QLBCallFuncWithProgress::copy() const {
    auto* action = new QLBCallFuncWithProgress();
    // The copy reports to the same target, again without keeping it alive.
    action->target_ = target_.get();
    action->callback_ = callback_;
    action->initWithDuration(getDuration());
    return action;
}

}  // namespace zl
