// WorldLint: checks the pattern files of every world payload and every world file: the types a
// pattern places, its "objects" group, and the patterns and themes a world names.
#pragma once

namespace zl {

class LintContext;

/// Checks every pattern below "dlc/payloads/<…world.…>/patterns".
void lintPatterns(LintContext& context);
/// Checks every "dlc/payloads/<id>/world.plist".
void lintWorlds(LintContext& context);

}  // namespace zl
