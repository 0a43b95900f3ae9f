#include "scripting/motion/TransformActions.h"

#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/NodeVariables.h"

namespace zl::actions {

// --- RotateBy ---------------------------------------------------------------------------------

void RotateBy::startWithTarget(Node* target) {
    GameObjectActionInterval::startWithTarget(target);
    // The node's rotation follows the body's, in the same clockwise degrees that setRotation takes.
    start_ = target ? target->getRotation() : 0;
    end_ = start_ + amount_;
}

void RotateBy::update(float t) {
    if (GameObject* object = getGameObject()) object->setRotation(start_ + (end_ - start_) * t);
}

// --- ScaleTo, ScaleNode -----------------------------------------------------------------------

bool ScaleTo::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInterval::initWithDef(definition, def);
    if (definition) scale_ = definition->floatForKey("scale");
    return true;
}

Node* ScaleTo::scaledNode() const { return getGameObject(); }

void ScaleTo::startWithTarget(Node* target) {
    GameObjectActionInterval::startWithTarget(target);
    Node* node = scaledNode();
    start_ = node ? node->getScale() : 1;
}

void ScaleTo::update(float t) {
    if (Node* node = scaledNode()) node->setScale(start_ + (scale_ - start_) * t);
}

bool ScaleNode::initWithDef(Dictionary* definition, GameObjectDef* def) {
    ScaleTo::initWithDef(definition, def);
    if (!definition || !definition->containsKey("scale")) scale_ = 1;
    return true;
}

Node* ScaleNode::scaledNode() const {
    GameObject* object = getGameObject();
    return object ? object->getVisualNode() : nullptr;
}

// --- ScaleCollider ----------------------------------------------------------------------------

namespace {

b2Fixture* firstCircle(b2Body* body) {
    for (b2Fixture* f = body ? body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
        if (f->GetType() == b2Shape::e_circle) return f;
    }
    return nullptr;
}

float collisionScale(const GameObject& object) {
    return NodeVariables::variableForKey(object, "collisionScale") ? NodeVariables::floatForKey(object, "collisionScale") : 1.0f;
}

}  // namespace

void ScaleCollider::update(float) {
    GameObject* object = getGameObject();
    if (!object) return;
    b2Body* body = object->getBody();
    const float k = collisionScale(*object);
    if (first_) {
        first_ = false;
        applied_ = k;
        const b2Fixture* circle = firstCircle(body);
        base_ = (circle ? circle->GetShape()->m_radius : 1.0f) / k;
    }
    if (std::fabs(k - applied_) <= 0.001f) return;
    b2Fixture* circle = firstCircle(body);
    if (!circle) return;
    // The collider is resized in place rather than destroyed and created again: the object
    // keeps a pointer to its fixture. The result is the same circle a new fixture would be:
    // centred on the body, the old material, the default collision filter, the mass refreshed.
    auto* shape = static_cast<b2CircleShape*>(circle->GetShape());
    shape->m_radius = k * base_;
    shape->m_p.SetZero();
    circle->SetFilterData(b2Filter());
    body->ResetMassData();
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase box
    applied_ = k;
}

}  // namespace zl::actions
