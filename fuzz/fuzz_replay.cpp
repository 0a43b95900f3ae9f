// Replay files (the JSON Lines of --record) through the replay reader, then fed: every line's
// touch, tilt, focus, tap and press is delivered as a replay delivers it (into no running game).
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/input/TouchInput.h"
#include "platform/loop/InputReplay.h"
#include "platform/scene/Scheduler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zl::fuzz::setUp();
    zl::InputReplay& replay = zl::InputReplay::shared();
    replay.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz-replay.jsonl");
    replay.start();
    // Through the scheduler, as the game steps it (which also drops the update stop() ends).
    for (int frame = 0; frame < 2; ++frame) zl::Scheduler::shared().update(1.0f / 60);
    replay.update(1.0f / 60);
    replay.stop();
    zl::Scheduler::shared().update(1.0f / 60);
    zl::TouchInput::shared().cancelAll();  // fingers left down belong to this input only
    zl::fuzz::endInput();
    return 0;
}
