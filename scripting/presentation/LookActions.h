// The actions that change how the visual node is drawn: FadeTo ("opacity" 0 to 255) and TintTo
// ("color" { "r", "g", "b" }) over "duration", BlendFunc ("src", "dst" GL factor names), ZOrder
// ("z") and ZOrderByHeight (lower objects in front).
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Fades the visual node to "opacity".
class FadeTo : public GameObjectActionInterval {
public:
    ZL_ACTION_CLASS(FadeTo)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    uint8_t getOpacity() const { return to_; }

private:
    uint8_t from_ = 255, to_ = 0;
};

/// Tints the visual node to "color".
class TintTo : public GameObjectActionInterval {
public:
    ZL_ACTION_CLASS(TintTo)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B from_, to_;
};

/// Sets a sprite's blend function.
class BlendFunc : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(BlendFunc)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string src_, dst_;
};

/// Re-orders the object in its parent to "z".
class ZOrder : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ZOrder)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    int z_ = 0;
};

/// Re-orders the object to minus the bottom of its visual node in the world.
class ZOrderByHeight : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ZOrderByHeight)
    void update(float t) override;
};

}  // namespace zl::actions
