// ScreenStartup: where the program starts, from "--scene".
//
//   (none)        the splash (Loader), then the whole flow: menu, loading, run, menu, ...
//   menu          the main menu            game     one run (headless: the program ends with it;
//   loading       the loading of a run                        in a window one run follows another)
//   store         the store, once it is built     extras   the extras menu
//   CLASS         any screen class the class factory knows ("AwardSequence", "BankLayer", ...)
// Any other name is a usage error (exit status 2). Every screen but the splash and "game"
// starts after the same one-time preparation the splash does, and except for "game" a run's
// end returns to the main menu, so the loop goes on for as long as the program runs.
// It also hands the replay the way to find a button by name.
#pragma once

#include <string>

namespace zl {

struct LaunchOptions;

/// The program's first screen.
class ScreenStartup {
public:
    /// Installs the launch-options step, the screen autopilot's choosers and the replay's
    /// button finder.
    static void install();
    /// The launch-options step.
    static bool applyLaunchOptions(const LaunchOptions& options);
    /// The scene class a "--scene" name starts at ("" when there is none).
    static std::string sceneClassFor(const std::string& name);
};

}  // namespace zl
