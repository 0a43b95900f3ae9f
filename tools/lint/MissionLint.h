// MissionLint: checks the adventure track: the sequence file, every task file it names, and the
// catalog items the track relies on (each task's skip item and product, each reward).
#pragma once

namespace zl {

class LintContext;

/// Checks "adventure-sequence.plist" of the missions payload and the task files it names; a
/// pack without a missions payload has nothing to check.
void lintMissions(LintContext& context);
/// Reads the catalog's four files with the game's catalog and reports what its reader says
/// (entries that are not objects, members of the wrong kind), against the file it names.
void lintCatalog(LintContext& context);

}  // namespace zl
