// One frame of the engine's clock work at game scale: 10,000 nodes each running a looping
// action (moves, scales, rotations and fades, most inside sequences) and 1,000 per-frame
// updates. Reports the time per frame and the heap allocations per frame, which must be 0 once
// the actions are running (the benchmark reports an error otherwise).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scheduler.h"

namespace zl {
namespace {

constexpr int kActionNodes = 10000;
constexpr int kUpdateNodes = 1000;
constexpr float kFrame = 1.0f / 60;

/// A node whose per-frame update does a little work.
class Drifter : public Node {
public:
    void update(float dt) override { setPosition(getPositionX() + dt, getPositionY()); }
};

ActionInterval* loopFor(int i) {
    switch (i % 4) {
        case 0: return Sequence::create({MoveBy::create(1.0f, {40, 0}), MoveBy::create(1.0f, {-40, 0})});
        case 1: return Sequence::create({ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.5f, 1.0f)});
        case 2: return RotateBy::create(2.0f, 360);
        default: return Sequence::create({FadeTo::create(0.3f, 100), FadeTo::create(0.3f, 255)});
    }
}

void BM_ActionFrame(benchmark::State& state) {
    RefPtr<Node> root = Node::create();
    root->onEnter();
    for (int i = 0; i < kActionNodes; ++i) {
        Node* node = Node::create();
        root->addChild(node);
        node->runAction(RepeatForever::create(loopFor(i)));
    }
    for (int i = 0; i < kUpdateNodes; ++i) {
        auto* drifter = new Drifter();
        root->addChild(drifter);
        drifter->release();
        drifter->scheduleUpdate();
    }
    AutoreleasePool::shared().clear();
    // Warm up past every first step and loop restart.
    for (int i = 0; i < 240; ++i) Scheduler::shared().update(kFrame);

    const long before = bench::gAllocations.load();
    for (auto _ : state) Scheduler::shared().update(kFrame);
    const double perFrame = double(bench::gAllocations.load() - before) / double(state.iterations());
    state.counters["allocs_per_frame"] = perFrame;
    if (perFrame > 0) state.SkipWithError("a steady frame allocated");

    root->removeAllChildren();
    root->onExit();
    root.reset();
    AutoreleasePool::shared().clear();
    Scheduler::shared().update(kFrame);  // frees what the removals left for the next frame
}
BENCHMARK(BM_ActionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zl

BENCHMARK_MAIN();
