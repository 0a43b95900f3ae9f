/*
 * Steers a body's vertical velocity along a ballistic curve until it has climbed a set height. The
 * first step measures the start, computes the launch speed and either gives up or supersedes the
 * player's other boosts; later steps overwrite the vertical velocity from the elapsed time. Giving
 * up and completing both end in finishAndSendEvent, which takes the boost out of the tick lists
 * before the player hears of it.
 */
#include "scripting/player/BoostToHeight.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/GameObjectDef.h"
#include "world/World.h"

namespace zl::actions {

bool BoostToHeight::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) height_ = definition->floatForKey("height");
    resetIvars();
    return true;
}

void BoostToHeight::resetIvars() {
    firstStep_ = true;
    notStarted_ = true;
}

void BoostToHeight::step(float dt) {
    if (finished_) return;
    GameObject* player = getGameObject();
    World* world = player ? player->getWorld() : nullptr;
    b2Body* body = player ? player->getBody() : nullptr;
    if (!world || !body) return;
    const float g = world->getGravity().y;
    const float ptm = world->getPtmRatio();
    const float vy = body->GetLinearVelocity().y;
    if (firstStep_) {
        startHeight_ = player->getPosition().y / ptm;
        // With gravity -10, scale 1 and height 5 this is the root of 2 · 10 · 5 · 1, so 10 m/s;
        // after 0.5 s the curve below asks for 10 - 5 = 5 m/s.
        launchSpeed_ = std::sqrt(2 * std::fabs(g) * body->GetGravityScale() * height_);
        elapsed_ = 0;
        if (vy - launchSpeed_ > 0.1f) {
            finishAndSendEvent("onBoostToHeightNotStartedDueToUnderspeed");
            return;
        }
        notStarted_ = false;
        // Comes after the speed test, so that a boost which does not start leaves the running ones
        // alone.
        cancelOtherBoostToHeights();
    }
    const float u = launchSpeed_ + elapsed_ * g;
    // The climb ends at the height, once the body falls, or when something made it over 0.1 m/s
    // faster than the curve. The first step may begin during a fall, hence firstStep_.
    if (player->getPosition().y / ptm < startHeight_ + height_ && (vy >= 0 || firstStep_) && vy - u <= 0.1f) {
        const b2Vec2 v(body->GetLinearVelocity().x, u);
        if (v.x != 0 || v.y != 0) body->SetAwake(true);
        body->SetLinearVelocity(v);
    } else {
        finishAndSendEvent("onBoostToHeightCompleted");
        return;
    }
    elapsed_ += dt;
    firstStep_ = false;
}

void BoostToHeight::cancelOtherBoostToHeights() {
    GameObject* player = getGameObject();
    for (GameObjectDef* def = player->getDefinition(); def; def = def->getParent()) {
        for (Ref* bound : player->actionsForEvent(def->getType(), "onTickLate")) {
            RefPtr<BoostToHeight> other(dynamic_cast<BoostToHeight*>(bound));  // the list may hold the last reference
            // removeFrom marks a boost finished, so one bound in several lists is told and stopped
            // once.
            if (!other || other == this || other->finished_) continue;
            player->sendEvent("onBoostToHeightSuperseded");
            player->stopAction(other);
            other->removeFrom(*player);
        }
    }
}

void BoostToHeight::removeThisBoostToHeight() {
    finished_ = true;
    if (GameObject* player = getGameObject()) removeFrom(*player);
}

void BoostToHeight::removeFrom(GameObject& player) {
    finished_ = true;
    RefPtr<BoostToHeight> keep(this);  // the list may hold the last reference
    for (GameObjectDef* def = player.getDefinition(); def; def = def->getParent())
        player.removeActionForEvent(def->getType(), "onTickLate", this);
}

// The event goes last, so a handler that adds a new boost finds this one already out of the lists.
void BoostToHeight::finishAndSendEvent(const std::string& event) {
    finished_ = true;
    GameObject* player = getGameObject();
    if (!player) return;
    RefPtr<BoostToHeight> keep(this);  // stopping and removing may drop the last references
    player->stopAction(this);
    removeFrom(*player);
    player->sendEvent(event);
}

}  // namespace zl::actions
