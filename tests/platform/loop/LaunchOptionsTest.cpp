// The command line: a table of good and bad lines with their outcome, and what applying the
// options does to the generators, the clock, the trace and the directories.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Random48.h"
#include "platform/base/StrongRandom.h"
#include "platform/base/Trace.h"
#include "platform/io/FileSystem.h"
#include "platform/loop/LaunchOptions.h"
#include "tests/support/TestSupport.h"

namespace zl {
namespace {

// Puts a full path in front as argv[0]; the messages are still expected to begin with the bare
// program name. No null pointer follows the last argument, so the parser has to stop at argc.
LaunchParse parse(std::vector<const char*> args) {
    args.insert(args.begin(), "/usr/games/zorblift2");
    return parseLaunchOptions(static_cast<int>(args.size()), args.data());
}

// Lies outside the exit statuses in the table, 0 for help and 2 for a usage error, so it can't be
// mistaken for one.
constexpr int kRun = -1;

struct LineCase {
    std::vector<const char*> args;
    int status;            // kRun, or the exit status
    const char* reason;    // a piece of the message for a usage error
};

TEST(LaunchOptions, GoodAndBadCommandLines) {
    // A value beginning with two dashes counts as missing ("--trace --headless"), while one with a
    // single dash is read as a value: "-7" is a fine seed, but "-3" is a bad frame count. Numbers
    // must fill the whole argument, so "10x" and " 0.1" fail, the latter although strtod alone
    // would skip the blank.
    const LineCase cases[] = {
        {{}, kRun, ""},
        {{"--headless", "--frames", "10", "--dt", "0.02"}, kRun, ""},
        {{"--frames=5", "--seed=-7"}, kRun, ""},
        {{"--help"}, 0, ""},
        {{"--headless", "--help", "--bogus"}, 0, ""},  // help stops the reading
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"-h"}, 2, "unknown option '-h'"},
        {{"game"}, 2, "unexpected argument 'game'"},
        {{"--frames"}, 2, "'--frames' needs a value"},
        {{"--trace", "--headless"}, 2, "'--trace' needs a value"},
        {{"--frames", "0"}, 2, "bad value '0' for --frames N"},
        {{"--frames", "-3"}, 2, "bad value"},
        {{"--frames", "10x"}, 2, "bad value"},
        {{"--frames", "1.5"}, 2, "bad value"},
        {{"--frames", "99999999999999999999999"}, 2, "bad value"},
        {{"--dt", "0"}, 2, "bad value '0' for --dt SECONDS"},
        {{"--dt", "-0.1"}, 2, "bad value"},
        {{"--dt", "nan"}, 2, "bad value"},
        {{"--dt", "inf"}, 2, "bad value"},
        {{"--dt", " 0.1"}, 2, "bad value"},
        {{"--seed", "4.2"}, 2, "bad value"},
        {{"--seed", ""}, 2, "bad value"},
        {{"--resources="}, 2, "bad value"},
        {{"--headless=yes"}, 2, "'--headless' takes no value"},
    };
    for (const LineCase& c : cases) {
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        const LaunchParse p = parse(c.args);
        // A line that runs has no exit status to compare, so its outcome is checked and the rest
        // skipped.
        if (c.status == kRun) {
            EXPECT_EQ(p.outcome, LaunchParse::Outcome::Run) << p.message;
            continue;
        }
        EXPECT_EQ(p.exitStatus(), c.status);
        if (c.status == 2) {
            EXPECT_EQ(p.outcome, LaunchParse::Outcome::UsageError);
            // rfind with position 0 can match only at the very start, which makes this a test for
            // the prefix.
            EXPECT_EQ(p.message.rfind("zorblift2: ", 0), 0u) << p.message;
            EXPECT_NE(p.message.find(c.reason), std::string::npos) << p.message;
        } else {
            EXPECT_EQ(p.outcome, LaunchParse::Outcome::Help);
        }
    }
}

