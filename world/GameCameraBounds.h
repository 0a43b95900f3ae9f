// GameCameraBounds: the box the camera's position is held inside (points, lower-left corner
// of the view).
#pragma once

#include "platform/base/Ref.h"

namespace zl {

/// Limits of the camera position.
class GameCameraBounds : public Ref {
public:
    /// A new autoreleased box with the four limits in this order.
    static GameCameraBounds* cameraWithBounds(float maxX, float minX, float maxY, float minY);
    bool initWithBounds(float maxX, float minX, float maxY, float minY);

    float maxX = 0, minX = 0, maxY = 0, minY = 0;
};

}  // namespace zl
