/*
 * Changes a node or calls back into other code in full on each update(), whatever the progress
 * value t. The factories store the parameters and return an autoreleased object, while copy()
 * returns a bare new one. The node comes from getTarget(), so it has to be set before update();
 * the actions that change a node do nothing when it is null. Call-backs pass from update() to the
 * virtual execute(), which lets CallFuncN and CallFuncND supply their own arguments.
 */
#include "platform/scene/InstantActions.h"

#include "platform/scene/Node.h"
#include "platform/scene/SpriteNode.h"

namespace zl {

namespace {

// Returns the same pointer it was given, so a factory can end in one expression. copy() leaves
// this step out, and reverse() in the call-back classes adds it back around copy().
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

// --- Call-backs -------------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc();
    a->function_ = std::move(function);
    return autoreleased(a);
}

// Invoking an empty std::function throws std::bad_function_call; with this test an action without
// a function does nothing.
void CallFunc::execute() {
    if (function_) function_();
}

CallFunc* CallFunc::copy() const {
    auto* a = new CallFunc();
    a->function_ = function_;
    return a;
}

CallFunc* CallFunc::reverse() const { return autoreleased(copy()); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* a = new CallFuncN();
    a->function_ = std::move(function);
    return autoreleased(a);
}

// function_ is this class's own member and hides the private one in CallFunc, which stays empty. A
// null target is passed on, so the function must be ready for it.
void CallFuncN::execute() {
    if (function_) function_(getTarget());
}

CallFuncN* CallFuncN::copy() const {
    auto* a = new CallFuncN();
    a->function_ = function_;
    return a;
}

CallFuncN* CallFuncN::reverse() const { return autoreleased(copy()); }

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data) {
    auto* a = new CallFuncND();
    a->function_ = std::move(function);
    a->data_ = data;
    return autoreleased(a);
}

void CallFuncND::execute() {
    if (function_) function_(getTarget(), data_);
}

// Only the pointer is copied: both actions refer to the same data, which has to outlive them both.
CallFuncND* CallFuncND::copy() const {
    auto* a = new CallFuncND();
    a->function_ = function_;
    a->data_ = data_;
    return a;
}

CallFuncND* CallFuncND::reverse() const { return autoreleased(copy()); }

// --- Visibility and placement -----------------------------------------------------------------

Show* Show::create() { return autoreleased(new Show()); }

void Show::update(float t) {
    if (Node* target = getTarget()) target->setVisible(true);
}

// The reverse doesn't restore an earlier state: a node that was already visible ends up hidden
// after Show and its reverse.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide()); }

void Hide::update(float t) {
    if (Node* target = getTarget()) target->setVisible(false);
}

ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }

// The result depends on the visibility at the time of the call, so two updates cancel out and the
// reverse is simply another toggle.
void ToggleVisibility::update(float t) {
    if (Node* target = getTarget()) target->setVisible(!target->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}

void Place::update(float t) {
    if (Node* target = getTarget()) target->setPosition(position_);
}

Place* Place::copy() const {
    auto* a = new Place();
    a->position_ = position_;
    return a;
}

// --- Flips ------------------------------------------------------------------------------------

FlipX* FlipX::create(bool flipped) {
    auto* a = new FlipX();
    a->flipped_ = flipped;
    return autoreleased(a);
}

// The cast gives null both for a missing target and for a node that is no sprite, so one test
// covers both. The stored value is set, not toggled, so repeating the update changes nothing.
void FlipX::update(float t) {
    if (auto* sprite = dynamic_cast<SpriteNode*>(getTarget())) sprite->setFlipX(flipped_);
}

FlipX* FlipX::copy() const {
    auto* a = new FlipX();
    a->flipped_ = flipped_;
    return a;
}

FlipY* FlipY::create(bool flipped) {
    auto* a = new FlipY();
    a->flipped_ = flipped;
    return autoreleased(a);
}

void FlipY::update(float t) {
    if (auto* sprite = dynamic_cast<SpriteNode*>(getTarget())) sprite->setFlipY(flipped_);
}

FlipY* FlipY::copy() const {
    auto* a = new FlipY();
    a->flipped_ = flipped_;
    return a;
}

// --- Removal ----------------------------------------------------------------------------------

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleased(a);
}

void RemoveSelf::update(float t) {
    if (Node* target = getTarget()) target->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::copy() const {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup_;
    return a;
}

}  // namespace zl
