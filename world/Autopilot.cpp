#include "world/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <box2d/b2_body.h>

#include "platform/base/Clock.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "gui/ScreenAutopilot.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/InputRecorder.h"
#include "platform/loop/DesktopTilt.h"
#include "platform/loop/InputReplay.h"
#include "platform/loop/LaunchOptions.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/SceneManager.h"
#include "world/AutopilotSight.h"
#include "world/GameObject.h"
#include "world/NodeVariables.h"
#include "world/Pattern.h"
#include "world/RunHooks.h"
#include "world/World.h"
#include "world/ZLWorld.h"

namespace zl {

using autopilot::flightOf;
using autopilot::worldPositionOf;

namespace {

const std::string kShieldEnded = "ZL2ShieldEnded";
const std::string kTiltLearnt = "moveFinsh";  // the player has run from side to side on the start ledge
const std::string kShieldPress = "boost-shield";  // what the in-run shield button sends the world
const std::string kDeathLine = "deathLine";  // the player's own variable
constexpr float kNoFloor = -std::numeric_limits<float>::infinity();
// The world variables the scripts keep while nothing can hurt the player.
const std::string kInvincibleFlags[] = {"shieldInvincible", "boostInvincible", "embiggInvincible"};

Autopilot::ShieldCount& installedShieldCount() {
    static Autopilot::ShieldCount count;
    return count;
}

Autopilot::ShieldPress installedShieldPress = nullptr;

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
    // A replayed session uses its shields where the bot did.
    InputReplay::setPressHandler([](const std::string& name) {
        if (name != kShieldPress) return;
        if (World* world = ZLWorld::currentWorld()) world->sendEvent(kShieldPress);
    });
}

bool Autopilot::applyLaunchOptions(const LaunchOptions& options) {
    if (!options.autopilot) return true;
    if (!processBot()) processBot() = create();
    processBot()->setShieldCount(installedShieldCount());
    processBot()->start();
    ScreenAutopilot::shared().start();  // and through the screens between runs
    return true;
}

void Autopilot::start() {
    if (running_) return;
    running_ = true;
    Scheduler::shared().scheduleUpdate(this, kUpdatePriority, false, [this](float dt) { update(dt); });
    NotificationHub::shared().addObserver(this, kShieldEnded, [this](Ref*) { shieldInUse_ = false; });
    NotificationHub::shared().addObserver(this, kTiltLearnt, [this](Ref*) { tiltLearnt_ = true; });
}

void Autopilot::stop() {
    if (!running_) return;
    running_ = false;
    Scheduler::shared().unscheduleUpdate(this);
    NotificationHub::shared().removeObserver(this, kShieldEnded);
    NotificationHub::shared().removeObserver(this, kTiltLearnt);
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
    if (isStanding(*player) && !tiltLearnt_ && !RunHooks::shared().isTutorialOver()) {
        sway(dt);
        return;
    }
    const Vec2 at = worldPositionOf(*player);
    watchForStall(at, dt);
    lookAround(*world);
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
    const float vx = player->getLinearVelocity().x * world->getPtmRatio() * world->getScale();
    double tilt = goal && exploreFor_ <= 0 ? tiltFor(wrappedDistance(at.x, choice.aim.x, period), vx, choice.arrival)
                                           : exploring_ * kMaxTilt;
    const Approach threat = invincible ? Approach() : threatInPath(*world, *player, at, period);
    if (threat.enemy) tilt = threat.dx > 0 ? -kDodgeTilt : kDodgeTilt;  // away, whatever the landing: a hit ends the run
    feedTilt(tilt);
    if (!shieldInUse_ && enemyNear(at, kShieldRange)) useShield(*world);
}

bool Autopilot::isStanding(const GameObject& player) {
    const b2Body* body = player.getBody();
    return body && body->GetGravityScale() == 0 && body->GetLinearVelocity().y == 0;
}

void Autopilot::sway(float dt) {
    swayFor_ -= dt;
    if (swayFor_ <= 0) {
        swaySide_ = -swaySide_;
        swayFor_ = kSwaySeconds;
    }
    feedTilt(swaySide_ * kMaxTilt);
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
// landing it steers toward, and every landing no higher than it or than the highest the player
// has bounced from, alone for kGiveUpSeconds, so that it tries a way up it thought worse.
void Autopilot::watchForStall(const Vec2& at, float dt) {
    givenUpFor_ = std::max(0.0f, givenUpFor_ - dt);
    for (auto& [goal, left] : shunned_) left -= dt;
    std::erase_if(shunned_, [](const auto& entry) { return entry.second <= 0 || !entry.first.get(); });
    bestHeight_ = std::max(bestHeight_, at.y);
    if (bestHeight_ > climbMark_ + kClimbStep) {  // a climb, not a bounce a little higher
        climbMark_ = bestHeight_;
        stalledFor_ = 0;
        exploring_ = 0;
        stallsInARow_ = 0;
        exploreFor_ = 0;
        return;
    }
    exploreFor_ = std::max(0.0f, exploreFor_ - dt);
    stalledFor_ += dt;
    if (stalledFor_ < kStallSeconds) return;
    stalledFor_ = 0;
    ++stallsInARow_;
    if (goal_) {
        // Above the highest it has bounced from, or at least above this goal; and this goal
        // itself for a while, whatever else is left.
        givenUpBelow_ = std::max(worldPositionOf(*goal_.get()).y, bestHeight_ - kBounceRise);
        givenUpFor_ = kGiveUpSeconds;
        shunned_.emplace_back(goal_.get(), kShunSeconds);
        if (Trace::shared().isOpen()) Trace::shared().record("autopilot", {{"stalled", double(givenUpBelow_)}});
    }
    if (goal_ && stallsInARow_ < 2) return;
    // Nothing left to steer to, or the goals in view keep the player where it is: drift across
    // the screen (the other way at every stall) onto ledges the bot has not tried.
    exploring_ = exploring_ > 0 ? -1 : 1;
    exploreFor_ = goal_ ? kExploreSeconds : 0;
    if (Trace::shared().isOpen()) Trace::shared().record("autopilot", {{"explore", static_cast<long long>(exploring_)}});
}

bool Autopilot::isShunned(const GameObject& candidate) const {
    for (const auto& [goal, left] : shunned_)
        if (goal.get() == &candidate) return true;
    return false;
}

// What the shield button does when pressed: the world's scripts take it from there.
void Autopilot::setShieldPress(ShieldPress press) { installedShieldPress = press; }

void Autopilot::useShield(World& world) {
    if (!shieldsOwned_ || shieldsOwned_() <= 0 || isInvincible(world)) return;
    if (installedShieldPress) {  // the interface's shield button: a tap, recorded as one
        shieldInUse_ = installedShieldPress();
        return;
    }
    InputRecorder::shared().press(kShieldPress);  // no device input: a recording keeps it apart
    world.sendEvent(kShieldPress);
    shieldInUse_ = true;
}

// Where an object that wraps round the screen edges is at `x` (points) once wrapped: it leaves
// one side once wholly out of view and comes back just beyond the other.
float Autopilot::wrappedAcross(const GameObject& object, float x) {
    const float period = wrapPeriod(object);
    const float from = -(period - SceneManager::shared().getWinSize().width) / 2;  // half its width off the left
    float offset = std::fmod(x - from, period);
    if (offset < 0) offset += period;
    return from + offset;
}

// The height (points) under which the player's scripts end the run, when they keep one.
float Autopilot::deathLineOf(const GameObject& player) {
    const String* line = dynamic_cast<const String*>(NodeVariables::variableForKey(player, kDeathLine));
    return line ? line->floatValue() : -std::numeric_limits<float>::infinity();
}

// An object that wraps leaves one side once wholly out of view and comes back just beyond the
// other, so one trip round is the window's width and its own.
float Autopilot::wrapPeriod(const GameObject& object) {
    const Node* visual = object.getVisualNode();
    const float own = visual ? visual->getContentSize().width * std::fabs(visual->getScaleX()) : 0;
    return SceneManager::shared().getWinSize().width + own;
}

bool Autopilot::isInvincible(World& world) {
    for (const std::string& flag : kInvincibleFlags) {
        const String* value = dynamic_cast<const String*>(NodeVariables::variableForKey(world, flag));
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

// Steers for the sideways speed that covers `dx` a little before the player arrives (within
// kSteerLead seconds), so that it is over the landing in time without overshooting: the tilt
// grows with the speed still missing.
double Autopilot::tiltFor(float dx, float vx, float arrival) {
    const float wanted = std::clamp(dx / std::clamp(arrival, kSteerHorizon, kSteerLead), -kSideSpeed, kSideSpeed);
    return std::clamp(double(wanted - vx) / kFullTiltSpeed, -1.0, 1.0) * kMaxTilt;
}

}  // namespace zl
