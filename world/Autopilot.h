// Autopilot: a bot that plays a run with the inputs a player has, for headless runs and
// demonstrations ("--autopilot"). Every frame, before the physics step, it looks at the player,
// the things it could land on and the enemies near it, and tilts the device through the
// accelerometer exactly as the desktop keys do (toward the best landing, or away from an enemy
// in the player's path); it never moves the body itself. When an enemy comes close it uses a
// shield the way the in-run shield button does: it sends "boost-shield" to the world (the
// world's scripts use the shield) and waits for "ZL2ShieldEnded" before it uses another.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "world/AutopilotSight.h"

namespace zl {

class GameObject;
class World;
struct LaunchOptions;

/// Steers the player toward the best landing above it and shields it from enemies.
class Autopilot : public Ref {
public:
    /// Runs before the objects' updates (priority 0) and so before the physics step.
    static constexpr int kUpdatePriority = -100;
    /// Sideways speed (points per second) short of the wanted one at which the bot tilts as
    /// far as it ever does.
    static constexpr float kFullTiltSpeed = 80;
    /// The shortest time (seconds) the bot allows itself to cover a sideways distance.
    static constexpr float kSteerHorizon = 0.25f;
    /// The longest (seconds): further landings are reached early and waited over.
    static constexpr float kSteerLead = 0.6f;
    /// sin of the strongest tilt the bot uses (a held desktop key gives 0.5).
    static constexpr double kMaxTilt = 0.5;
    /// sin of the hard tilt that swerves away from an enemy in the way.
    static constexpr double kDodgeTilt = 0.8;
    /// While the player stands on the start ledge and the tilt lesson waits, the bot sways as
    /// a player learning the tilt does: this long (seconds) to each side.
    static constexpr float kSwaySeconds = 0.5f;
    /// How far below the player a landing still counts (points): falling that far is better
    /// than bouncing into an enemy, and the run ends only some 460 points under the last bounce.
    static constexpr float kLookBelow = 320;
    /// Room (points) left between the player's feet at the top of its rise and a landing's
    /// top: a landing the player still overlaps when it starts to fall is never landed on.
    static constexpr float kClearance = 6;
    /// Without a climb for this long (seconds) the bot gives up on its landing, and all no
    /// higher, for a while.
    static constexpr float kStallSeconds = 3;
    /// How much higher (points) the player must get for it to count as climbing.
    static constexpr float kClimbStep = 40;
    /// How long (seconds) landings given up on are left alone.
    static constexpr float kGiveUpSeconds = 4;
    /// How long (seconds) the very goal the bot steered toward when it stalled is left alone,
    /// even when nothing else is left: a pickup it keeps missing, or the ledge it keeps
    /// bouncing on, so that it tries another way (from lower down if need be). Not a multiple
    /// of kStallSeconds: a goal back at the very moment of a stall would be given up on again.
    static constexpr float kShunSeconds = 5;
    /// From the second stall in a row on, the bot drifts sideways this long (seconds) before
    /// it looks for a goal again: the goals it sees keep it where it is.
    static constexpr float kExploreSeconds = 1.5f;
    /// Height (points) a coin or token is worth over a bare platform.
    static constexpr float kPickupBonus = 60;
    /// Height (points) a power-up is worth over a bare platform.
    static constexpr float kPowerupBonus = 160;
    /// Height (points) an enemy the player may land on is worth (popped, it gives points).
    static constexpr float kEnemyBonus = 40;
    /// Height (points) an enemy is worth while nothing can hurt the player: smash them all.
    static constexpr float kSmashBonus = 240;
    /// Sideways speed (points per second) the bot counts on reaching under its tilt.
    static constexpr float kSideSpeed = 170;
    /// How far off a landing's centre (points) the player still lands on it.
    static constexpr float kLandingHalfWidth = 24;
    /// How far sideways (points) a ledge below a pickup or an enemy may lie for the player to
    /// come down on it after.
    static constexpr float kLedgeBelowReach = 100;
    /// Points of height a moving landing costs when ranking landings (it is easier to miss).
    static constexpr float kMovingCost = 30;
    /// Points of height a point of sideways distance costs when ranking landings.
    static constexpr float kSidewaysCost = 0.5f;
    /// An enemy nearer than this (points) makes the bot use a shield.
    static constexpr float kShieldRange = 110;
    /// How high (points) the bot reckons a bounce off a landing carries the player, as far
    /// as enemies over the landing matter.
    static constexpr float kBounceRise = 200;
    /// The same for a launcher (a spring, a warp).
    static constexpr float kLaunchRise = 400;
    /// How long (seconds) of the bounce after arriving the bot watches for enemies.
    static constexpr float kBounceLook = 0.5f;
    /// How near (points, centre to centre) an enemy may come to the player before it counts
    /// as a hit: their radii and some room.
    static constexpr float kThreatRadius = 52;
    /// How far ahead (seconds) the bot watches its present course for an enemy to swerve from.
    static constexpr float kDodgeLook = 0.4f;
    /// The time step (seconds) at which the bot follows courses.
    static constexpr float kPathStep = 0.05f;

    /// The number of shields the player owns; without one the bot never uses a shield.
    using ShieldCount = std::function<int()>;
    /// Presses the run's shield button as a finger would; false when it cannot be pressed now.
    using ShieldPress = bool (*)();

    static Autopilot* create();
    bool init();
    ~Autopilot() override;

