// AwardAutopilot: how the autopilot gets through the screens after a run, as a player would:
// it opens every lucky box and looks at its prize, taps the egg until it hatches, confirms the
// high score, the mission (once its celebration is over) and the overview (once its cards are
// in), and leaves the results by "ok". Each chooser looks at its layout and names the button
// to tap, or "" to wait; the screen autopilot does the tapping.
#pragma once

#include <map>
#include <string>

#include "gui/ScreenAutopilot.h"

namespace zl {

/// The choosers of the award screens' layouts.
class AwardAutopilot {
public:
    /// Every award layout's chooser, by layout file name.
    static const std::map<std::string, ScreenAutopilot::Chooser>& choosers();
    /// Adds them to the screen autopilot.
    static void addChoosers();
};

}  // namespace zl
