/*
 * Turns a command line into an exit status: help and usage errors end before any option is
 * applied, and a failed launch step ends before the application runs.
 */
#include "platform/loop/RunProgram.h"

#include <cstdio>

#include "platform/base/Trace.h"
#include "platform/input/InputRecorder.h"
#include "platform/io/SaveWriter.h"
#include "platform/loop/Application.h"
#include "platform/loop/LaunchOptions.h"

namespace zl {

int runProgram(int argc, char** argv, Application& app) {
    const LaunchParse parse = parseLaunchOptions(argc, argv);
    const std::string program = launchProgramName(argc, argv);
    switch (parse.outcome) {
        case LaunchParse::Outcome::Help:
            std::fputs(launchUsage(program).c_str(), stdout);
            return parse.exitStatus();
        case LaunchParse::Outcome::UsageError:
            std::fprintf(stderr, "%s\n%s", parse.message.c_str(), launchUsage(program).c_str());
            return parse.exitStatus();
        case LaunchParse::Outcome::Run: break;
    }
    if (!applyLaunchOptions(parse.options)) {
        const std::string usage = takeLaunchUsageError();
        // With no reason reported the failure is not one of usage, so status 1 goes out without
        // the usage text.
        if (usage.empty()) return 1;
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), usage.c_str(), launchUsage(program).c_str());
        return 2;
    }
    const int status = app.run(parse.options);
    // These run whatever status the run gave, so a failed run still gets its saves written and its
    // trace and recording closed.
    SaveWriter::shared().waitUntilWritten("exit");
    Trace::shared().close();
    InputRecorder::shared().close();
    return status;
}

}  // namespace zl
