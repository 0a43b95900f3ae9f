// HudAutopilot: the autopilot's hands on the run's interface. Every frame it looks at what the
// heads-up layer, the pause menu, the lessons and the toasts show and taps, through the touch
// input as a finger would, the button a player would press now: the spotlighted control of a
// lesson, the gem save when the gems pay for it (otherwise the skip), the close of the
// buy-gems offer, the how-to panel's button, "play" on the pause menu, the boosts offered at
// the start of a run, and the shield button when the world's bot asks for a shield.
// A panel is answered only once it has been up for a moment, so the slides finish first.
#pragma once

#include <string>

#include "platform/base/Ref.h"

namespace zl {

class Node;
class UILayer;
struct LaunchOptions;

/// Presses the interface's buttons for the autopilot.
class HudAutopilot : public Ref {
public:
    /// Seconds a panel stays up before the bot answers it.
    static constexpr float kReadSeconds = 0.8f;

    /// Installs the launch-options step that starts it with "--autopilot".
    static void install();
    static bool applyLaunchOptions(const LaunchOptions& options);

    void start();
    void stop();
    void update(float dt);

    /// The name of the button a player would press on the heads-up layer now ("" to wait).
    static std::string chooseOnHud(UILayer& hud);
    /// Taps the centre of the visible, enabled button called `name` below `root`; false when
    /// there is none.
    static bool tapButton(Node* root, const std::string& name);
    /// Taps the shield button of the running heads-up layer when it can be pressed.
    static bool pressShield();

private:
    bool running_ = false;
    float shownFor_ = 0;      // seconds the current panel has been up
    std::string lastChoice_;  // what the bot waited to press
};

}  // namespace zl
