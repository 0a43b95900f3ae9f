#include "world/Autopilot.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/base/Clock.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "platform/input/Accelerometer.h"
#include "platform/loop/DesktopTilt.h"
#include "platform/loop/LaunchOptions.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/SceneManager.h"
#include "world/GameObject.h"
#include "world/NodeVariables.h"
#include "world/Pattern.h"
#include "world/World.h"
#include "world/ZLWorld.h"

namespace zl {

namespace {

// What the player can land on, and what it would rather land on.
constexpr std::string_view kLandingTypes[] = {"platform", "launcher"};
constexpr std::string_view kPickupTypes[] = {"coin", "token"};
constexpr std::string_view kPowerupType = "powerup";
constexpr std::string_view kEnemyType = "enemy";
constexpr std::string_view kSpikeType = "enemy-spike";  // deadly from above too

const std::string kShieldEnded = "ZL2ShieldEnded";
const std::string kDeathLine = "deathLine";  // the player's own variable
constexpr float kNoFloor = -std::numeric_limits<float>::infinity();
// The world variables the scripts keep while nothing can hurt the player.
constexpr std::string_view kInvincibleFlags[] = {"shieldInvincible", "boostInvincible", "embiggInvincible"};

// Where an object is, in the world's own space (patterns may be mirrored or moved).
Vec2 worldPositionOf(const GameObject& object) {
    const Node* parent = object.getParent();
    return parent ? parent->convertToWorldSpace(object.getPosition()) : object.getPosition();
}

// The player's vertical flight under gravity, in points and seconds.
struct Flight {
    float y = 0;        // height now
    float vy = 0;       // upward speed
    float gravity = 0;  // downward acceleration

