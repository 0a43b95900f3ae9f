// Easings: wrappers that bend the progress t of an inner interval action, and the curves
// themselves (zl::ease, each mapping 0 to 0 and 1 to 1). Elastic and back curves overshoot.
// Reversing an ease reverses its inner action and mirrors the curve (in <-> out).
#pragma once

#include "platform/scene/NodeAction.h"

namespace zl {

namespace ease {
float rateIn(float t, float rate);     ///< t^rate
float rateOut(float t, float rate);    ///< t^(1/rate)
float rateInOut(float t, float rate);  ///< rateIn on the first half, mirrored on the second
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float backIn(float t);   ///< dips below 0 before rising (overshoot 1.70158)
float backOut(float t);  ///< passes 1 before settling
}  // namespace ease

/// Base of the easings: runs `inner` over the same duration with a bent t.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* inner);
    ActionInterval* getInnerAction() const { return inner_.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { inner_->update(ease(t)); }
    /// The curve.
    virtual float ease(float t) const = 0;

protected:
    RefPtr<ActionInterval> inner_;
};

/// An ease with a rate (the power of t).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* inner, float rate);
    float getRate() const { return rate_; }

protected:
    float rate_ = 2;
};

/// An elastic ease with a period (default 0.3).
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* inner, float period = 0.3f);
    float getPeriod() const { return period_; }

protected:
    float period_ = 0.3f;
};

// The easings. Each create(inner, ...) returns null when `inner` is null.

/// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    float ease(float t) const override { return ease::rateIn(t, rate_); }
    EaseIn* copy() const override;
    ActionInterval* reverse() const override;
};

/// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    float ease(float t) const override { return ease::rateOut(t, rate_); }
    EaseOut* copy() const override;
    ActionInterval* reverse() const override;
};

/// Starts and ends slowly, with a rate.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    float ease(float t) const override { return ease::rateInOut(t, rate_); }
    EaseInOut* copy() const override;
    ActionInterval* reverse() const override;
};

/// Starts very slowly, then rushes (2^(10(t-1))).
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* inner);
    float ease(float t) const override { return ease::exponentialIn(t); }
    EaseExponentialIn* copy() const override;
    ActionInterval* reverse() const override;
};

/// Rushes, then settles (1 - 2^(-10t)).
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    float ease(float t) const override { return ease::exponentialOut(t); }
    EaseExponentialOut* copy() const override;
    ActionInterval* reverse() const override;
};

/// Exponential on both ends.
class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* inner);
    float ease(float t) const override { return ease::exponentialInOut(t); }
    EaseExponentialInOut* copy() const override;
    ActionInterval* reverse() const override;
};

/// A quarter sine wave at the start.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* inner);
    float ease(float t) const override { return ease::sineIn(t); }
    EaseSineIn* copy() const override;
    ActionInterval* reverse() const override;
};

/// A quarter sine wave at the end.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner);
    float ease(float t) const override { return ease::sineOut(t); }
    EaseSineOut* copy() const override;
    ActionInterval* reverse() const override;
};

/// A half sine wave.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* inner);
    float ease(float t) const override { return ease::sineInOut(t); }
    EaseSineInOut* copy() const override;
    ActionInterval* reverse() const override;
};

/// Winds up with growing wobbles before going.
class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* inner, float period = 0.3f);
    float ease(float t) const override { return ease::elasticIn(t, period_); }
    EaseElasticIn* copy() const override;
    ActionInterval* reverse() const override;
};

/// Overshoots and wobbles into place.
class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    float ease(float t) const override { return ease::elasticOut(t, period_); }
    EaseElasticOut* copy() const override;
    ActionInterval* reverse() const override;
};

/// Elastic on both ends.
class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* inner, float period = 0.3f);
    float ease(float t) const override { return ease::elasticInOut(t, period_); }
    EaseElasticInOut* copy() const override;
    ActionInterval* reverse() const override;
};

/// Bounces off the start.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* inner);
    float ease(float t) const override { return ease::bounceIn(t); }
    EaseBounceIn* copy() const override;
    ActionInterval* reverse() const override;
};

/// Lands with bounces.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* inner);
    float ease(float t) const override { return ease::bounceOut(t); }
    EaseBounceOut* copy() const override;
    ActionInterval* reverse() const override;
};

/// Bounces on both ends.
class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* inner);
    float ease(float t) const override { return ease::bounceInOut(t); }
    EaseBounceInOut* copy() const override;
    ActionInterval* reverse() const override;
};

/// Backs up a little before going.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);
    float ease(float t) const override { return ease::backIn(t); }
    EaseBackIn* copy() const override;
    ActionInterval* reverse() const override;
};

/// Overshoots a little and comes back.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    float ease(float t) const override { return ease::backOut(t); }
    EaseBackOut* copy() const override;
    ActionInterval* reverse() const override;
};

}  // namespace zl