    /// Installs the launch-options step that reads "--autopilot"; `shieldsOwned` tells the
    /// bot whether a shield can be used.
    static void install(ShieldCount shieldsOwned);
    /// The launch-options step: with "--autopilot", starts the process's bot.
    static bool applyLaunchOptions(const LaunchOptions& options);
    /// With a press installed the bot uses its shields through the shield button only;
    /// without one (a world alone) it sends "boost-shield" to the world itself.
    static void setShieldPress(ShieldPress press);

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
    /// sin of the tilt that steers across `dx` points in `arrival` seconds for a player moving
    /// sideways at `vx` points per second (positive: right).
    static double tiltFor(float dx, float vx, float arrival);

private:
    World* currentWorld() const;
    GameObject* findPlayer(World& world) const;
    /// A landing and the point (points) the player steers to: where it will be on arrival.
    struct Choice {
        GameObject* goal = nullptr;
        Vec2 aim;
        float arrival = 0;  // seconds until the player comes down on it
    };
    /// The best landing above `floor` (points).
    Choice chooseGoal(World& world, const GameObject& player, const Vec2& at, float period, bool invincible,
                      float floor) const;
    /// Where the player is this frame and what it can reach (points, seconds).
    struct Reach {
        Vec2 at;
        autopilot::Flight flight;
        float feet;    // half its height
        float period;  // of the wrapping screen
        float floor;   // landings no higher are given up on
        float bottom;  // nothing lower counts
        bool invincible;
    };
    /// What kind of goal a candidate is.
    struct Kind {
        std::string_view type;  // the family it was found under
        float bonus;            // height (points) it is worth over a bare ledge
        bool needsLedgeBelow;   // it breaks no fall
    };
    /// How good a goal is: where to steer, when the player gets there, how near an enemy comes
    /// on the way (points), and its worth (points of height).
    struct Rating {
        Vec2 aim;
        float arrival = 0;
        float room = 0;
        float score = 0;
    };
    std::optional<Rating> rate(World& world, const GameObject& candidate, const Kind& kind, const Reach& reach) const;
    /// Gives up on the landing it steers toward when the player has stopped climbing.
    void watchForStall(const Vec2& at, float dt);
    static float wrappedAcross(const GameObject& object, float x);
    static float deathLineOf(const GameObject& player);
    /// Points one trip round the wrapping screen takes an object.
    static float wrapPeriod(const GameObject& object);
    /// An enemy as the bot sees it this frame.
    struct Sighting {
        const GameObject* enemy;
        Vec2 at;        // points, in the world's space
        Vec2 velocity;  // points per second
        bool spike;     // deadly from above too
    };
    /// A ledge as the bot sees it this frame.
    struct Ledge {
        const GameObject* ledge;
        Vec2 at;          // points, in the world's space
        float halfWidth;  // points
    };
    void lookAround(World& world);
    bool isBehindALedge(const Vec2& goal, float from, float period, const GameObject* itself) const;
    bool hasLedgeBelow(const Vec2& p, float bottom, float period) const;
    static bool isWorthHitting(const GameObject& enemy, const Vec2& p, const Vec2& at, float feet,
                               const autopilot::Flight& flight, bool invincible);
    /// The enemy that comes nearest, and how near (points; kThreatRadius: none comes near).
    struct Approach {
        const GameObject* enemy = nullptr;
        float distance = kThreatRadius;
        float dx = 0;  // points from the player to it sideways at that moment
    };
    /// The enemy nearest to the player at `me` (points) `t` seconds from now whose touch
    /// would hurt: any while the player rises, a spike always.
    Approach nearestAt(const Vec2& me, bool rising, float t, float period, const GameObject* except) const;
    /// A landing the player would come down on.
    struct Visit {
        Vec2 at;        // where it is then (points)
        float height;   // the player's centre on touching it (points)
        float arrival;  // seconds from now
        float rise;     // how high the bounce off it carries the player (points)
    };
    float pathRoom(const Vec2& at, const autopilot::Flight& flight, const Visit& visit, float period,
                   const GameObject* itself) const;
    Approach threatInPath(World& world, const GameObject& player, const Vec2& at, float period) const;
    bool enemyNear(const Vec2& at, float range) const;
    /// Whether the world's scripts say nothing can hurt the player (a shield, a boost, a size).
    static bool isInvincible(World& world);
    void useShield(World& world);
    void feedTilt(double sine);
    /// Whether `player` stands on the start ledge (held there with no gravity until the jump-off).
    static bool isStanding(const GameObject& player);
    void sway(float dt);

    WeakRef<World> world_;
    WeakRef<GameObject> goal_;
    ShieldCount shieldsOwned_;
    std::vector<Sighting> enemies_;  // refilled every frame
    std::vector<Ledge> ledges_;      // refilled every frame
    float givenUpBelow_ = 0;  // points: landings no higher are left alone while givenUpFor_ runs
    float givenUpFor_ = 0;    // seconds left
    float bestHeight_ = 0;   // points, the highest the player has been
    float climbMark_ = 0;    // points, the height of its last climb
    float stalledFor_ = 0;   // seconds since then
    /// Goals the bot stalled on, each with the seconds it still leaves them alone.
    std::vector<std::pair<WeakRef<GameObject>, float>> shunned_;
    bool isShunned(const GameObject& candidate) const;
    /// While stalled with no goal left: the way (−1 left, +1 right, 0 not exploring) the bot
    /// drifts to find another way up; it turns each time it stalls again.
    int exploring_ = 0;
    int stallsInARow_ = 0;    // stalls since the last climb
    float exploreFor_ = 0;    // seconds the bot drifts that way whatever its goal
    double lastTilt_ = 0;
    bool tiltLearnt_ = false;  // the lesson on steering ("moveFinsh") is over
    int swaySide_ = 1;      // −1 left, +1 right
    float swayFor_ = 0;     // seconds left on this side
    bool running_ = false;
    bool shieldInUse_ = false;
};

}  // namespace zl