    /// How much higher it still rises; 0 when falling.
    float rise() const { return vy > 0 && gravity > 0 ? vy * vy / (2 * gravity) : 0; }
    /// When it next comes down through `height` (0 when it cannot tell).
    float timeDownTo(float height) const {
        if (gravity <= 0) return 0;
        const float d = vy * vy + 2 * gravity * (y - height);
        return d > 0 ? (vy + std::sqrt(d)) / gravity : vy / gravity;
    }
};

Flight flightOf(const World& world, const GameObject& player, float y) {
    const float pointsPerMetre = world.getPtmRatio() * world.getScale();
    const b2Body* body = player.getBody();
    const float gravity = std::fabs(world.getGravity().y) * (body ? body->GetGravityScale() : 1.0f);
    return Flight{y, player.getLinearVelocity().y * pointsPerMetre, gravity * pointsPerMetre};
}

// Half the height (points) of an object's physics shape; 0 without a body.
float halfHeightOf(const World& world, const GameObject& object) {
    const b2Body* body = object.getBody();
    const b2Fixture* fixture = body ? body->GetFixtureList() : nullptr;
    if (!fixture) return 0;
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    return (box.upperBound.y - box.lowerBound.y) / 2 * world.getPtmRatio() * world.getScale();
}

Autopilot::ShieldCount& installedShieldCount() {
    static Autopilot::ShieldCount count;
    return count;
}

RefPtr<Autopilot>& processBot() {
    static RefPtr<Autopilot> bot;
    return bot;
}

}  // namespace

Autopilot* Autopilot::create() {
    Autopilot* bot = new Autopilot();
    if (!bot->init()) {
        bot->release();
        return nullptr;
    }
    bot->autorelease();
    return bot;
}

bool Autopilot::init() { return true; }

Autopilot::~Autopilot() { stop(); }

void Autopilot::install(ShieldCount shieldsOwned) {
    installedShieldCount() = std::move(shieldsOwned);
    addLaunchOptionsStep(&Autopilot::applyLaunchOptions);
}

bool Autopilot::applyLaunchOptions(const LaunchOptions& options) {
    if (!options.autopilot) return true;
    if (!processBot()) processBot() = create();
    processBot()->setShieldCount(installedShieldCount());
    processBot()->start();
    return true;
}

void Autopilot::start() {
    if (running_) return;
    running_ = true;
    Scheduler::shared().scheduleUpdate(this, kUpdatePriority, false, [this](float dt) { update(dt); });
    NotificationHub::shared().addObserver(this, kShieldEnded, [this](Ref*) { shieldInUse_ = false; });
}

void Autopilot::stop() {
    if (!running_) return;
    running_ = false;
    Scheduler::shared().unscheduleUpdate(this);
    NotificationHub::shared().removeObserver(this, kShieldEnded);
}

void Autopilot::setWorld(World* world) { world_ = world; }

World* Autopilot::currentWorld() const {
    if (World* world = world_.get()) return world;
    return ZLWorld::currentWorld();
}

void Autopilot::update(float dt) {
    World* world = currentWorld();
    GameObject* player = world ? findPlayer(*world) : nullptr;
    if (!player || player->isDying()) {
        goal_ = nullptr;
        return;
    }
    const Vec2 at = worldPositionOf(*player);
    watchForStall(at, dt);
    lookForEnemies(*world);
    const float period = wrapPeriod(*player);
    const bool invincible = isInvincible(*world);
    Choice choice = chooseGoal(*world, *player, at, period, invincible, givenUpFor_ > 0 ? givenUpBelow_ : kNoFloor);
    if (!choice.goal && givenUpFor_ > 0) choice = chooseGoal(*world, *player, at, period, invincible, kNoFloor);
    GameObject* goal = choice.goal;
    if (goal != goal_.get() && goal && Trace::shared().isOpen()) {
        Trace::shared().record("autopilot", {{"goal", goal->getType()}, {"x", double(choice.aim.x)}, {"y", double(choice.aim.y)},
                                             {"playerX", double(at.x)}, {"playerY", double(at.y)},
                                             {"rise", double(flightOf(*world, *player, at.y).rise())}});
    }
    goal_ = goal;
    double tilt = goal ? tiltFor(wrappedDistance(at.x, choice.aim.x, period)) : 0.0;
    const GameObject* threat = invincible ? nullptr : threatInPath(*world, *player, at, period);
    if (threat) {  // away from it, whatever the landing: a hit ends the run
        tilt = wrappedDistance(at.x, worldPositionOf(*threat).x, period) > 0 ? -kDodgeTilt : kDodgeTilt;
    }
    feedTilt(tilt);
    if (!shieldInUse_ && enemyNear(at, kShieldRange)) useShield(*world);
}

GameObject* Autopilot::findPlayer(World& world) const {
    if (const ZLWorld* game = dynamic_cast<const ZLWorld*>(&world)) return game->getHighestPlayer();
    // A world outside a run has no player list: take the highest object of type "player".
    GameObject* highest = nullptr;
    for (const RefPtr<Pattern>& pattern : world.getActivePatterns()) {
        const Array* players = pattern->gameObjectsOfType("player");
        if (!players) continue;
        for (const RefPtr<Ref>& item : *players) {
            GameObject* candidate = static_cast<GameObject*>(item.get());
            if (!highest || worldPositionOf(*candidate).y > worldPositionOf(*highest).y) highest = candidate;
        }
    }
    return highest;
}

// A player bouncing between landings it can never leave (the top of its rise inside the one
// above, or an enemy in the only way up) climbs no more: after kStallSeconds the bot leaves the
// landing it steers toward, and every landing no higher, alone for kGiveUpSeconds, so that it
// tries a way up it thought worse.
void Autopilot::watchForStall(const Vec2& at, float dt) {
    givenUpFor_ = std::max(0.0f, givenUpFor_ - dt);
    if (at.y > bestHeight_) {
        bestHeight_ = at.y;
        stalledFor_ = 0;
        return;
    }
    stalledFor_ += dt;
    if (stalledFor_ < kStallSeconds || !goal_) return;
    givenUpBelow_ = worldPositionOf(*goal_.get()).y;
    givenUpFor_ = kGiveUpSeconds;
    stalledFor_ = 0;
}

// The landing worth the most: as high as the player's rise still reaches with its feet clear
// of the top (or the first one below it while it falls), near sideways, better a pickup on the
// way up.
// Landings under an enemy's way are left alone, unless nothing else is in reach. Enemies are
// worth landing on too: any of them while the player is invincible, otherwise those but spikes
// already below the player (coming down on them pops them).
Autopilot::Choice Autopilot::chooseGoal(World& world, const GameObject& player, const Vec2& at, float period,
                                        bool invincible, float floor) const {
    const float feet = halfHeightOf(world, player);
    const Flight flight = flightOf(world, player, at.y);
    const float riseTop = at.y + flight.rise();
    const float bottom = std::max(at.y - kLookBelow, deathLineOf(player));
    const float pointsPerMetre = world.getPtmRatio() * world.getScale();
    Choice best;
    float bestScore = 0;
    float bestRoom = 0;  // how near an enemy comes to the best one's column (points; kThreatWidth: none)
    auto consider = [&](std::string_view type, float bonus) {
        for (const RefPtr<Pattern>& pattern : world.getActivePatterns()) {
            const Array* objects = pattern->gameObjectsOfType(type);
            if (!objects) continue;
            for (const RefPtr<Ref>& item : *objects) {
                GameObject* candidate = static_cast<GameObject*>(item.get());
                if (candidate == &player || candidate->isDying()) continue;
                const Vec2 now = worldPositionOf(*candidate);
                if (now.y <= floor) continue;
                if (type == kEnemyType && !invincible && (candidate->getType() == kSpikeType || now.y > at.y - feet)) continue;
                if (now.y > riseTop - feet - halfHeightOf(world, *candidate) - kClearance || now.y < bottom) continue;
                // Where it will be when the player comes down to it (moving ledges move on).
                const float arrival = flight.timeDownTo(now.y + feet);
                const Vec2 velocity = candidate->getLinearVelocity() * pointsPerMetre;
                const Vec2 p(velocity.x == 0 ? now.x : wrappedAcross(*candidate, now.x + velocity.x * arrival), now.y + velocity.y * arrival);
                const float sideways = std::fabs(wrappedDistance(at.x, p.x, period));
                if (sideways > kLandingHalfWidth + kSideSpeed * arrival) continue;  // too far to steer to in time
                const float room = invincible ? kThreatWidth : roomAbove(p, arrival, period, candidate);
                const float score = (p.y - at.y) + bonus - kSidewaysCost * sideways - (velocity.x != 0 ? kMovingCost : 0);
                // A landing no enemy comes near beats any other; of the others, the one it
                // comes least near: better near an enemy than nowhere.
                const bool better = room == bestRoom ? score > bestScore : room > bestRoom;
                if (!best.goal || better) {
                    best = {candidate, p};
                    bestScore = score;
                    bestRoom = room;
                }
            }
        }
    };
    for (std::string_view type : kLandingTypes) consider(type, 0);
    if (flight.vy > 0) {  // a pickup breaks no fall: worth a detour only on the way up
        for (std::string_view type : kPickupTypes) consider(type, kPickupBonus);
        consider(kPowerupType, kPowerupBonus);
    }
    consider(kEnemyType, kEnemyBonus);
    return best;
}

// Every live enemy of the world, where it is and how fast it moves (points, points per second).
void Autopilot::lookForEnemies(World& world) {
    enemies_.clear();
    const float pointsPerMetre = world.getPtmRatio() * world.getScale();
    for (const RefPtr<Pattern>& pattern : world.getActivePatterns()) {
        const Array* enemies = pattern->gameObjectsOfType(kEnemyType);
        if (!enemies) continue;
        for (const RefPtr<Ref>& item : *enemies) {
            const GameObject* enemy = static_cast<const GameObject*>(item.get());
            if (enemy->isDying()) continue;
            const bool spike = enemy->getType() == kSpikeType;
            enemies_.push_back({enemy, worldPositionOf(*enemy), enemy->getLinearVelocity() * pointsPerMetre, spike});
        }
    }
}

// How near sideways (points) an enemy comes to the band's x between `from` and `from` +
// kLookAhead seconds from now while lying between its `low` and `high` (points), and which
// one; kThreatWidth and null when none comes that near. Moving enemies are followed along
// their way.
Autopilot::Approach Autopilot::nearestInBand(const Band& band, float period) const {
    constexpr int kSamples = 4;
    Approach nearest{nullptr, kThreatWidth};
    for (const Sighting& enemy : enemies_) {
        if ((band.spikesOnly && !enemy.spike) || enemy.enemy == band.except) continue;
        for (int i = 0; i <= kSamples; ++i) {
            const Vec2 p = enemy.at + enemy.velocity * (band.from + kLookAhead * i / kSamples);
            const float dx = std::fabs(wrappedDistance(band.x, p.x, period));
            if (p.y > band.low && p.y < band.high && dx < nearest.distance) nearest = {enemy.enemy, dx};
        }
    }
    return nearest;
}

// How near sideways (points) an enemy comes to the column the player rises through after
// bouncing off a landing at `p`, reached in `arrival` seconds (kThreatWidth: none comes near).
float Autopilot::roomAbove(const Vec2& p, float arrival, float period, const GameObject* landing) const {
    return nearestInBand({p.x, p.y - kThreatWidth / 2, p.y + kBounceRise, arrival, false, landing}, period).distance;
}

// The enemy the player would run into: one above it while it rises (touching an enemy from
// below kills), or a spike below it while it falls; null when the way is clear.
const GameObject* Autopilot::threatInPath(World& world, const GameObject& player, const Vec2& at, float period) const {
    const Flight flight = flightOf(world, player, at.y);
    return flight.vy > 0 ? nearestInBand({at.x, at.y - kThreatWidth / 2, at.y + flight.rise() + kThreatMargin}, period).enemy
                         : nearestInBand({at.x, at.y - kThreatMargin, at.y + kThreatWidth / 2, 0, true}, period).enemy;
}

bool Autopilot::enemyNear(const Vec2& at, float range) const {
    for (const Sighting& enemy : enemies_) {
        if (at.distance(enemy.at) < range) return true;
    }
    return false;
}

// What the shield button does when pressed: the world's scripts take it from there.
void Autopilot::useShield(World& world) {
    if (!shieldsOwned_ || shieldsOwned_() <= 0 || isInvincible(world)) return;
    world.sendEvent("boost-shield");
    shieldInUse_ = true;
}

// The player leaves one side once wholly out of view and comes back just beyond the other, so
// one trip round is the window's width and its own.
// Where an object that wraps round the screen edges is at `x` (points) once wrapped: it leaves
// one side once wholly out of view and comes back just beyond the other.
float Autopilot::wrappedAcross(const GameObject& object, float x) {
    const Node* visual = object.getVisualNode();
    const float own = visual ? visual->getContentSize().width * std::fabs(visual->getScaleX()) : 0;
    const float period = SceneManager::shared().getWinSize().width + own;
    const float from = -own / 2;
    float offset = std::fmod(x - from, period);
    if (offset < 0) offset += period;
    return from + offset;
}

// The height (points) under which the player's scripts end the run, when they keep one.
float Autopilot::deathLineOf(const GameObject& player) {
    const String* line = dynamic_cast<const String*>(NodeVariables::variableForKey(player, kDeathLine));
    return line ? line->floatValue() : -std::numeric_limits<float>::infinity();
}

float Autopilot::wrapPeriod(const GameObject& player) {
    const Node* visual = player.getVisualNode();
    const float own = visual ? visual->getContentSize().width * std::fabs(visual->getScaleX()) : 0;
    return SceneManager::shared().getWinSize().width + own;
}

bool Autopilot::isInvincible(World& world) {
    for (std::string_view flag : kInvincibleFlags) {
        const String* value = dynamic_cast<const String*>(NodeVariables::variableForKey(world, std::string(flag)));
        if (value && value->boolValue()) return true;
    }
    return false;
}

// The same path as the desktop keys: a device reading for the tilt, through the accelerometer.
void Autopilot::feedTilt(double sine) {
    lastTilt_ = sine;
    const DeviceReading reading = DesktopTilt::readingFor(sine);
    Accelerometer::shared().feedDeviceReading(reading.x, reading.y, reading.z, Clock::shared().seconds());
}

float Autopilot::wrappedDistance(float from, float to, float width) {
    float dx = to - from;
    if (width <= 0) return dx;
    dx = std::fmod(dx, width);
    if (dx > width / 2) dx -= width;
    if (dx < -width / 2) dx += width;
    return dx;
}

double Autopilot::tiltFor(float dx) { return std::clamp(double(dx) / kFullTiltDistance, -1.0, 1.0) * kMaxTilt; }

}  // namespace zl
