// LayoutLint: checks every layout file of the pack (a JSON file with "exporter-version"): each
// item's class is registered, each nested layout file and each sprite item's image exists.
#pragma once

namespace zl {

class LintContext;

/// Checks every "*.json" below the resource root that has "exporter-version".
void lintLayouts(LintContext& context);

}  // namespace zl
