// runProgram: the whole program behind main(): read the command line, apply it, run.
#pragma once

namespace zl {

class Application;

/// Parses the command line (usage errors: the reason and the usage on stderr, status 2;
/// --help: the usage on stdout, status 0), applies the options (status 1 when one cannot be
/// applied), runs `app` and returns its exit status. A resource root set before the call is
/// the default that --resources overrides.
int runProgram(int argc, char** argv, Application& app);

}  // namespace zl
