// LaunchOptions: a table of flags, each with a reader that checks and stores its value.
#include "platform/loop/LaunchOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Random48.h"
#include "platform/base/StrongRandom.h"
#include "platform/base/Trace.h"
#include "platform/input/InputRecorder.h"
#include "platform/io/FileSystem.h"
#include "platform/loop/InputReplay.h"

namespace zl {

namespace {

// --- Value readers: true when `value` is good, with the value stored ---------------------------

using Reader = bool (*)(LaunchOptions& options, const char* value);

// The member is a template argument, so each option gets its own plain function of type Reader and
// the table can hold them all side by side.
template <auto Member>
bool readFlag(LaunchOptions& options, const char*) {
    options.*Member = true;
    return true;
}

template <auto Member>
bool readPositiveInteger(LaunchOptions& options, const char* value) {
    // strtoull would skip leading spaces and accept a sign, wrapping "-1" to a huge count, so the
    // first character must be a digit.
    if (!std::isdigit(static_cast<unsigned char>(value[0]))) return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(value, &end, 10);
    // `*end` catches trailing text such as "60fps", and ERANGE a number too large for the type.
    // Zero is refused: to FrameBudget a limit of 0 means no limit.
    if (*end != '\0' || errno == ERANGE || n == 0) return false;
    options.*Member = n;
    return true;
}

template <auto Member>
bool readInteger(LaunchOptions& options, const char* value) {
    // Steps over one minus sign at most, so "-5" and "0" are good while "+5", " 5" and "--5" are
    // not.
    const char* digits = value[0] == '-' ? value + 1 : value;
    if (!std::isdigit(static_cast<unsigned char>(digits[0]))) return false;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(value, &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    options.*Member = n;
    return true;
}

template <auto Member>
bool readPositiveNumber(LaunchOptions& options, const char* value) {
    if (value[0] == '\0' || std::isspace(static_cast<unsigned char>(value[0]))) return false;
    errno = 0;
    char* end = nullptr;
    const double x = std::strtod(value, &end);
    // "1e999" is caught by ERANGE, whereas "inf" and "nan" parse without an error and are stopped
    // by isfinite.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(x) || !(x > 0)) return false;
    options.*Member = x;
    return true;
}

template <auto Member>
bool readText(LaunchOptions& options, const char* value) {
    // applyLaunchOptions takes an empty path for an option that was not given, so "--trace=" would
    // otherwise be ignored without a word.
    if (value[0] == '\0') return false;
    options.*Member = value;
    return true;
}

template <auto Member>
bool readPixelSize(LaunchOptions& options, const char* value) {
    int w = 0, h = 0;
    char rest = 0;
    // The trailing %c detects leftovers: "640x960" fills two fields and passes, "640x960px" fills
    // three and "640" only one, and both fail.
    if (std::sscanf(value, "%dx%d%c", &w, &h, &rest) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    options.*Member = Size(float(w), float(h));
    return true;
}

// --- The flags ---------------------------------------------------------------------------------

struct Option {
    const char* name;
    const char* valueName;  // null for a flag without a value
    const char* help;
    // For a flag without a value this is called with an empty string, which readFlag ignores.
    Reader read;
};

// Parsing and the help text both walk this table, so a new row serves both, and the order of the
// rows is the order of the help.
constexpr Option kOptions[] = {
    {"--headless", nullptr, "run without a window (dummy video and audio, fixed time step)", readFlag<&LaunchOptions::headless>},
    {"--frames", "N", "stop after N frames (a positive integer)", readPositiveInteger<&LaunchOptions::frames>},
    {"--dt", "SECONDS", "the fixed time step of a headless run (default 1/60)", readPositiveNumber<&LaunchOptions::dt>},
    {"--seed", "N", "repeatable run: seed the random generators, start the clock at N s", readInteger<&LaunchOptions::seed>},
    {"--resources", "DIR", "the directory content is read from", readText<&LaunchOptions::resources>},
    {"--writable", "DIR", "the directory saves are written to", readText<&LaunchOptions::writable>},
    {"--trace", "FILE", "write a JSON Lines record of the run to FILE", readText<&LaunchOptions::trace>},
    {"--verbose", nullptr, "also print debug log lines (per-frame diagnostics)", readFlag<&LaunchOptions::verbose>},
    {"--screenshot", "FILE", "write a frame of the run to FILE as a PNG", readText<&LaunchOptions::screenshot>},
    {"--screenshot-frame", "N", "the frame --screenshot shows (default: the last)", readPositiveInteger<&LaunchOptions::screenshotFrame>},
    {"--screenshot-every", "N", "also write every N-th frame, as FILE-<frame>.png", readPositiveInteger<&LaunchOptions::screenshotEvery>},
    {"--layout", "FILE", "show the layout file FILE instead of the game", readText<&LaunchOptions::layout>},
    {"--window", "WxH", "the window's (or headless frame's) size in pixels (640x960)", readPixelSize<&LaunchOptions::window>},
    {"--lint", nullptr, "check the content files, print each problem, exit 1 on any", readFlag<&LaunchOptions::lint>},
    {"--scene", "NAME", "start at screen NAME instead of the splash (menu, game)", readText<&LaunchOptions::scene>},
    {"--autopilot", nullptr, "a bot plays: taps through the screens, tilts and shields in a run", readFlag<&LaunchOptions::autopilot>},
    {"--record", "FILE", "write every input with its frame to FILE (JSON Lines)", readText<&LaunchOptions::record>},
    {"--replay", "FILE", "feed the inputs of FILE (a --record file) instead of the devices", readText<&LaunchOptions::replay>},
    {"--help", nullptr, "print this help and exit", readFlag<&LaunchOptions::help>},
};

// Names must match in full: "--head" does not find "--headless". Null means unknown.
const Option* findOption(const std::string& name) {
    for (const Option& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

// Builds a fresh result, so options read before the mistake do not reach the caller.
LaunchParse usageError(const std::string& program, const std::string& reason) {
    LaunchParse parse;
    parse.outcome = LaunchParse::Outcome::UsageError;
    parse.message = program + ": " + reason;
    return parse;
}

}  // namespace

// Only the last part of the path is kept, "bin/game" giving "game"; a missing or empty argv[0]
// falls back to a fixed name.
std::string launchProgramName(int argc, const char* const* argv) {
    if (argc < 1 || !argv[0] || !argv[0][0]) return "zorblift2";
    return std::filesystem::path(argv[0]).filename().string();
}

LaunchParse parseLaunchOptions(int argc, const char* const* argv) {
    const std::string program = launchProgramName(argc, argv);
    LaunchParse parse;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        // Only the first '=' splits, so "--trace=a=b" has the value "a=b". With no '=', substr up
        // to npos yields the whole argument.
        const std::string name = argument.substr(0, equals);
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        const Option* option = name.rfind("--", 0) == 0 ? findOption(name) : nullptr;
        if (!option) {
            return usageError(program, name.rfind("-", 0) == 0 ? "unknown option '" + name + "'"
                                                                : "unexpected argument '" + argument + "'");
        }
        std::string value;
        if (!option->valueName) {
            if (equals != std::string::npos) return usageError(program, "option '" + name + "' takes no value");
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
            // The value is consumed here, so the loop does not read it as an option. "--seed -5"
            // works, but a next argument beginning with "--" counts as an option; such a value has
            // to be joined with '='.
            value = argv[++i];
        } else {
            return usageError(program, "option '" + name + "' needs a value (" + option->valueName + ")");
        }
        // The message can append valueName because the rows where it is null all use readFlag,
        // which returns true every time.
        if (!option->read(parse.options, value.c_str()))
            return usageError(program, "bad value '" + value + "' for " + name + " " + option->valueName);
        // Help ends the parsing at once: "--help --bogus" gives the help, "--bogus --help" a usage
        // error.
        if (parse.options.help) {
            parse.outcome = LaunchParse::Outcome::Help;
            return parse;
        }
    }
    return parse;
}

std::string launchUsage(const std::string& programName) {
    std::string text = "usage: " + programName + " [options]\n";
    for (const Option& option : kOptions) {
        std::string flag = std::string("  ") + option.name;
        if (option.valueName) flag += std::string(" ") + option.valueName;
        // Pads to column 22 but leaves at least two spaces: "  --headless" grows from 12 to 22
        // characters, "  --screenshot-frame N" from 22 to 24.
        flag.resize(std::max<size_t>(flag.size() + 2, 22), ' ');
        text += flag + option.help + "\n";
    }
    return text;
}

namespace {
// Kept in the order added, which is the order applyLaunchOptions runs them in.
std::vector<LaunchOptionsStep> gLaunchOptionsSteps;
std::string gUsageError;
}  // namespace

// A later reason replaces one not yet taken.
void reportLaunchUsageError(const std::string& reason) { gUsageError = reason; }

// Taking the reason also clears it, so it is handed out once; empty text means there was none.
std::string takeLaunchUsageError() { return std::exchange(gUsageError, std::string()); }

void addLaunchOptionsStep(LaunchOptionsStep step) {
    if (!step) return;
    // Adding a step again changes nothing, so it runs once per applyLaunchOptions call.
    for (LaunchOptionsStep installed : gLaunchOptionsSteps)
        if (installed == step) return;
    gLaunchOptionsSteps.push_back(step);
}

// Stops at the first failure and returns false. What was applied before it stays in force: a trace
// file already opened is not closed here when the resource directory turns out wrong.
bool applyLaunchOptions(const LaunchOptions& options) {
    setLogVerbose(options.verbose);
    // Tests whether a seed was given, not its value, so "--seed 0" counts. This comes before the
    // replay and the added steps, so they find the generators seeded and the clock fixed.
    if (options.seed) {
        const long long seed = *options.seed;
        Random48::shared().srand48(static_cast<long>(seed));
        Clock::shared().startFixed(static_cast<double>(seed));
        StrongRandom::shared().seed(static_cast<uint64_t>(seed));
    }
    if (!options.trace.empty() && !Trace::shared().open(options.trace)) {
        log("Could not open the trace file %s: %s", options.trace.c_str(), std::strerror(errno));
        return false;
    }
    if (!options.resources.empty()) {
        // With an error code, is_directory returns false on a failure instead of throwing.
        std::error_code ignored;
        if (!std::filesystem::is_directory(options.resources, ignored)) {
            log("The resource directory %s is not a directory", options.resources.c_str());
            return false;
        }
        FileSystem::shared().setResourceRoot(options.resources);
    }
    if (!options.writable.empty()) {
        // Created when missing, unlike the resource directory, which has to exist already.
        if (!FileSystem::createDirectories(options.writable)) return false;  // it logged why
        FileSystem::shared().setWritablePath(options.writable);
    }
    if (!options.record.empty() && !InputRecorder::shared().open(options.record)) {
        log("Could not open the recording file %s: %s", options.record.c_str(), std::strerror(errno));
        return false;
    }
    if (!options.replay.empty()) {
        // Fails only when the file cannot be read; a malformed line inside it shows up during the
        // run and ends it with status 2.
        if (!InputReplay::shared().load(options.replay)) return false;  // it logged why
        InputReplay::shared().start();
    }
    // Run last, so that each step finds the paths, recording and replay set up. The first to
    // return false keeps the rest from running.
    for (LaunchOptionsStep step : gLaunchOptionsSteps)
        if (!step(options)) return false;
    return true;
}

}  // namespace zl
