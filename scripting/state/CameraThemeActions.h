// The actions that steer the camera and the theme: AddCameraTarget (the acting object becomes
// a camera target), CameraTargetOffset ("offset" { "x", "y" }, points), CameraSpeed ("speed",
// the share of the remaining distance closed per second), LoadTheme ("sku") and
// LoadPreviousTheme. AddCameraTarget and the two theme actions act the moment their event runs
// them; the others at their step.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Makes the acting object a camera target.
class AddCameraTarget : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(AddCameraTarget)
    void startWithTarget(Node* target) override;
    bool wasAdded() const { return added_; }

private:
    bool added_ = false;
};

/// Sets the camera's offset from its targets.
class CameraTargetOffset : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(CameraTargetOffset)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    Vec2 offset_;
};

/// Sets the camera's speed.
class CameraSpeed : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(CameraSpeed)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    float speed_ = 0;
};

/// Activates the theme "sku".
class LoadTheme : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(LoadTheme)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void startWithTarget(Node* target) override;
    virtual const std::string& getSku() const { return sku_; }
    virtual void setSku(const std::string& sku) { sku_ = sku; }

private:
    std::string sku_;
};

/// Activates the theme that was active before the current one.
class LoadPreviousTheme : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(LoadPreviousTheme)
    void startWithTarget(Node* target) override;
};

}  // namespace zl::actions
