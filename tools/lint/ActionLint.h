// ActionLint: checks one action definition of an object's "events" and every action nested in
// it (the branches of the control-flow actions), plus the sound and particle files it names.
#pragma once

#include <string>

namespace zl {

class LintContext;
class Ref;

/// Checks the action definition `definition` found at `key` in the definition file `file`.
void lintActionDefinition(LintContext& context, const std::string& file, const std::string& key, const Ref* definition);

}  // namespace zl
