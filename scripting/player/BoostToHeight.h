// BoostToHeight: carries the player "height" metres up on a ballistic profile: it launches at
// L = √(2 · |g| · gravity scale · height) and holds the vertical velocity at L + t · g until
// the height is reached (or something else changed the velocity), then sends
// "onBoostToHeightCompleted". Meant to be added at run time to the player's "onTickLate" list
// (AddAction), so that it steps once per frame until it finishes. A newer boost supersedes the
// running ones ("onBoostToHeightSuperseded"); one that would be slower than the current rise
// does not start ("onBoostToHeightNotStartedDueToUnderspeed").
#pragma once

#include <string>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// A rise to an exact height.
class BoostToHeight : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(BoostToHeight)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void step(float dt) override;
    bool isDone() const override { return true; }

    /// Back to the state before the first step.
    void resetIvars();
    /// Stops every other running BoostToHeight of the player and tells its object.
    void cancelOtherBoostToHeights();
    /// Takes this boost out of the player's "onTickLate" lists.
    void removeThisBoostToHeight();
    /// Stops, leaves the lists and sends `event` to the player.
    void finishAndSendEvent(const std::string& event);

    bool isFinished() const { return finished_; }
    float getLaunchSpeed() const { return launchSpeed_; }

private:
    float height_ = 0;        // metres
    bool firstStep_ = true;
    float startHeight_ = 0;   // metres
    float launchSpeed_ = 0;   // metres per second
    float elapsed_ = 0;       // seconds
    bool notStarted_ = true;
    bool finished_ = false;   // finished or superseded: it has left the lists
    /// Takes this boost out of every "onTickLate" list of `player`'s definition chain; may free
    /// it when the lists held the last reference, so callers keep it alive while they use it.
    void removeFrom(GameObject& player);
};

}  // namespace zl::actions
