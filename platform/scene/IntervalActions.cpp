/*
 * Moves, jumps, scales, turns, fades and tints a node by adding a share t of a total change to a
 * start value. initWithDuration() stores the parameters, startWithTarget() reads the node's
 * current state and update() writes the result, so the calls must come in that order. Actions that
 * go to a fixed end can work out their change only at the start; those that go by an amount bring
 * it along, except ScaleBy, whose change depends on the starting scale. Copies are built from the
 * parameters alone, so none of the progress of a running action carries over.
 */
#include "platform/scene/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace zl {

namespace {

// Eases may overshoot: clamp before narrowing to a byte (truncating, as colours always did).
uint8_t toByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

// The call resolves to the initWithDuration that T declares or inherits, so the same vector
// argument is a distance for MoveBy and an end point for MoveTo.
template <class T, class... Args>
T* makeAction(Args... args) {
    return createAutoreleased<T>([&](T& a) { return a.initWithDuration(args...); });
}

// Used by copy(): the result is not autoreleased, so it is the caller's to release. Pass the
// parameters the action was set up with, not values derived at the start, such as MoveTo's delta_.
template <class T, class... Args>
T* copyAction(Args... args) {
    auto* a = new T();
    a->initWithDuration(args...);
    return a;
}

}  // namespace

// --- MoveBy / MoveTo --------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return makeAction<MoveBy>(duration, delta); }

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

// Both points begin equal to the node's position, so the first update finds no outside movement
// unless something moves the node in between.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // Whatever moved the node since our last update shifts our path along with it.
    start_ += target->getPosition() - previous_;
    // With delta (100, 0) from (0, 0), t = 0.5 puts the node at (50, 0). If other code then moves
    // it to (50, 10), start_ becomes (0, 10) and t = 0.75 gives (75, 10). previous_ must hold
    // exactly what is written to the node, or our own step would count as outside movement.
    previous_ = start_ + delta_ * t;
    target->setPosition(previous_);
}

MoveBy* MoveBy::copy() const { return copyAction<MoveBy>(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) { return makeAction<MoveTo>(duration, position); }

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    // The distance is unknown until there is a target, so a zero vector holds its place.
    MoveBy::initWithDuration(duration, Vec2());
    end_ = position;
    return true;
}

// From here MoveBy::update does the work with the distance found now. Outside movement during the
// run therefore shifts the final position away from end_ by the same amount.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    if (target) delta_ = end_ - target->getPosition();
}

MoveTo* MoveTo::copy() const { return copyAction<MoveTo>(duration_, end_); }

// --- JumpBy / JumpTo --------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned jumps) {
    return makeAction<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, unsigned jumps) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // Each hop is the parabola 4h·f·(1 − f) over its own fraction f of the time.
    const float f = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // With 2 jumps, height 50 and delta (100, 0), t = 0.25 gives f = 0.5 and the offset (25, 50),
    // the top of the first hop. At t = 1, f wraps to 0, so the height term vanishes and the node
    // lands on the full delta.
    const Vec2 offset(delta_.x * t, height_ * 4 * f * (1 - f) + delta_.y * t);
    start_ += target->getPosition() - previous_;
    previous_ = start_ + offset;
    target->setPosition(previous_);
}

JumpBy* JumpBy::copy() const { return copyAction<JumpBy>(duration_, delta_, height_, jumps_); }
// The height keeps its sign, so the hops still rise on the way back.
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned jumps) {
    return makeAction<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, unsigned jumps) {
    JumpBy::initWithDuration(duration, Vec2(), height, jumps);
    end_ = position;
    return true;
}

// The base call records the start point; delta_ then replaces the zero vector set by
// initWithDuration before the first update uses it.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    if (target) delta_ = end_ - target->getPosition();
}

JumpTo* JumpTo::copy() const { return copyAction<JumpTo>(duration_, end_, height_, jumps_); }

// --- ScaleTo / ScaleBy ------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return makeAction<ScaleTo>(duration, sx, sy); }

