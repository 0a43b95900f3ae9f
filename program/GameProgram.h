// GameProgram: the game's whole program behind main(), so that benchmarks can run it in-process.
#pragma once

namespace zl {

/// Registers the class names content files use, installs the launch steps of the platform
/// side, the goods, the layout preview, the linter, the run hooks, the run start-up and the
/// autopilot, points the content search at the built content pack (--resources overrides it)
/// and runs the application with the command line. Returns the exit status.
int runGameProgram(int argc, char** argv);

}  // namespace zl
