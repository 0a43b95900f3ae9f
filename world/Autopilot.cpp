#include "world/Autopilot.h"

#include <box2d/b2_body.h>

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

void Autopilot::update(float) {
    World* world = currentWorld();
    GameObject* player = world ? findPlayer(*world) : nullptr;
    if (!player || player->isDying()) {
        goal_ = nullptr;
        return;
    }
    const Vec2 at = worldPositionOf(*player);
    const float period = wrapPeriod(*player);
    const bool shielded = isShielded(*world);
    GameObject* goal = chooseGoal(*world, *player, at, period, !shielded);
    if (!goal) goal = chooseGoal(*world, *player, at, period, false);  // better near an enemy than nowhere
    goal_ = goal;
    double tilt = goal ? tiltFor(wrappedDistance(at.x, worldPositionOf(*goal).x, period)) : 0.0;
    const GameObject* threat = shielded ? nullptr : threatInPath(*world, *player, at, period);
    if (threat) {  // away from it, whatever the landing: a hit ends the run
        tilt = wrappedDistance(at.x, worldPositionOf(*threat).x, period) > 0 ? -kMaxTilt : kMaxTilt;
    }
    feedTilt(tilt);
    if (!shieldInUse_ && enemyNear(*world, at, kShieldRange)) useShield(*world);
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

// The landing worth the most: as high as the player's rise still reaches (or the first one
// below it while it falls), near sideways, better with a pickup; with `avoidEnemies`, none
// near an enemy.
GameObject* Autopilot::chooseGoal(World& world, const GameObject& player, const Vec2& at, float period,
                                  bool avoidEnemies) const {
    const float top = at.y + remainingRise(world, player) - kClearance;
    const float bottom = at.y - kLookBelow;
    GameObject* best = nullptr;
    float bestScore = 0;
    auto consider = [&](std::string_view type, float bonus) {
        for (const RefPtr<Pattern>& pattern : world.getActivePatterns()) {
            const Array* objects = pattern->gameObjectsOfType(type);
            if (!objects) continue;
            for (const RefPtr<Ref>& item : *objects) {
                GameObject* candidate = static_cast<GameObject*>(item.get());
                if (candidate == &player || candidate->isDying()) continue;
                const Vec2 p = worldPositionOf(*candidate);
                if (p.y > top || p.y < bottom) continue;
                if (avoidEnemies && enemyNear(world, p, kEnemyClearance)) continue;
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

// The enemy the player would run into: one above it while it rises (touching an enemy from
// below kills), or a spike below it while it falls; null when the way is clear.
const GameObject* Autopilot::threatInPath(World& world, const GameObject& player, const Vec2& at, float period) const {
    const bool rising = player.getLinearVelocity().y > 0;
    const float reach = rising ? remainingRise(world, player) + kThreatMargin : kThreatMargin;
    for (const RefPtr<Pattern>& pattern : world.getActivePatterns()) {
        const Array* enemies = pattern->gameObjectsOfType(rising ? kEnemyType : kSpikeType);
        if (!enemies) continue;
        for (const RefPtr<Ref>& item : *enemies) {
            const GameObject* enemy = static_cast<const GameObject*>(item.get());
            if (enemy->isDying()) continue;
            const Vec2 p = worldPositionOf(*enemy);
            const float ahead = rising ? p.y - at.y : at.y - p.y;
            if (ahead > -kThreatWidth / 2 && ahead < reach && std::fabs(wrappedDistance(at.x, p.x, period)) < kThreatWidth)
                return enemy;
        }
    }
    return nullptr;
}

bool Autopilot::enemyNear(World& world, const Vec2& at, float range) const {
    for (const RefPtr<Pattern>& pattern : world.getActivePatterns()) {
        const Array* enemies = pattern->gameObjectsOfType(kEnemyType);
        if (!enemies) continue;
        for (const RefPtr<Ref>& item : *enemies) {
            const GameObject* enemy = static_cast<const GameObject*>(item.get());
            if (!enemy->isDying() && at.distance(worldPositionOf(*enemy)) < range) return true;
        }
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
