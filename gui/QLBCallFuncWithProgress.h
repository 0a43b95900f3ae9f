// QLBCallFuncWithProgress: a timed step that reports its progress (0 to 1, after any ease
// around it) to a member operation of a target on every frame, boxed as a BoxedDouble (the
// power-up timer bar follows it). Nothing is called once the target is gone.
#pragma once

#include <functional>

#include "platform/base/RefPtr.h"
#include "platform/scene/NodeAction.h"

namespace zl {

/// A reference-counted double.
class BoxedDouble : public Ref {
public:
    /// A new autoreleased box.
    static BoxedDouble* create(double value);
    double getValue() const { return value_; }
    Ref* copy() const override { return new BoxedDouble(value_); }

private:
    explicit BoxedDouble(double value) : value_(value) {}
    double value_ = 0;
};

/// An interval action that calls back with its progress.
class QLBCallFuncWithProgress : public ActionInterval {
public:
    /// Called with the target and the progress.
    using Callback = std::function<void(Ref* target, BoxedDouble* progress)>;

    /// Calls `callback` on `target` (held weakly) with the progress for `duration` seconds.
    static QLBCallFuncWithProgress* create(float duration, Ref* target, Callback callback);
    /// The same with a member operation of the target.
    template <class T>
    static QLBCallFuncWithProgress* create(float duration, T* target, void (T::*member)(BoxedDouble*)) {
        return create(duration, target, [member](Ref* object, BoxedDouble* progress) {
            if (T* typed = dynamic_cast<T*>(object)) (typed->*member)(progress);
        });
    }

    void update(float t) override;
    QLBCallFuncWithProgress* copy() const override;

private:
    WeakRef<Ref> target_;
    Callback callback_;
};

}  // namespace zl
