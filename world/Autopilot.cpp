#include "world/Autopilot.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Clock.h"
#include "platform/base/String.h"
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
constexpr std::string_view kPickupTypes[] = {"coin", "token", "powerup"};
constexpr std::string_view kEnemyType = "enemy";
constexpr std::string_view kSpikeType = "enemy-spike";  // deadly from above too

const std::string kShieldEnded = "ZL2ShieldEnded";
const std::string kShieldInvincible = "shieldInvincible";

// Where an object is, in the world's own space (patterns may be mirrored or moved).
Vec2 worldPositionOf(const GameObject& object) {
    const Node* parent = object.getParent();
    return parent ? parent->convertToWorldSpace(object.getPosition()) : object.getPosition();
}

// How much higher (points) the player still rises on its current upward speed; 0 when falling.
float remainingRise(const World& world, const GameObject& player) {
    const float vy = player.getLinearVelocity().y;  // metres per second
    const b2Body* body = player.getBody();
    const float gravity = std::fabs(world.getGravity().y) * (body ? body->GetGravityScale() : 1.0f);
    if (vy <= 0 || gravity <= 0) return 0;
    return vy * vy / (2 * gravity) * world.getPtmRatio() * world.getScale();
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
    const bool shielded = isShielded(*world);
    GameObject* goal = chooseGoal(*world, *player, at, period, !shielded);
    if (!goal) goal = chooseGoal(*world, *player, at, period, false);  // better near an enemy than nowhere
    goal_ = goal;
    double tilt = goal ? tiltFor(wrappedDistance(at.x, worldPositionOf(*goal).x, period)) : 0.0;
    const GameObject* threat = shielded ? nullptr : threatInPath(*world, *player, at, period);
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

// A player bouncing between two landings it can never leave (the top of its rise inside the
// one above, say) climbs no more: after kStallSeconds the landing it steers toward is left
// alone for kGiveUpSeconds, so it tries another.
void Autopilot::watchForStall(const Vec2& at, float dt) {
    givenUpFor_ = std::max(0.0f, givenUpFor_ - dt);
    if (givenUpFor_ == 0) givenUp_ = nullptr;
    if (at.y > bestHeight_) {
        bestHeight_ = at.y;
        stalledFor_ = 0;
        return;
    }
    stalledFor_ += dt;
    if (stalledFor_ < kStallSeconds || !goal_) return;
    givenUp_ = goal_.get();
    givenUpFor_ = kGiveUpSeconds;
    stalledFor_ = 0;
}

bool Autopilot::isGivenUp(const GameObject* landing) const { return landing && landing == givenUp_.get(); }

// The landing worth the most: as high as the player's rise still reaches with its feet clear
// of the top (or the first one below it while it falls), near sideways, better with a pickup;
// with `avoidEnemies`, none near an enemy.
GameObject* Autopilot::chooseGoal(World& world, const GameObject& player, const Vec2& at, float period,
                                  bool avoidEnemies) const {
    const float feet = halfHeightOf(world, player);
    const float riseTop = at.y + remainingRise(world, player);
    const float bottom = at.y - kLookBelow;
    GameObject* best = nullptr;
    float bestScore = 0;
    auto consider = [&](std::string_view type, float bonus) {
        for (const RefPtr<Pattern>& pattern : world.getActivePatterns()) {
            const Array* objects = pattern->gameObjectsOfType(type);
            if (!objects) continue;
            for (const RefPtr<Ref>& item : *objects) {
                GameObject* candidate = static_cast<GameObject*>(item.get());
                if (candidate == &player || candidate->isDying() || isGivenUp(candidate)) continue;
                const Vec2 p = worldPositionOf(*candidate);
                if (p.y > riseTop - feet - halfHeightOf(world, *candidate) - kClearance || p.y < bottom) continue;
                if (avoidEnemies && isLandingGuarded(p, period)) continue;
                const float score = (p.y - at.y) + bonus - kSidewaysCost * std::fabs(wrappedDistance(at.x, p.x, period));
                if (!best || score > bestScore) {
                    best = candidate;
                    bestScore = score;
                }
            }
        }
    };
    for (std::string_view type : kLandingTypes) consider(type, 0);
    for (std::string_view type : kPickupTypes) consider(type, kPickupBonus);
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

// Whether an enemy comes within kThreatWidth sideways of x in the next kLookAhead seconds while
// lying between `low` and `high` (points); moving enemies are followed along their way.
const Autopilot::Sighting* Autopilot::enemyInBand(float x, float low, float high, float period, bool spikesOnly) const {
    constexpr int kSamples = 4;
    for (const Sighting& enemy : enemies_) {
        if (spikesOnly && !enemy.spike) continue;
        for (int i = 0; i <= kSamples; ++i) {
            const Vec2 p = enemy.at + enemy.velocity * (kLookAhead * i / kSamples);
            if (p.y > low && p.y < high && std::fabs(wrappedDistance(x, p.x, period)) < kThreatWidth) return &enemy;
        }
    }
    return nullptr;
}

// Whether bouncing off a landing at `p` would carry the player into an enemy above it, or
// land it on a spike.
bool Autopilot::isLandingGuarded(const Vec2& p, float period) const {
    return enemyInBand(p.x, p.y - kThreatWidth / 2, p.y + kBounceRise, period, false) != nullptr;
}

// The enemy the player would run into: one above it while it rises (touching an enemy from
// below kills), or a spike below it while it falls; null when the way is clear.
const GameObject* Autopilot::threatInPath(World& world, const GameObject& player, const Vec2& at, float period) const {
    const bool rising = player.getLinearVelocity().y > 0;
    const Sighting* threat = rising
        ? enemyInBand(at.x, at.y - kThreatWidth / 2, at.y + remainingRise(world, player) + kThreatMargin, period, false)
        : enemyInBand(at.x, at.y - kThreatMargin, at.y + kThreatWidth / 2, period, true);
    return threat ? threat->enemy : nullptr;
}

bool Autopilot::enemyNear(const Vec2& at, float range) const {
    for (const Sighting& enemy : enemies_) {
        if (at.distance(enemy.at) < range) return true;
    }
    return false;
}

// What the shield button does when pressed: the world's scripts take it from there.
void Autopilot::useShield(World& world) {
    if (!shieldsOwned_ || shieldsOwned_() <= 0 || isShielded(world)) return;
    world.sendEvent("boost-shield");
    shieldInUse_ = true;
}

// The player leaves one side once wholly out of view and comes back just beyond the other, so
// one trip round is the window's width and its own.
float Autopilot::wrapPeriod(const GameObject& player) {
    const Node* visual = player.getVisualNode();
    const float own = visual ? visual->getContentSize().width * std::fabs(visual->getScaleX()) : 0;
    return SceneManager::shared().getWinSize().width + own;
}

bool Autopilot::isShielded(World& world) {
    const String* shielded = dynamic_cast<const String*>(NodeVariables::variableForKey(world, kShieldInvincible));
    return shielded && shielded->boolValue();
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
