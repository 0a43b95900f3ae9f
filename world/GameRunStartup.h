// GameRunStartup: "--scene game" plays a run without the menus. It does the one-time
// preparation the first scene would have done (player defaults, the shared atlases, the
// object factory's delegate, the toaster layer, adventure progress) and starts a Game.
#pragma once

namespace zl {

class Scene;
struct LaunchOptions;

/// Start-up of a run straight from the command line.
class GameRunStartup {
public:
    /// Installs the launch-options step that reads "--scene".
    static void install();
    /// The launch-options step: "game" makes a new Game the first scene (and, in a window, the
    /// scene after every run); "" changes nothing; any other name fails the launch with one
    /// log line.
    static bool applyLaunchOptions(const LaunchOptions& options);
    /// What follows a run played in a window: the loading scene of the next run (a new Game
    /// at once when there is no loading scene).
    static Scene* nextRun();
    /// The preparation a run needs before its Game is created.
    static void prepare();
};

}  // namespace zl
