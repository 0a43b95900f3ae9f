/*
 * Picks the animation whose compass direction lies nearest to a vector and starts it when the
 * choice changes. AnimateByMovement passes the object's velocity, AnimateByTarget the way from the
 * object to its target. Both ask usable first, because animateTowards uses the visual node and the
 * animations without testing them. current_ holds the number of the direction shown, which keeps a
 * running animation from restarting on each update.
 */
#include "scripting/presentation/AnimateByDirection.h"

#include <cmath>
#include <numbers>

#include "platform/base/Dictionary.h"
#include "platform/scene/NodeAction.h"
#include "world/GameObject.h"

namespace zl::actions {

namespace {

// West stands at both ends of kDirections because atan2 jumps between 180 and -180 there: -170 is
// 10 away from -180 but 350 from 180. Both entries have number 8, so crossing the jump does not
// restart the animation.
struct Direction {
    float degrees;
    const char* suffix;
    int number;
};

// The reference angles in the order they are tried; the first of equally near ones wins.
constexpr Direction kDirections[] = {
    {-180, "w", 8}, {-135, "sw", 3}, {-90, "s", 9}, {-45, "se", 2}, {0, "e", 7},
    {45, "ne", 4},  {90, "n", 6},    {135, "nw", 5}, {180, "w", 8},
};
// Has to differ from the numbers in kDirections, which run from 2 to 9.
constexpr int kIdle = 1;

bool usable(const GameObject* object) {
    const Node* visual = object ? object->getVisualNode() : nullptr;
    return visual && object->isVisible() && visual->isVisible() && object->getAnimations();
}

}  // namespace

void AnimateByDirection::animateTowards(GameObject* object, const Vec2& direction, const char* prefix) {
    Node* visual = object->getVisualNode();
    Dictionary* animations = object->getAnimations();
    if (direction.x == 0 && direction.y == 0) {
        if (current_ == kIdle) return;
        current_ = kIdle;
        visual->stopAllActions();
        if (auto* idle = animations->objectForKeyAs<NodeAction>("idle")) {
            visual->runAction(idle);
            object->sendEvent("onPlayAnimation:idle");
        }
        return;
    }
    const float theta = std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float>;
    const Direction* best = nullptr;
    NodeAction* bestAnimation = nullptr;
    std::string bestName;
    for (const Direction& d : kDirections) {
        std::string name = std::string(prefix) + d.suffix;
        auto* animation = animations->objectForKeyAs<NodeAction>(name);
        // Directions without an animation drop out, so a set of just e, n, w and s works too: (3,
        // 2) lies at about 34 degrees and takes e, 34 away, over n, 56 away.
        if (!animation) continue;
        if (!best || std::fabs(theta - d.degrees) < std::fabs(theta - best->degrees)) {
            best = &d;
            bestAnimation = animation;
            bestName = std::move(name);
        }
    }
    if (!best || best->number == current_) return;
    current_ = best->number;
    visual->stopAllActions();
    visual->runAction(bestAnimation);
    object->sendEvent("onPlayAnimation:" + bestName);
}

void AnimateByMovement::update(float) {
    GameObject* object = getGameObject();
    if (usable(object)) animateTowards(object, object->getLinearVelocity(), "move-");
}

void AnimateByTarget::update(float) {
    GameObject* object = getGameObject();
    GameObject* target = object ? object->getTarget() : nullptr;
    // Without a target the animation already running is left as it is.
    if (target && usable(object)) animateTowards(object, target->getPosition() - object->getPosition(), "target-");
}

}  // namespace zl::actions
