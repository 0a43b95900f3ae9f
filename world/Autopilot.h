// Autopilot: a bot that plays a run with the inputs a player has, for headless runs and
// demonstrations ("--autopilot"). Every frame, before the physics step, it looks at the player,
// the things it could land on and the enemies near it, and tilts the device through the
// accelerometer exactly as the desktop keys do (toward the best landing, or away from an enemy
// in the player's path); it never moves the body itself. When an enemy comes close it uses a
// shield the way the in-run shield button does: it sends "boost-shield" to the world (the
// world's scripts use the shield) and waits for "ZL2ShieldEnded" before it uses another.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"

namespace zl {

class GameObject;
class World;
struct LaunchOptions;

/// Steers the player toward the best landing above it and shields it from enemies.
class Autopilot : public Ref {
public:
    /// Runs before the objects' updates (priority 0) and so before the physics step.
    static constexpr int kUpdatePriority = -100;
    /// Horizontal distance (points) at which the bot tilts as far as it ever does.
    static constexpr float kFullTiltDistance = 60;
    /// sin of the strongest tilt the bot uses (a held desktop key gives 0.5).
    static constexpr double kMaxTilt = 0.5;
    /// sin of the hard tilt that swerves away from an enemy in the way.
    static constexpr double kDodgeTilt = 0.8;
    /// How far below the player a landing still counts (points).
    static constexpr float kLookBelow = 160;
    /// Room (points) left between the player's feet at the top of its rise and a landing's
    /// top: a landing the player still overlaps when it starts to fall is never landed on.
    static constexpr float kClearance = 6;
    /// Without a climb for this long (seconds) the bot gives up on its landing for a while.
    static constexpr float kStallSeconds = 3;
    /// How long (seconds) a landing given up on is left alone.
    static constexpr float kGiveUpSeconds = 4;
    /// Height (points) a coin, token or power-up is worth over a bare platform.
    static constexpr float kPickupBonus = 60;
    /// Points of height a point of sideways distance costs when ranking landings.
    static constexpr float kSidewaysCost = 0.5f;
    /// An enemy nearer than this (points) makes the bot use a shield.
    static constexpr float kShieldRange = 110;
    /// How high (points) a bounce off a landing carries the player, as far as enemies above
    /// it matter; a landing with an enemy in that column is left alone without a shield up.
    static constexpr float kBounceRise = 200;
    /// How far ahead (seconds) the bot follows moving enemies.
    static constexpr float kLookAhead = 0.8f;
    /// An enemy this near sideways (points) in the player's path is dodged.
    static constexpr float kThreatWidth = 50;
    /// How far beyond the top of the rise (or below, falling) the bot looks for one (points).
    static constexpr float kThreatMargin = 60;

    /// The number of shields the player owns; without one the bot never uses a shield.
    using ShieldCount = std::function<int()>;

    static Autopilot* create();
    bool init();
    ~Autopilot() override;

    /// Installs the launch-options step that reads "--autopilot"; `shieldsOwned` tells the
    /// bot whether a shield can be used.
    static void install(ShieldCount shieldsOwned);
    /// The launch-options step: with "--autopilot", starts the process's bot.
    static bool applyLaunchOptions(const LaunchOptions& options);

    /// Schedules the per-frame update and starts listening for the end of a shield.
    void start();
    void stop();
    bool isRunning() const { return running_; }

    /// The world played; unset, the running scene's game world.
    void setWorld(World* world);
    void setShieldCount(ShieldCount shieldsOwned) { shieldsOwned_ = std::move(shieldsOwned); }

    /// One frame: picks a landing, feeds the tilt, uses a shield when an enemy is near.
    void update(float dt);

    /// The landing the bot steers toward in the last frame, or null.
    GameObject* getGoal() const { return goal_.get(); }
    /// sin of the tilt the bot fed in the last frame (positive: right).
    double getLastTilt() const { return lastTilt_; }
    /// Whether the bot has used a shield that has not ended yet.
    bool isShieldInUse() const { return shieldInUse_; }

    /// The sideways distance from `from` to `to` (points) the short way round a screen that
    /// wraps every `width` points.
    static float wrappedDistance(float from, float to, float width);
    /// sin of the tilt that steers across `dx` points (positive: right).
    static double tiltFor(float dx);

private:
    World* currentWorld() const;
    GameObject* findPlayer(World& world) const;
    GameObject* chooseGoal(World& world, const GameObject& player, const Vec2& at, float period, bool avoidEnemies) const;
    /// Gives up on the landing it steers toward when the player has stopped climbing.
    void watchForStall(const Vec2& at, float dt);
    bool isGivenUp(const GameObject* landing) const;
    /// Points one trip round the wrapping screen takes the player.
    static float wrapPeriod(const GameObject& player);
    /// An enemy as the bot sees it this frame.
    struct Sighting {
        const GameObject* enemy;
        Vec2 at;        // points, in the world's space
        Vec2 velocity;  // points per second
        bool spike;     // deadly from above too
    };
    void lookForEnemies(World& world);
    const Sighting* enemyInBand(float x, float low, float high, float period, bool spikesOnly) const;
    bool isLandingGuarded(const Vec2& landing, float period) const;
    const GameObject* threatInPath(World& world, const GameObject& player, const Vec2& at, float period) const;
    bool enemyNear(const Vec2& at, float range) const;
    /// Whether the world's scripts say a shield is up ("shieldInvincible").
    static bool isShielded(World& world);
    void useShield(World& world);
    void feedTilt(double sine);

    WeakRef<World> world_;
    WeakRef<GameObject> goal_;
    ShieldCount shieldsOwned_;
    std::vector<Sighting> enemies_;  // refilled every frame
    WeakRef<GameObject> givenUp_;
    float givenUpFor_ = 0;   // seconds left
    float bestHeight_ = 0;   // points, the highest the player has been
    float stalledFor_ = 0;   // seconds since it was there
    double lastTilt_ = 0;
    bool running_ = false;
    bool shieldInUse_ = false;
};

}  // namespace zl
