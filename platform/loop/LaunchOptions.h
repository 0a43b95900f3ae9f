// LaunchOptions: the program's command line.
//
//   --headless          no window: dummy video and audio drivers, a fixed time step, no sleeping
//   --frames N          stop after N frames (a positive integer)
//   --dt SECONDS        the fixed time step of a headless run (a positive number; 1/60)
//   --seed N            a repeatable run: seeds the generators, starts the clock at N seconds
//   --resources DIR     the resource root content is found under
//   --writable DIR      where saves go
//   --trace FILE        write a JSON Lines record of the run
//   --verbose           debug log lines (per-frame diagnostics) on the standard error too
//   --screenshot FILE   write a frame of the run as a PNG (headless or in a window)
//   --screenshot-frame N  the frame the screenshot shows (1-based; default: the last frame)
//   --screenshot-every N  also every N-th frame, as FILE-<frame>.png beside it
//   --layout FILE       show one layout file instead of the game (the layout preview)
//   --window WxH        the window's (or headless frame's) size in pixels: a wider one gets the
//                       wide-screen layouts
//   --lint              check the content files, print one line per problem, exit 1 on any
//   --scene NAME        start with that screen instead of the splash ("menu", "game", ...)
//   --autopilot         a bot plays: through the screens by tapping, a run by tilt and shield
//   --record FILE       write every input with its frame, as JSON Lines (InputRecorder)
//   --replay FILE       feed a recording instead of the devices (InputReplay)
//   --help              print the usage and exit
// A value follows its flag as the next argument or after '=' (--frames=10). The flags are one
// table in LaunchOptions.cpp: a new flag is one field here and one line there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/Geometry.h"

namespace zl {

/// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    uint64_t frames = 0;  // 0: no limit
    double dt = 1.0 / 60;
    std::optional<long long> seed;
    std::string resources;
    std::string writable;
    std::string trace;
    bool verbose = false;  // debug log lines go to stderr as well as to the trace
    std::string screenshot;
    uint64_t screenshotFrame = 0;  // 0: the last frame
    uint64_t screenshotEvery = 0;  // 0: no series
    std::string layout;
    Size window;  // pixels; (0, 0): the driver's own size
    bool lint = false;
    std::string scene;  // "": the normal first scene
    bool autopilot = false;
    std::string record;
    std::string replay;
    bool help = false;
};

/// The outcome of reading a command line.
struct LaunchParse {
    enum class Outcome { Run, Help, UsageError };
    Outcome outcome = Outcome::Run;
    LaunchOptions options;
    /// For a usage error: the one-line reason.
    std::string message;

    /// The exit status when the program stops here: 0 for help, 2 for a usage error.
    int exitStatus() const { return outcome == Outcome::UsageError ? 2 : 0; }
};

/// Reads `argv[1..argc)`; argv[0] names the program in messages.
LaunchParse parseLaunchOptions(int argc, const char* const* argv);
/// The program's name for messages: the file name of argv[0] ("zorblift2" without one).
std::string launchProgramName(int argc, const char* const* argv);
/// The usage text (several lines, ending with a newline).
std::string launchUsage(const std::string& programName);
/// Seeds the generators and the clock (--seed), opens the trace, installs the resource root
/// and the writable directory. False, after one log line naming the problem, when the trace
/// cannot be opened, the resource root is not a directory or the writable one cannot be made.
bool applyLaunchOptions(const LaunchOptions& options);

/// A step of modules above the loop that act on options of their own (the layout preview, the
/// linter, the direct run), run last by applyLaunchOptions; false fails the launch.
using LaunchOptionsStep = bool (*)(const LaunchOptions& options);
/// A step that finds a value it cannot use (an unknown --scene name) reports it here and
/// returns false: the program then prints the reason and the usage and exits with status 2.
void reportLaunchUsageError(const std::string& reason);
/// The reason reported since the last call ("" for none), cleared.
std::string takeLaunchUsageError();
/// Adds `step` after the steps installed so far (once: adding it again changes nothing); they
/// run in that order until one fails.
void addLaunchOptionsStep(LaunchOptionsStep step);

}  // namespace zl
