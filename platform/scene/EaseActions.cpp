/*
 * Reshapes the progress of an inner action so that it speeds up, slows down, wobbles or bounces
 * over an unchanged duration. The curves are plain functions without state; each ease class picks
 * one through its ease() override, and ActionEase::update() passes the bent value to the inner
 * action. Starting and stopping are forwarded, so the inner action needs no driver of its own. The
 * classes share three templates for create(), copy() and reverse(), and carry their rate or period
 * along through them.
 */
#include "platform/scene/EaseActions.h"

#include <cmath>
#include <numbers>

namespace zl {

// --- Curves -----------------------------------------------------------------------------------

namespace ease {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;  // a 10% dip / overshoot
}  // namespace

// At rate 2, t = 0.5 gives 0.25 here and about 0.707 from rateOut(), which is the inverse
// function. Since rateOut() divides by the rate, it must not be 0.
float rateIn(float t, float rate) { return std::pow(t, rate); }
float rateOut(float t, float rate) { return std::pow(t, 1 / rate); }

float rateInOut(float t, float rate) {
    t *= 2;
    // At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the two halves meet at 0.5.
    return t < 1 ? 0.5f * std::pow(t, rate) : 1 - 0.5f * std::pow(2 - t, rate);
}

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
// exponentialOut() pins its end at 1 for the same reason.
float exponentialIn(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float exponentialOut(float t) { return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }

float exponentialInOut(float t) {
    // Without this the ends would miss 0 and 1 by about 0.0005. In between, t is remapped to -1..1
    // and both halves reach 0.5 in the middle.
    if (t == 0 || t == 1) return t;
    t = 2 * t - 1;
    return t < 0 ? 0.5f * std::pow(2.0f, 10 * t) : 0.5f * (2 - std::pow(2.0f, -10 * t));
}

// Halfway through, sineIn() has covered about 0.293 of the way and sineOut() about 0.707.
float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }

float elasticIn(float t, float period) {
    if (t == 0 || t == 1) return t;
    // A quarter period of phase shift puts the sine at -1 when the shifted t is 0, so with the
    // minus sign the curve arrives at exactly 1. The period is a divisor and must not be 0.
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    const float s = period / 4;
    // The same shift makes the sine -1 at the start, cancelling the + 1, and the shrinking power
    // then damps the wobble around 1.
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    // A period of 0 would be a division by zero below, so 0.45 takes its place.
    if (period == 0) period = 0.3f * 1.5f;
    const float s = period / 4;
    t = 2 * t - 1;
    // Each half is an elastic curve scaled to half height; on both sides of the middle the value
    // approaches 0.5.
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return 0.5f * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float bounceOut(float t) {
    // Four parabolas, each bounce a quarter as high as the one before.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        // Subtracting the middle of the segment puts the parabola's lowest point there. For t =
        // 0.5 this leaves about -0.045, and the result is 0.0156 + 0.75 = 0.7656. The segment
        // touches 1 again at both of its ends.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// bounceOut() turned by half a turn: t = 0.5 gives 1 - 0.7656 = 0.2344.
float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float bounceInOut(float t) {
    // Each half runs a full bounce curve at double speed and half height; t = 0.25 gives 0.5 * (1
    // - bounceOut(0.5)), about 0.117.
    return t < 0.5f ? 0.5f * (1 - bounceOut(1 - 2 * t)) : 0.5f * bounceOut(2 * t - 1) + 0.5f;
}

// Lowest at about -0.1 near t = 0.42, so the inner action has to accept progress below 0.
float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }

float backOut(float t) {
    t -= 1;
    // Equal to 1 - backIn(1 - t), which puts the peak of about 1.1 near t = 0.58; the inner action
    // gets progress above 1 there.
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

}  // namespace ease

// --- Bases ------------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) return false;
    // The inner action is driven through update() alone, so this duration is what sets its pace.
    initWithDuration(inner->getDuration());
    inner_ = inner;
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

bool EaseRateAction::initWithAction(ActionInterval* inner, float rate) {
    rate_ = rate;
    // The qualified name is required, because the two-argument version here hides the base one.
    return ActionEase::initWithAction(inner);
}

bool EaseElastic::initWithAction(ActionInterval* inner, float period) {
    period_ = period;
    // Unqualified, initWithAction(inner) would choose this same method with its default period and
    // recurse without end.
    return ActionEase::initWithAction(inner);
}

// --- The easings ------------------------------------------------------------------------------

namespace {

// create(): a new autoreleased ease of E around `inner` (extra: the rate or the period).
template <class E, class... Extra>
E* makeEase(ActionInterval* inner, Extra... extra) {
    if (!inner) return nullptr;
    // An empty extra pack calls the one-argument initWithAction(), so eases without a parameter
    // use the same template.
    return createAutoreleased<E>([&](E& e) { return e.initWithAction(inner, extra...); });
}

// copy(): the same ease around a copy of the inner action; null when that cannot be copied.
template <class E, class... Extra>
E* copyEase(const ActionInterval* inner, Extra... extra) {
    // The ease gets its own inner action, so the copy can run on another target without disturbing
    // this one. Adopting lets innerCopy drop its reference once the new ease holds one.
    RefPtr<ActionInterval> innerCopy = RefPtr<ActionInterval>::adopt(inner->copy());
    if (!innerCopy) return nullptr;
    auto* e = new E();
    e->initWithAction(innerCopy, extra...);
    return e;
}

// reverse(): the mirrored ease R around the reversed inner action; null when it has none.
template <class R, class... Extra>
ActionInterval* reverseEase(const ActionInterval* inner, Extra... extra) {
    ActionInterval* reversed = inner->reverse();
    // Playing backwards turns a curve f(t) into 1 - f(1 - t), which is why callers name the
    // opposite ease as R.
    return reversed ? makeEase<R>(reversed, extra...) : nullptr;
}

}  // namespace

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return makeEase<EaseIn>(inner, rate); }
EaseIn* EaseIn::copy() const { return copyEase<EaseIn>(inner_, rate_); }
// The rate carries over unchanged, pairing t^rate with t^(1/rate).
ActionInterval* EaseIn::reverse() const { return reverseEase<EaseOut>(inner_, rate_); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return makeEase<EaseOut>(inner, rate); }
EaseOut* EaseOut::copy() const { return copyEase<EaseOut>(inner_, rate_); }
ActionInterval* EaseOut::reverse() const { return reverseEase<EaseIn>(inner_, rate_); }

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) { return makeEase<EaseInOut>(inner, rate); }
EaseInOut* EaseInOut::copy() const { return copyEase<EaseInOut>(inner_, rate_); }
// The curve is its own mirror image (0.125 at a quarter, 0.875 at three quarters for rate 2), so
// the reverse stays the same class.
ActionInterval* EaseInOut::reverse() const { return reverseEase<EaseInOut>(inner_, rate_); }

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* inner) { return makeEase<EaseExponentialIn>(inner); }
EaseExponentialIn* EaseExponentialIn::copy() const { return copyEase<EaseExponentialIn>(inner_); }
ActionInterval* EaseExponentialIn::reverse() const { return reverseEase<EaseExponentialOut>(inner_); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) { return makeEase<EaseExponentialOut>(inner); }
EaseExponentialOut* EaseExponentialOut::copy() const { return copyEase<EaseExponentialOut>(inner_); }
ActionInterval* EaseExponentialOut::reverse() const { return reverseEase<EaseExponentialIn>(inner_); }

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* inner) { return makeEase<EaseExponentialInOut>(inner); }
EaseExponentialInOut* EaseExponentialInOut::copy() const { return copyEase<EaseExponentialInOut>(inner_); }
ActionInterval* EaseExponentialInOut::reverse() const { return reverseEase<EaseExponentialInOut>(inner_); }

