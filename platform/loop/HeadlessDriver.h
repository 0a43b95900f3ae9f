// HeadlessDriver: runs the program with no window and no real time, for tests, benchmarks and
// reproducible runs. Video and audio go to SDL's dummy drivers; every frame gets the same
// step; nothing sleeps. The frame is the 640 × 960 pixels a window would have.
#pragma once

#include "platform/loop/LaunchOptions.h"

namespace zl {

class Application;

/// One headless run of an Application.
class HeadlessDriver {
public:
    HeadlessDriver(Application& app, const LaunchOptions& options) : app_(app), options_(options) {}
    /// Launches and runs frames until the scene manager ends or the frame limit; the exit status.
    int run();

private:
    Application& app_;
    const LaunchOptions& options_;
};

}  // namespace zl
