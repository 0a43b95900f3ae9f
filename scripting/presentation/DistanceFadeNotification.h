// DistanceFadeNotification: fades a marker child by its distance from its parent object's
// origin: transparent beyond "transparentDistance", opaque within "opaqueDistance" (points),
// linear between. The first time it turns opaque it runs the action "onOpaque" on the marker.
#pragma once

#include "platform/base/RefPtr.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// The distance fade of a marker.
class DistanceFadeNotification : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(DistanceFadeNotification)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    float transparentDistance_ = 0, opaqueDistance_ = 0;
    RefPtr<Dictionary> onOpaque_;
    bool notified_ = false;
};

}  // namespace zl::actions