bool ScaleTo::initWithDuration(float duration, float sx, float sy) {
    ActionInterval::initWithDuration(duration);
    endX_ = sx;
    endY_ = sy;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    target->setScaleX(startX_ + deltaX_ * t);
    target->setScaleY(startY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::copy() const { return copyAction<ScaleTo>(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float sx, float sy) { return makeAction<ScaleBy>(duration, sx, sy); }

// Here endX_ and endY_ are factors, so the deltas the base call has just computed are wrong for
// this class and are replaced. From scale 2 with factor 3 the delta is 2 * 3 - 2 = 4, and the node
// ends at 6. The base call must come first, as it reads the starting scale.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

ScaleBy* ScaleBy::copy() const { return copyAction<ScaleBy>(duration_, endX_, endY_); }
// Inverse factors undo the scaling: after 2 has become 6, a factor of 1/3 gives a delta of -4 and
// leads back to 2.
ScaleBy* ScaleBy::reverse() const { return create(duration_, 1 / endX_, 1 / endY_); }

// --- RotateTo / RotateBy ----------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return makeAction<RotateTo>(duration, degrees); }

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    end_ = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // Bring the start within one turn, then take the shorter way to the end.
    start_ = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340, which becomes +20, so the node turns on through 360
    // and finishes at 370 instead of 10. A difference of exactly 180 either way is left as it is.
    delta_ = end_ - start_;
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (Node* target = getTarget()) target->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::copy() const { return copyAction<RotateTo>(duration_, end_); }

RotateBy* RotateBy::create(float duration, float degrees) { return makeAction<RotateBy>(duration, degrees); }

bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    angle_ = degrees;
    return true;
}

// The start angle is not reduced and the angle not shortened, unlike in RotateTo: 720 degrees
// makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (Node* target = getTarget()) target->setRotation(start_ + angle_ * t);
}

RotateBy* RotateBy::copy() const { return copyAction<RotateBy>(duration_, angle_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -angle_); }

// --- Fades ------------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return makeAction<FadeTo>(duration, opacity); }

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    to_ = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // The bytes are promoted to int before the subtraction, so fading down works: from 200 to 100
    // the difference is -100, and t = 0.5 gives 150.
    if (Node* target = getTarget()) target->setOpacity(toByte(from_ + (to_ - from_) * t));
}

FadeTo* FadeTo::copy() const { return copyAction<FadeTo>(duration_, to_); }

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>([&](FadeIn& a) { return a.initWithDuration(duration, 255); });
}
FadeIn* FadeIn::copy() const { return copyAction<FadeIn>(duration_, uint8_t{255}); }
// The reverse fades to zero, not to the opacity the node had before. FadeTo is the return type
// because FadeIn and FadeOut share only that base.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>([&](FadeOut& a) { return a.initWithDuration(duration, 0); });
}
FadeOut* FadeOut::copy() const { return copyAction<FadeOut>(duration_, uint8_t{0}); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- Tints ------------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) { return makeAction<TintTo>(duration, r, g, b); }

bool TintTo::initWithDuration(float duration, uint8_t r, uint8_t g, uint8_t b) {
    ActionInterval::initWithDuration(duration);
    to_ = {r, g, b};
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // Each channel runs on its own from the colour read at the start, so colour changes made by
    // other code during the action are overwritten.
    target->setColor({toByte(from_.r + (to_.r - from_.r) * t), toByte(from_.g + (to_.g - from_.g) * t),
                      toByte(from_.b + (to_.b - from_.b) * t)});
}

TintTo* TintTo::copy() const { return copyAction<TintTo>(duration_, to_.r, to_.g, to_.b); }

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return makeAction<TintBy>(duration, dr, dg, db);
}

bool TintBy::initWithDuration(float duration, int16_t dr, int16_t dg, int16_t db) {
    ActionInterval::initWithDuration(duration);
    deltaR_ = dr;
    deltaG_ = dg;
    deltaB_ = db;
    return true;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintBy::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    // Only the written value is clamped: a channel at 200 with a delta of 100 shows 250 at t = 0.5
    // and stays at 255 from t = 0.55 on.
    target->setColor({toByte(from_.r + deltaR_ * t), toByte(from_.g + deltaG_ * t), toByte(from_.b + deltaB_ * t)});
}

TintBy* TintBy::copy() const { return copyAction<TintBy>(duration_, deltaR_, deltaG_, deltaB_); }

TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back to the parameter type.
    return create(duration_, static_cast<int16_t>(-deltaR_), static_cast<int16_t>(-deltaG_), static_cast<int16_t>(-deltaB_));
}

}  // namespace zl
