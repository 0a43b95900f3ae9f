// Autopilot: what the bot sees each frame (enemies, ledges) and where it goes: the landing it
// steers toward, and the enemy it swerves from.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/base/Array.h"
#include "platform/scene/SceneManager.h"
#include "world/Autopilot.h"
#include "world/AutopilotSight.h"
#include "world/GameObject.h"
#include "world/NodeVariables.h"
#include "world/Pattern.h"
#include "world/World.h"

namespace zl {

using autopilot::Flight;
using autopilot::flightOf;
using autopilot::halfSizeOf;
using autopilot::worldPositionOf;

namespace {

// What the player can land on, and what it would rather touch on the way.
constexpr std::string_view kLauncherType = "launcher";  // bounces higher than a ledge
constexpr std::string_view kLandingTypes[] = {"platform", kLauncherType};
constexpr std::string_view kPickupTypes[] = {"coin", "token"};
constexpr std::string_view kPowerupType = "powerup";
constexpr std::string_view kEnemyType = "enemy";
constexpr std::string_view kSpikeType = "enemy-spike";  // deadly from above too

}  // namespace

// Every live enemy of the world, where it is and how fast it moves (points, points per second),
// and every ledge the player would land on.
void Autopilot::lookAround(World& world) {
    enemies_.clear();
    ledges_.clear();
    const float pointsPerMetre = world.getPtmRatio() * world.getScale();
    for (const RefPtr<Pattern>& pattern : world.getActivePatterns()) {
        if (const Array* enemies = pattern->gameObjectsOfType(kEnemyType)) {
            for (const RefPtr<Ref>& item : *enemies) {
                const GameObject* enemy = static_cast<const GameObject*>(item.get());
                if (enemy->isDying()) continue;
                const bool spike = enemy->getType() == kSpikeType;
                enemies_.push_back({enemy, worldPositionOf(*enemy), enemy->getLinearVelocity() * pointsPerMetre, spike});
            }
        }
        for (std::string_view type : kLandingTypes) {
            const Array* ledges = pattern->gameObjectsOfType(type);
            if (!ledges) continue;
            for (const RefPtr<Ref>& item : *ledges) {
                const GameObject* ledge = static_cast<const GameObject*>(item.get());
                if (!ledge->isDying()) ledges_.push_back({ledge, worldPositionOf(*ledge), halfSizeOf(world, *ledge).width});
            }
        }
    }
}

// The landing worth the most: as high as the player's rise still reaches with its feet clear
// of the top (or the first one below it while it falls), near sideways, better a pickup on the
// way up. A landing whose way (there and the bounce after) an enemy crosses is left alone,
// unless all are: then the one the enemies come least near. Some enemies are worth hitting too.
Autopilot::Choice Autopilot::chooseGoal(World& world, const GameObject& player, const Vec2& at, float period,
                                        bool invincible, float floor) const {
    Reach reach{at, flightOf(world, player, at.y), halfSizeOf(world, player).height, period, floor, 0, invincible};
    reach.bottom = std::max(at.y - kLookBelow, deathLineOf(player));
    Choice best;
    Rating bestRating;
    auto consider = [&](std::string_view type, float bonus, bool needsLedgeBelow) {
        for (const RefPtr<Pattern>& pattern : world.getActivePatterns()) {
            const Array* objects = pattern->gameObjectsOfType(type);
            if (!objects) continue;
            for (const RefPtr<Ref>& item : *objects) {
                GameObject* candidate = static_cast<GameObject*>(item.get());
                if (candidate == &player || candidate->isDying()) continue;
                const std::optional<Rating> rating = rate(world, *candidate, {type, bonus, needsLedgeBelow}, reach);
                // Safe before near an enemy, then the score.
                if (!rating) continue;
                const bool better = rating->room == bestRating.room ? rating->score > bestRating.score
                                                                    : rating->room > bestRating.room;
                if (!best.goal || better) {
                    best = {candidate, rating->aim, rating->arrival};
                    bestRating = *rating;
                }
            }
        }
    };
    for (std::string_view type : kLandingTypes) consider(type, 0, false);
    if (reach.flight.vy > 0) {  // a pickup breaks no fall: worth a detour only on the way up
        for (std::string_view type : kPickupTypes) consider(type, kPickupBonus, true);
        consider(kPowerupType, kPowerupBonus, true);
    }
    consider(kEnemyType, invincible ? kSmashBonus : kEnemyBonus, true);
    return best;
}

// How good a goal `candidate` (of the kind `kind`) is from where the player is, or nothing when
// the player cannot or should not go there.
std::optional<Autopilot::Rating> Autopilot::rate(World& world, const GameObject& candidate, const Kind& kind,
                                                 const Reach& reach) const {
    const Vec2& at = reach.at;
    const Vec2 now = worldPositionOf(candidate);
    if (now.y <= reach.floor || now.y < reach.bottom || isShunned(candidate)) return std::nullopt;
    if (kind.type == kEnemyType && !isWorthHitting(candidate, now, at, reach.feet, reach.flight, reach.invincible))
        return std::nullopt;
    const float top = now.y + halfSizeOf(world, candidate).height;  // where the feet land
    if (top > at.y + reach.flight.rise() - reach.feet - kClearance) return std::nullopt;
    if (now.y < at.y - reach.feet && isBehindALedge(now, at.y - reach.feet, reach.period, &candidate)) return std::nullopt;
    // Where it will be when the player comes down to it (moving ledges move on).
    const float arrival = reach.flight.timeDownTo(top + reach.feet);
    const Vec2 velocity = candidate.getLinearVelocity() * (world.getPtmRatio() * world.getScale());
    const bool moving = velocity.x != 0;
    const Vec2 p(moving ? wrappedAcross(candidate, now.x + velocity.x * arrival) : now.x, now.y + velocity.y * arrival);
    // One about to wrap round an edge is hard to meet: the player wraps at its own width.
    if (moving && (p.x < 0 || p.x > SceneManager::shared().getWinSize().width)) return std::nullopt;
    const float sideways = std::fabs(wrappedDistance(at.x, p.x, reach.period));
    if (sideways > kLandingHalfWidth + kSideSpeed * arrival) return std::nullopt;  // too far to steer to in time
    if (kind.needsLedgeBelow && !hasLedgeBelow(p, reach.bottom, reach.period)) return std::nullopt;  // nothing after
    const float rise = kind.type == kLauncherType ? kLaunchRise : kBounceRise;
    const float room = reach.invincible ? kThreatRadius
                                        : pathRoom(at, reach.flight, {p, top + reach.feet, arrival, rise}, reach.period, &candidate);
    const float score = (p.y - at.y) + kind.bonus - kSidewaysCost * sideways - (moving ? kMovingCost : 0);
    return Rating{p, arrival, room, score};
}

// Whether steering into an enemy pays: smashing any on the way up while the player is
// invincible, or coming down on one but a spike just below (popped, it lifts the player; missed,
// it breaks no fall, so only one nearly under the player counts).
bool Autopilot::isWorthHitting(const GameObject& enemy, const Vec2& p, const Vec2& at, float feet, const Flight& flight,
                               bool invincible) {
    if (invincible) return flight.vy > 0;
    return enemy.getType() != kSpikeType && p.y < at.y - feet && std::fabs(p.x - at.x) < kLandingHalfWidth;
}

// Whether a ledge lies below `p` and above `bottom` (points) within a steer's reach sideways:
// after a pickup or an enemy the player needs something to come down on.
bool Autopilot::hasLedgeBelow(const Vec2& p, float bottom, float period) const {
    for (const Ledge& ledge : ledges_) {
        if (ledge.at.y < p.y && ledge.at.y > bottom && std::fabs(wrappedDistance(p.x, ledge.at.x, period)) < kLedgeBelowReach)
            return true;
    }
    return false;
}

// Whether a ledge other than `goal` lies between the player's height `from` and a goal at
// `p` in the goal's column: falling toward the goal the player would land on that one first.
bool Autopilot::isBehindALedge(const Vec2& p, float from, float period, const GameObject* goal) const {
    for (const Ledge& ledge : ledges_) {
        if (ledge.ledge == goal || ledge.at.y <= p.y || ledge.at.y >= from) continue;
        if (std::fabs(wrappedDistance(p.x, ledge.at.x, period)) < ledge.halfWidth + kLandingHalfWidth) return true;
    }
    return false;
}

Autopilot::Approach Autopilot::nearestAt(const Vec2& me, bool rising, float t, float period,
                                         const GameObject* except) const {
    Approach nearest;
    for (const Sighting& enemy : enemies_) {
        if (enemy.enemy == except || (!rising && !enemy.spike)) continue;  // coming down on one pops it
        const Vec2 p = enemy.at + enemy.velocity * t;
        const float dx = wrappedDistance(me.x, p.x, period);
        const float distance = std::hypot(dx, p.y - me.y);
        if (distance < nearest.distance) nearest = {enemy.enemy, distance, dx};
    }
    return nearest;
}

// How near (points) an enemy comes to the player on its way to a landing: steering there at
// kSideSpeed, then bouncing up off it for kBounceLook seconds. kThreatRadius when none comes
// that near.
float Autopilot::pathRoom(const Vec2& at, const Flight& flight, const Visit& visit, float period,
                          const GameObject* landing) const {
    if (enemies_.empty()) return kThreatRadius;
    const float dx = wrappedDistance(at.x, visit.at.x, period);
    const Flight bounce{visit.height, std::sqrt(2 * flight.gravity * visit.rise), flight.gravity};
    float room = kThreatRadius;
    for (float t = 0; t < visit.arrival + kBounceLook; t += kPathStep) {
        const bool there = t >= visit.arrival;
        const float u = there ? t - visit.arrival : t;
        const Flight& now = there ? bounce : flight;
        const Vec2 me(at.x + (there ? dx : std::clamp(dx, -kSideSpeed * t, kSideSpeed * t)), now.heightAt(u));
        room = std::min(room, nearestAt(me, now.vy > now.gravity * u, t, period, landing).distance);
    }
    return room;
}

// The enemy the player would run into on its present course within kDodgeLook seconds, where
// a touch would hurt (rising into one, or meeting a spike); none when the way is clear.
Autopilot::Approach Autopilot::threatInPath(World& world, const GameObject& player, const Vec2& at, float period) const {
    const Flight flight = flightOf(world, player, at.y);
    const float vx = player.getLinearVelocity().x * world.getPtmRatio() * world.getScale();
    Approach nearest;
    for (float t = 0; t <= kDodgeLook; t += kPathStep) {
        const Vec2 me(at.x + vx * t, flight.heightAt(t));
        const Approach approach = nearestAt(me, flight.vy > flight.gravity * t, t, period, nullptr);
        if (approach.distance < nearest.distance) nearest = approach;
    }
    return nearest;
}

bool Autopilot::enemyNear(const Vec2& at, float range) const {
    for (const Sighting& enemy : enemies_) {
        if (at.distance(enemy.at) < range) return true;
    }
    return false;
}

}  // namespace zl
