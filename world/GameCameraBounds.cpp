/*
 * Builds the box of limits that GameCamera clamps its goal against, storing the four values as
 * given, each maximum ahead of its minimum.
 */
#include "world/GameCameraBounds.h"

#include "platform/base/RefPtr.h"

namespace zl {

GameCameraBounds* GameCameraBounds::cameraWithBounds(float maxX_, float minX_, float maxY_, float minY_) {
    return createAutoreleased<GameCameraBounds>([&](GameCameraBounds& b) { return b.initWithBounds(maxX_, minX_, maxY_, minY_); });
}

bool GameCameraBounds::initWithBounds(float maxX_, float minX_, float maxY_, float minY_) {
    maxX = maxX_;
    minX = minX_;
    maxY = maxY_;
    minY = minY_;
    return true;
}

}  // namespace zl
