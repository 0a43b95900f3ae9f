// AwardAutopilot: how the autopilot gets through the screens after a run, as a player would:
// it reads each screen for a moment, opens every lucky box and takes its prize, taps the egg
// until it hatches, confirms the mission and the overview, and leaves the results by "ok".
//
// A chooser looks at a shown layout and names the button a player would tap now ("" to
// wait). The presser taps the middle of that visible, enabled button through the touch input,
// the way a finger (or a recorded tap) does, once the same choice has stood for kReadSeconds.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/base/Ref.h"

namespace zl {

class Node;
class QLBBounceButton;
struct LaunchOptions;

/// The choosers of the award screens and the presser that acts on them.
class AwardAutopilot : public Ref {
public:
    using Chooser = std::function<std::string(Node* shown)>;
    /// How long (seconds) a choice stands before the tap: the time a player takes to read.
    static constexpr float kReadSeconds = 0.75f;

    /// The chooser of every award layout, by layout file name.
    static const std::map<std::string, Chooser>& choosers();
    /// The button a player would tap now on the topmost award screen of `scene` ("" none).
    static std::string choose(Node* scene, Node** layout = nullptr);
    /// The visible, enabled button called `name` inside `container`, or null.
    static QLBBounceButton* findButton(Node* container, const std::string& name);
    /// Taps `button` in its middle through the touch input.
    static void tap(QLBBounceButton* button);

    /// Installs the launch-options step that starts the presser with "--autopilot".
    static void install();
    static bool applyLaunchOptions(const LaunchOptions& options);

    void start();
    void stop();
    void update(float dt);

private:
    bool running_ = false;
    std::string lastChoice_;
    Node* lastLayout_ = nullptr;
    float standing_ = 0;  // seconds the last choice has stood
};

}  // namespace zl
