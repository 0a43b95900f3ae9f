// ThemeLint: checks every theme file and the files its background and foreground descriptions
// name (parallax layer files, tile maps and their tile-set pictures, decoration layers and their
// pictures and atlases).
#pragma once

namespace zl {

class LintContext;

/// Checks every "dlc/payloads/<sku>/theme.plist".
void lintThemes(LintContext& context);

}  // namespace zl
