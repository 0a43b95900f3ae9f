// ContentLinter: checks every content file the game reads under the resource root and reports
// each problem as "file: key: problem" (file relative to the resource root).
//
//   zorblift2 --lint [--resources DIR]
//
// Files are found the way the game finds them (the content search installed by QLB2d) and
// enumerated by walking the resource root: the object definitions, the patterns of every world
// payload, the world and theme files, every JSON layout, the adventure track (its sequence,
// task files and catalog items), the catalog, particle lists, atlases, loading lists, the
// localization files and the lucky-box tables. Every picture they name is decoded. Class names are checked against the class factory, so the
// program's registrations must have run first.
// Depends on: app (content search, content paths), gui (class factory, layout readers), world
// (the action base class), progress (the adventure file names), platform/media (sound name
// mapping).
#pragma once

#include <cstdio>

#include "tools/lint/LintReport.h"

namespace zl {

struct LaunchOptions;

/// Lints the content under the FileSystem's resource root (installing the game's search
/// directories first when they are not yet installed).
LintReport lintContent();
/// Lints, prints every problem's line to `out` and returns the exit status: 1 when there is any
/// problem, 0 (having printed nothing) when there is none.
int runContentLinter(std::FILE* out);

/// The launch-options step: with --lint, lints, prints and ends the program with the status.
bool applyContentLinterOptions(const LaunchOptions& options);
/// Installs applyContentLinterOptions as a launch-options step of the frame loop.
void installContentLinter();

}  // namespace zl
