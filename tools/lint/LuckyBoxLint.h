// LuckyBoxLint: the linter's check of the lucky-box files: the configuration (its root table,
// wagers and game category) and every table, read with the game's own table readers.
#pragma once

namespace zl {

class LintContext;

/// Every lucky-box configuration and CSV table of the pack.
void lintLuckyBoxes(LintContext& context);

}  // namespace zl
