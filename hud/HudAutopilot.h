// HudAutopilot: what the autopilot presses on the run's interface, as a player would. Its
// choosers tell the screen autopilot (gui/ScreenAutopilot.h) which button to tap on each of
// the run's layouts: the spotlighted control of a lesson, the gem save when the gems pay for
// it (otherwise the skip), the close of the buy-gems offer, the how-to panel's button and
// "play" on the pause menu. The world's bot uses its shields through the shield button, and
// the boosts offered at the start of a run (a toast, above every scene) are used at once.
#pragma once

#include <string>

#include "platform/base/Ref.h"

namespace zl {

class Game;
class Node;
class UILayer;
struct LaunchOptions;

/// The autopilot's answers to the run's interface.
class HudAutopilot : public Ref {
public:
    /// Frames the save-me panel rests in place before the bot answers it.
    static constexpr int kReadFrames = 20;
    /// Seconds a boost offer is up before the bot uses a boost.
    static constexpr float kReadSeconds = 0.8f;
    /// The finger the bot taps toasts with (the screen autopilot's is 0).
    static constexpr int kToastFinger = 7;

    /// Adds the choosers and the launch-options step that starts the rest with "--autopilot".
    static void install();
    static bool applyLaunchOptions(const LaunchOptions& options);

    /// What a player would press on the heads-up layer now ("" to wait): a lesson's control.
    static std::string chooseOnHud(UILayer& hud);
    /// On the save-me panel, once it has slid in: the gem save when the gems pay for it, else
    /// the skip.
    static std::string chooseOnSaveMe(Node* panel);
    /// Taps the shield button of the running heads-up layer when it can be pressed.
    static bool pressShield();

    void start();
    void stop();
    /// Uses an offered boost once the toast has been up a moment, and ends a learnt tilt
    /// lesson with a touch once its new text has been up as long.
    void update(float dt);

private:
    void answerTiltLesson(Game& game, float dt);
    void useBoost(float dt);

    bool running_ = false;
    float shownFor_ = 0;   // seconds the boost offer has been up
    float learntFor_ = 0;  // seconds the learnt tilt lesson has been up
};

}  // namespace zl
