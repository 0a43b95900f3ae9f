// DefinitionLint: checks every object definition file of the object payload: its "isa" chain,
// the actions of its "events", the sprite frames and particle file of its "node", the frames of
// its "animations" and the types of its "hasa" children.
#pragma once

namespace zl {

class LintContext;

/// Checks every "*.plist" below the object-definition payload.
void lintDefinitions(LintContext& context);

}  // namespace zl
