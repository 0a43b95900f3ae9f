// ScreenAutopilot: the bot's hands outside the world's own steering. While the autopilot runs
// ("--autopilot"), every screen it meets is asked what a player would tap now, and the bot taps
// it through the touch input, exactly as a finger would (so a recording of the session replays
// it, and a replay's {"frame":N,"tap":"play"} lands on the same spot).
//
// Choosers are added by whoever builds a screen, under the screen's scene class name
// ("MainMenuScene") or the file name of one of its layouts ("gui-ingame-main.json"; a layout is
// known by its export name, with or without ".json"). A chooser looks at the node it is given
// (the scene, or the layout) and returns the name of the button to tap, or "" to wait.
//
// Each frame (after a short rest since the last tap or since the screen came on, and never
// while a transition plays or a scene change is pending) the bot asks, in this order, the choosers of the visible layouts of
// the running scene from the topmost down, then the scene's own chooser; the first name given
// is tapped at the centre of the visible, enabled button of that name. A name with no such
// button, or whose button's centre lies outside the window, is not tapped (a "screen-autopilot"
// trace record names it, as "missing" or "off-screen"). Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace zl {

class Node;
class QLBBounceButton;

/// Taps through the screens a player would tap through.
class ScreenAutopilot : public Ref {
public:
    /// Looks at a shown scene or layout and names the button to tap ("" to wait).
    using Chooser = std::function<std::string(Node* shown)>;

    /// Runs just before the world's autopilot (priority −100) and before the objects' updates.
    static constexpr int kUpdatePriority = -100;
    /// Seconds the bot waits after a tap before it taps again, and on a new screen before its
    /// first tap (a click lands on the next frame and most screens change at the end of it;
    /// the rest keeps it from tapping twice, and lets a screen be seen).
    static constexpr float kRestAfterTap = 0.5f;
    /// The finger the bot taps with (the desktop mouse is finger 0 too).
    static constexpr int kFinger = 0;

    /// Adds (or replaces) the chooser of the scene class or layout `name`.
    static void add(const std::string& name, Chooser chooser);
    /// Removes the chooser of `name`.
    static void remove(const std::string& name);
    /// Removes every chooser (tests).
    static void removeAll();

    /// The process's bot (created on first use).
    static ScreenAutopilot& shared();
    /// Starts tapping from the next frame on; stop() ends it.
    void start();
    void stop();
    bool isRunning() const { return running_; }

    /// One frame: asks the choosers and taps. `dt` in seconds.
    void update(float dt);
    /// The name the choosers give for the running scene now ("" when they all wait).
    static std::string choose();

    /// The visible, enabled button named `name` under `root` (the topmost in drawing order
    /// when several are), or null.
    static QLBBounceButton* findButton(Node* root, const std::string& name);
    /// The centre (window points, y up) of the visible, enabled button `name` in the running
    /// scene, or nothing.
    static std::optional<Vec2> buttonCentre(const std::string& name);
    /// The same centre when a finger can reach it: nothing when it lies outside the window.
    static std::optional<Vec2> reachableCentre(const std::string& name);
    /// Taps the centre of the visible, enabled button `name` in the running scene (a touch that
    /// begins and ends there). False when there is no such button or its centre lies outside
    /// the window.
    static bool tap(const std::string& name);

private:
    float rest_ = 0;  // seconds left before the next tap
    const void* lastScene_ = nullptr;  // the scene of the last frame (compared, never used)
    bool running_ = false;
};

}  // namespace zl