// Mixes the two ways of giving a value, "--seed -7" and "--writable=/tmp/w", and then checks what
// an empty command line leaves in place.
TEST(LaunchOptions, ReadsEveryValue) {
    const LaunchParse p = parse({"--headless", "--frames", "10", "--dt", "0.02", "--seed", "-7", "--resources",
                                 "content/", "--writable=/tmp/w", "--trace", "run.jsonl"});
    ASSERT_EQ(p.outcome, LaunchParse::Outcome::Run) << p.message;
    const LaunchOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10u);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.resources, "content/");
    EXPECT_EQ(o.writable, "/tmp/w");
    EXPECT_EQ(o.trace, "run.jsonl");

    const LaunchOptions defaults = parse({}).options;
    EXPECT_FALSE(defaults.headless);
    // Zero can come only from the default, since "--frames 0" is refused on the command line.
    EXPECT_EQ(defaults.frames, 0u);
    EXPECT_DOUBLE_EQ(defaults.dt, 1.0 / 60);
    // The seed is optional rather than zero by default, so a run without one can be told from a
    // run with seed 0.
    EXPECT_FALSE(defaults.seed);

    const std::string usage = launchUsage("zorblift2");
    for (const char* flag : {"--headless", "--frames N", "--dt SECONDS", "--seed N", "--resources DIR",
                             "--writable DIR", "--trace FILE", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// One seed sets three things: the shared Random48, the clock, which then stands at that many
// seconds, and the strong generator.
TEST(LaunchOptions, ASeedMakesTheRunRepeatable) {
    LaunchOptions options;
    options.seed = 42;
    ASSERT_TRUE(applyLaunchOptions(options));
    // A separate generator with the same seed gives the expected first draw, so nothing may draw
    // from the shared one between applying the options and the comparison.
    Random48 expected(42);
    EXPECT_EQ(Random48::shared().lrand48(), expected.lrand48());
    EXPECT_TRUE(Clock::shared().isFixed());
    EXPECT_DOUBLE_EQ(Clock::shared().seconds(), 42);
    const uint32_t first = StrongRandom::shared().next();
    // Seeding again by hand and getting the same first value shows that the options had seeded
    // this generator with 42 too.
    StrongRandom::shared().seed(42);
    EXPECT_EQ(StrongRandom::shared().next(), first);
    // The clock and the strong generator are shared by the process; left fixed, they would change
    // the tests that run after this one.
    Clock::shared().useWallClock();
    StrongRandom::shared().useSystemSource();
}

TEST(LaunchOptions, AppliesPathsAndRefusesOnesThatCannotWork) {
    test::TempDir dir;
    const std::string oldRoot = FileSystem::shared().getResourceRoot();
    LaunchOptions good;
    good.resources = dir.path();
    // Neither directory exists yet and the path has no closing slash: applying the options must
    // create both levels and add the slash.
    good.writable = dir.path() + "saves/deep";
    good.trace = dir.path() + "run.jsonl";
    ASSERT_TRUE(applyLaunchOptions(good));
    EXPECT_EQ(FileSystem::shared().getResourceRoot(), dir.path());
    EXPECT_EQ(FileSystem::shared().getWritablePath(), dir.path() + "saves/deep/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "saves/deep"));
    EXPECT_TRUE(Trace::shared().isOpen());
    // Closed here so that the bad options below start with no trace open.
    Trace::shared().close();

    // Each bad option: false and one log line, the earlier settings left as they were.
    const std::string file = dir.write("a-file", "x");
    // Each of these sets a single option, so a refusal can come only from that one. The writable
    // directory is created when missing, but the directory of a trace file is not, which makes
    // badTrace fail.
    LaunchOptions missingRoot, blockedWritable, badTrace;
    missingRoot.resources = dir.path() + "nowhere";
    blockedWritable.writable = file + "/saves";  // a regular file is in the way
    badTrace.trace = dir.path() + "nowhere/run.jsonl";
    for (const LaunchOptions* bad : {&missingRoot, &blockedWritable, &badTrace}) {
        // A new capture for each option keeps the counts apart.
        LogCapture capture;
        EXPECT_FALSE(applyLaunchOptions(*bad));
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    EXPECT_EQ(FileSystem::shared().getResourceRoot(), dir.path());
    // The root is process-wide and must not go on pointing into this test's temporary directory.
    FileSystem::shared().setResourceRoot(oldRoot);
}

}  // namespace
}  // namespace zl
