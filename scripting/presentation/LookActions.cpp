/*
 * Changes the opacity, tint, blending and draw order of an object. The two interval actions read
 * their goal from the definition, capture the visual node's present value in startWithTarget, and
 * blend between the two in update, so startWithTarget has to come first. The instant actions apply
 * their value in a single update. The visual node is looked up again on each call, and an object
 * without one is skipped.
 */
#include "scripting/presentation/LookActions.h"

#include <algorithm>

#include "gui/NodeGeometry.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/Sprite.h"

namespace zl::actions {

namespace {

// Clamps before narrowing: 300 becomes 255, where a bare cast would wrap it to 44.
uint8_t byteFrom(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

Node* visualOf(const GameObjectAction& action) {
    GameObject* object = action.getGameObject();
    return object ? object->getVisualNode() : nullptr;
}

// The subtraction is done in int, so falling values work: 200 to 100 at t = 0.25 gives 175.
// Fractions are cut off, and t must stay within 0 to 1 for the result to fit a byte.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) { return static_cast<uint8_t>(from + (to - from) * t); }

}  // namespace

bool FadeTo::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInterval::initWithDef(definition, def);
    if (definition) to_ = byteFrom(definition->intForKey("opacity"));
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    GameObjectActionInterval::startWithTarget(target);
    // Starting from the present opacity avoids a jump when an earlier fade was cut short.
    if (Node* visual = visualOf(*this)) from_ = visual->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* visual = visualOf(*this)) visual->setOpacity(lerpByte(from_, to_, t));
}

bool TintTo::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInterval::initWithDef(definition, def);
    // Without a "color" entry the goal keeps its default.
    if (const Dictionary* color = definition ? definition->dictionaryForKey("color") : nullptr) {
        to_ = Color3B{byteFrom(color->intForKey("r")), byteFrom(color->intForKey("g")),
                      byteFrom(color->intForKey("b"))};
    }
    return true;
}

void TintTo::startWithTarget(Node* target) {
    GameObjectActionInterval::startWithTarget(target);
    if (Node* visual = visualOf(*this)) from_ = visual->getColor();
}

void TintTo::update(float t) {
    if (Node* visual = visualOf(*this))
        visual->setColor(Color3B{lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

bool BlendFunc::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    src_ = definition->valueForKey("src")->text();
    dst_ = definition->valueForKey("dst")->text();
    return true;
}

void BlendFunc::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(visualOf(*this))) sprite->setBlendFuncWithSrc(src_, dst_);
}

bool ZOrder::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) z_ = definition->intForKey("z");
    return true;
}

void ZOrder::update(float) {
    GameObject* object = getGameObject();
    if (object && object->getParent()) object->getParent()->reorderChild(object, z_);
}

void ZOrderByHeight::update(float) {
    GameObject* object = getGameObject();
    Node* visual = visualOf(*this);
    // A non-null visual implies a non-null object, so object needs no check of its own.
    if (!visual || !object->getParent()) return;
    // A bottom edge at 40 gives z -40 and one at 120 gives -120, so the lower object is drawn
    // later, on top. Fractions are dropped, so edges within the same whole unit can tie.
    object->getParent()->reorderChild(object, static_cast<int>(-NodeGeometry::worldBottom(*visual)));
}

}  // namespace zl::actions