EaseSineIn* EaseSineIn::create(ActionInterval* inner) { return makeEase<EaseSineIn>(inner); }
EaseSineIn* EaseSineIn::copy() const { return copyEase<EaseSineIn>(inner_); }
ActionInterval* EaseSineIn::reverse() const { return reverseEase<EaseSineOut>(inner_); }

EaseSineOut* EaseSineOut::create(ActionInterval* inner) { return makeEase<EaseSineOut>(inner); }
EaseSineOut* EaseSineOut::copy() const { return copyEase<EaseSineOut>(inner_); }
ActionInterval* EaseSineOut::reverse() const { return reverseEase<EaseSineIn>(inner_); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) { return makeEase<EaseSineInOut>(inner); }
EaseSineInOut* EaseSineInOut::copy() const { return copyEase<EaseSineInOut>(inner_); }
ActionInterval* EaseSineInOut::reverse() const { return reverseEase<EaseSineInOut>(inner_); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) { return makeEase<EaseElasticIn>(inner, period); }
EaseElasticIn* EaseElasticIn::copy() const { return copyEase<EaseElasticIn>(inner_, period_); }
// Keeping the period gives the reversed ease the same spacing between wobbles.
ActionInterval* EaseElasticIn::reverse() const { return reverseEase<EaseElasticOut>(inner_, period_); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) { return makeEase<EaseElasticOut>(inner, period); }
EaseElasticOut* EaseElasticOut::copy() const { return copyEase<EaseElasticOut>(inner_, period_); }
ActionInterval* EaseElasticOut::reverse() const { return reverseEase<EaseElasticIn>(inner_, period_); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) { return makeEase<EaseElasticInOut>(inner, period); }
EaseElasticInOut* EaseElasticInOut::copy() const { return copyEase<EaseElasticInOut>(inner_, period_); }
ActionInterval* EaseElasticInOut::reverse() const { return reverseEase<EaseElasticInOut>(inner_, period_); }

EaseBounceIn* EaseBounceIn::create(ActionInterval* inner) { return makeEase<EaseBounceIn>(inner); }
EaseBounceIn* EaseBounceIn::copy() const { return copyEase<EaseBounceIn>(inner_); }
ActionInterval* EaseBounceIn::reverse() const { return reverseEase<EaseBounceOut>(inner_); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) { return makeEase<EaseBounceOut>(inner); }
EaseBounceOut* EaseBounceOut::copy() const { return copyEase<EaseBounceOut>(inner_); }
ActionInterval* EaseBounceOut::reverse() const { return reverseEase<EaseBounceIn>(inner_); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* inner) { return makeEase<EaseBounceInOut>(inner); }
EaseBounceInOut* EaseBounceInOut::copy() const { return copyEase<EaseBounceInOut>(inner_); }
// Symmetric around the middle like the other in-out curves, so only the inner action changes
// direction.
ActionInterval* EaseBounceInOut::reverse() const { return reverseEase<EaseBounceInOut>(inner_); }

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return makeEase<EaseBackIn>(inner); }
EaseBackIn* EaseBackIn::copy() const { return copyEase<EaseBackIn>(inner_); }
ActionInterval* EaseBackIn::reverse() const { return reverseEase<EaseBackOut>(inner_); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return makeEase<EaseBackOut>(inner); }
EaseBackOut* EaseBackOut::copy() const { return copyEase<EaseBackOut>(inner_); }
// The overshoot past 1 at the end becomes an equally deep dip below 0 at the start.
ActionInterval* EaseBackOut::reverse() const { return reverseEase<EaseBackIn>(inner_); }

}  // namespace zl
