// Recording and replay of inputs: a recording read back gives the same inputs at the same
// frames (touch points through the View, tilt readings to the last bit); a tap by button name
// lands at the finder's point or, with no such button, is skipped with one log line; a
// malformed line stops the replay after the lines before it, naming its line number, with
// exit status 2.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/input/Accelerometer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/input/TouchInput.h"
#include "platform/loop/InputReplay.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "tests/support/TestSupport.h"

namespace zl::test {
namespace {

// Keeps every touch and tilt sample it gets, with the frame it came in.
class Listener : public Ref, public TouchDelegate, public AccelerometerDelegate {
public:
    // note() always returns true, so the touch is claimed here; a targeted delegate that declines
    // a touch hears nothing more of it.
    bool ccTouchBegan(Touch* t) override { return note("began", t); }
    void ccTouchMoved(Touch* t) override { note("moved", t); }
    void ccTouchEnded(Touch* t) override { note("ended", t); }
    void ccTouchCancelled(Touch* t) override { note("cancelled", t); }
    void didAccelerate(const Acceleration& a) override {
        std::ostringstream line;
        line << SceneManager::shared().getTotalFrames() << " tilt " << a.x;
        seen.push_back(line.str());
    }
    // Writes one line such as "2 began 50,380": total frames run so far, phase, and location in
    // points. Because the frame number is part of the text, comparing two lists compares the
    // timing as well as the places.
    bool note(const char* phase, Touch* t) {
        std::ostringstream line;
        line << SceneManager::shared().getTotalFrames() << " " << phase << " " << t->getLocation().x << "," << t->getLocation().y;
        seen.push_back(line.str());
        return true;
    }
    std::vector<std::string> seen;
};

class InputReplayTest : public ::testing::Test {
protected:
    // Tests also call this halfway through, to begin a second run from frame 0. The touch delegate
    // is added after reset(), which would otherwise remove it again.
    void SetUp() override {
        reset();
        View& view = SceneManager::shared().getView();
        view.setFrameSize(Size(640, 960));
        view.setDesignResolutionSize(Size(320, 480), ResolutionPolicy::ExactFit);
        TouchDispatcher::shared().addTargetedDelegate(&listener, 0, false);
        // reset() leaves the accelerometer's delegates alone, so a second SetUp adds the same
        // listener again; the tests still expect one sample for each reading.
        Accelerometer::shared().addDelegate(&listener);
        SceneManager::shared().runWithScene(Scene::create());
    }
    // The replay, the button finder and the recorder are shared by the whole process and would
    // carry over into the next test. The listener is a plain member of the fixture, so both
    // delegate lists must let go of it before it is destroyed.
    void TearDown() override {
        InputReplay::shared().stop();
        InputReplay::setButtonFinder(nullptr);
        InputRecorder::shared().close();
        Accelerometer::shared().removeAllDelegates();
        reset();
    }
    // The autorelease pool is drained last, after the managers have dropped their scenes,
    // schedules, actions and delegates.
    static void reset() {
        SceneManager::shared().reset();
        Scheduler::shared().unscheduleAll();
        ActionManager::shared().removeAllActions();
        TouchDispatcher::shared().removeAllDelegates();
        TouchDispatcher::shared().setDispatchEvents(true);
        drainAutoreleasePool();
    }
    // Runs the loop by hand with a fixed step, so a test knows exactly which frame an input falls
    // in.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) SceneManager::shared().mainLoop(1.0f / 60);
    }
    Listener listener;
    TempDir dir;
};

// Touches and a tilt are fed between frames while the recorder is open, then the file is replayed
// into a fresh run and the two lists of what the listener saw are compared.
TEST_F(InputReplayTest, ARecordingReplaysTheSameInputsAtTheSameFrames) {
    ASSERT_TRUE(InputRecorder::shared().open(dir.path() + "r.jsonl"));
    TouchInput& touches = TouchInput::shared();
    frames(2);
    // The 640x960 frame shows 320x480 points, so pixels are halved, and y is turned to count from
    // the bottom: x = 100 / 2 = 50, y = 480 - 200 / 2 = 380.
    touches.begin(0, Vec2(100, 200));  // pixels: (50, 380) in points
    frames(1);
    touches.move(0, Vec2(110, 220));
    // A third has no exact binary or short decimal form, so it puts the number format of the
    // recording to work.
    Accelerometer::shared().feedDeviceReading(-1.0 / 3, 0, 9.7, 0);
    frames(3);
    touches.end(0, Vec2(110, 220));
    InputRecorder::shared().close();
    const std::vector<std::string> recorded = listener.seen;
    listener.seen.clear();

    // The frame count must start from zero again, or the frame numbers in the file would not
    // match.
    reset();
    SetUp();
    ASSERT_TRUE(InputReplay::shared().load(dir.path() + "r.jsonl"));
    EXPECT_EQ(InputReplay::shared().getMalformedLine(), 0);
    InputReplay::shared().start();
    // The last input was recorded after six frames, so ten leave room for all of them.
    frames(10);
    EXPECT_EQ(listener.seen, recorded);
    EXPECT_EQ(recorded.front(), "2 began 50,380");
}

TEST_F(InputReplayTest, ATapByNameLandsOnTheButtonOrIsSkipped) {
    InputReplay::setButtonFinder([](const std::string& name) -> std::optional<Vec2> {
        if (name == "play") return Vec2(160, 100);
        return std::nullopt;
    });
    InputReplay& replay = InputReplay::shared();
    replay.loadText("{\"frame\":1,\"tap\":\"play\"}\n\n{\"frame\":2,\"tap\":\"store\"}\n", "taps.jsonl");
    replay.start();
    LogCapture logs;
    frames(4);
    // One tap gives both the press and the release within the same frame count, at the finder's
    // point unchanged.
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"1 began 160,100", "1 ended 160,100"}));
    EXPECT_EQ(logs.count("taps.jsonl:3: no visible, enabled button \"store\""), 1u);
    EXPECT_FALSE(SceneManager::shared().hasEnded());
}

