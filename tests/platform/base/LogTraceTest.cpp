// Log lines reach captures and the trace; the trace writes one JSON object per line.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "tests/support/TestSupport.h"

#include <thread>

namespace zl {
namespace {

// Checks the logger, the trace and the main-thread queue through process-wide instances and
// settings. Formatted text goes in at one end and is compared, mostly to the letter, with what a
// LogCapture, stderr or the trace file holds. Echo and verbosity outlive a test, so a test that
// changes them puts them back for the next one.
TEST(Log, CapturesFormattedLinesAndLongOnes) {
    setLogEcho(false);
    LogCapture capture;
    log("Object of type %s could not load action: %s", "coin", "Fly");
    // Far longer than a usual message, so a formatter that cut lines at a fixed buffer would fail
    // the size check below.
    log("%s", std::string(2000, 'x').c_str());
    setLogEcho(true);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "Object of type coin could not load action: Fly");
    EXPECT_EQ(capture.lines()[1].size(), 2000u);
    EXPECT_EQ(capture.count("could not load"), 1u);
}

// Debug lines (per-frame diagnostics) are captured always but printed only when verbose;
// every other line is printed always.
TEST(Log, DebugLinesReachStderrOnlyWhenVerbose) {
    for (const bool verbose : {false, true}) {
        setLogVerbose(verbose);
        LogCapture capture;
        testing::internal::CaptureStderr();
        logDebug("tilt x : %f", 0.0);
        log("could not read %s", "a.plist");
        // Ends the capture begun above, which must happen before the next turn starts another.
        const std::string printed = testing::internal::GetCapturedStderr();
        setLogVerbose(false);
        // In the quiet turn find() gives npos, so the comparison is false and equals verbose; one
        // check covers both turns.
        EXPECT_EQ(printed.find("tilt x : 0.000000") != std::string::npos, verbose) << verbose;
        EXPECT_NE(printed.find("could not read a.plist"), std::string::npos) << verbose;
        EXPECT_EQ(capture.count("tilt x"), 1u) << verbose;
    }
}

TEST(Trace, WritesFrameKindAndEscapedFields) {
    test::TempDir dir;
    Trace& trace = Trace::shared();
    ASSERT_TRUE(trace.open(dir.path() + "t.jsonl"));
    // Stamped on the records that follow, hence "frame":3 in all four expected lines.
    trace.setFrame(3);
    NotificationHub::shared().postNotification("QLBGameJumpOff");
    setLogEcho(false);
    // The trace escapes the quotes and drops the closing newline, which would otherwise show up
    // inside the text field.
    log("say \"hi\"\n");
    logDebug("tilt %d", 0);  // not verbose: in the trace all the same
    setLogEcho(true);
    trace.record("custom", {{"n", 5LL}, {"x", 0.25}, {"ok", true}});
    trace.close();
    EXPECT_EQ(dir.read("t.jsonl"),
              "{\"frame\":3,\"kind\":\"notification\",\"name\":\"QLBGameJumpOff\"}\n"
              "{\"frame\":3,\"kind\":\"log\",\"text\":\"say \\\"hi\\\"\",\"level\":\"info\"}\n"
              "{\"frame\":3,\"kind\":\"log\",\"text\":\"tilt 0\",\"level\":\"debug\"}\n"
              "{\"frame\":3,\"kind\":\"custom\",\"n\":5,\"x\":0.25,\"ok\":true}\n");
}

TEST(MainThreadQueue, RunsWorkerTasksOnDrainInOrder) {
    MainThreadQueue& q = MainThreadQueue::shared();
    std::vector<int> ran;
    // The tasks run after the loop is over, so i is captured by value.
    std::thread worker([&] { for (int i = 0; i < 3; ++i) q.post([&ran, i] { ran.push_back(i); }); });
    worker.join();
    EXPECT_TRUE(ran.empty());
    q.post([&] { q.post([&] { ran.push_back(99); }); });  // queued while draining: next drain
    // Three worker tasks plus the outer one make 4; the task it posts is not counted.
    EXPECT_EQ(q.drain(), 4u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    q.drain();
    EXPECT_EQ(ran.back(), 99);
}

}  // namespace
}  // namespace zl
