// The actions that turn and scale an object: RotateBy, ScaleTo, ScaleNode and ScaleCollider.
#pragma once

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Turns the object over "duration" by an amount no key sets, so it holds its rotation.
class RotateBy : public GameObjectActionInterval {
public:
    ZL_ACTION_CLASS(RotateBy)
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float amount_ = 0;            // degrees clockwise
    float start_ = 0, end_ = 0;   // degrees clockwise
};

/// Scales the object (and its circle collider) to "scale" (0) over "duration".
class ScaleTo : public GameObjectActionInterval {
public:
    ZL_ACTION_CLASS(ScaleTo)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    /// The node the action scales.
    virtual Node* scaledNode() const;
    float scale_ = 0;
    float start_ = 1;
};

/// Scales only the object's visual node to "scale" (1) over "duration"; colliders stay.
class ScaleNode : public ScaleTo {
public:
    ZL_ACTION_CLASS(ScaleNode)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;

protected:
    Node* scaledNode() const override;
};

/// Resizes the body's first circle collider to the object's "collisionScale" (1) times the
/// radius it had at the first run, when the scale changed by more than 0.001.
class ScaleCollider : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ScaleCollider)
    void update(float t) override;
    float getAppliedScale() const { return applied_; }

private:
    bool first_ = true;
    float applied_ = 1;
    float base_ = 1;  // metres at scale 1
};

}  // namespace zl::actions
