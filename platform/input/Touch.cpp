// Touch: locations are converted on every read, so a touch stays right across a resize.
#include "platform/input/Touch.h"

#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

namespace zl {

void Touch::setTouchInfo(int id, const Vec2& pixels) {
    id_ = id;
    previousPoint_ = startCaptured_ ? point_ : pixels;
    point_ = pixels;
    if (!startCaptured_) {
        startPoint_ = pixels;
        startCaptured_ = true;
    }
}

Vec2 Touch::getLocation() const { return SceneManager::shared().convertToGL(point_); }

Vec2 Touch::getPreviousLocation() const { return SceneManager::shared().convertToGL(previousPoint_); }

Vec2 Touch::getStartLocation() const { return SceneManager::shared().convertToGL(startPoint_); }

Vec2 Touch::getLocationInNode(const Node& node) const { return node.convertToNodeSpace(getLocation()); }

}  // namespace zl