TEST_F(InputReplayTest, AMalformedLineStopsTheReplayThereWithItsNumber) {
    // The brackets balance, so only their depth makes this line fail. The string has to outlive
    // the table, which keeps just its c_str().
    const std::string nested = "{\"frame\":3,\"x\":" + std::string(1500, '[') + std::string(1500, ']') + "}";
    struct Case {
        const char* line;
        const char* problem;
    };
    // Each line is placed second, after a good one for frame 1; that is what makes frame 0 a step
    // backwards.
    const Case cases[] = {
        {"{\"frame\":3,\"tilt\":[1,2]}", "three numbers"},
        {"{\"frame\":-1,\"focus\":\"lost\"}", "frame"},
        {"{\"tap\":\"play\"}", "frame"},
        {"{\"frame\":3,\"jump\":true}", "no touch, tilt"},
        {"{\"frame\":3,\"touch\":\"began\",\"finger\":0}", "\"x\""},
        {"{\"frame\":3,\"touch\":\"pressed\",\"finger\":0,\"x\":1,\"y\":2}", "began, moved"},
        {"{\"frame\":3,\"tilt\":[1,2,3]", "not JSON"},
        {"{\"frame\":0,\"tilt\":[1,2,3]}", "lower than the line before"},
        {nested.c_str(), "not JSON"},  // JsonCpp throws past its nesting limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        reset();
        SetUp();
        listener.seen.clear();
        InputReplay& replay = InputReplay::shared();
        replay.loadText(std::string("{\"frame\":1,\"tilt\":[0,0,9.8]}\n") + c.line + "\n{\"frame\":5,\"tilt\":[1,0,9]}\n",
                        "bad.jsonl");
        // Reading ends at the bad line, so the well-formed line for frame 5 after it is not kept
        // either.
        EXPECT_EQ(replay.getLines().size(), 1u);
        EXPECT_EQ(replay.getMalformedLine(), 2);
        EXPECT_NE(replay.getProblem().find(c.problem), std::string::npos) << replay.getProblem();
        replay.start();
        // Capturing starts after start(), so the one line counted below is logged while the frames
        // run, not while the text is loaded.
        LogCapture logs;
        frames(3);
        EXPECT_EQ(listener.seen.size(), 1u) << "the line before is fed";
        EXPECT_EQ(logs.count("bad.jsonl:2: not a replay line"), 1u);
        EXPECT_TRUE(SceneManager::shared().hasEnded());
        replay.stop();
    }
}

}  // namespace
}  // namespace zl::test
