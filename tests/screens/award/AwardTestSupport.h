// The fixture of the award screen tests: the shipped content pack on the game's search paths
// with its shared atlases, a fresh save, every goods and progress singleton forgotten, a
// deterministic lucky-box draw, a trace file to read back, and helpers to run frames.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/RefPtr.h"
#include "tests/support/TestSupport.h"

namespace zl {
class Node;
class Scene;
}

namespace zl::test {

class AwardTest : public ::testing::Test {
public:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override;
    void TearDown() override;

    /// Runs `scene` as the first scene and lets it enter.
    void runScene(Scene* scene);
    /// Runs frames until `done` (or the limit, or the program's end); the frames run.
    static int runUntil(const std::function<bool()>& done, int limit = 600);
    static void runFrames(int frames);

    /// The trace so far, one record per line.
    std::vector<std::string> traceLines();
    /// The "state" of every "award" record, in order.
    std::vector<int> awardStates();
    /// How often the trace shows `layout` with `change` ("show" or "hide").
    int uiCount(const std::string& layout, const std::string& change);

    /// Completes the first mission of the shipped track through progress reports; its rewards
    /// (a lucky box among them) are queued.
    static void completeFirstMission();
    /// A current score `points` above a best of `best`.
    static void scoreRun(double points, double best);
    /// Every later draw of the lucky box returns `x` (in (0, 1]).
    static void drawAlways(double x);

    TempDir saves;
    std::string tracePath;
};

}  // namespace zl::test
