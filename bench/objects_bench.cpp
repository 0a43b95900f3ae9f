// Game objects per frame: N live objects, each with a dynamic body and an "onTick" handler of
// three instant actions (ModifyNumber, IfStatement, SetVariable), stepped as a run steps them
// (actions, object updates, the physics step). Beside it, in the same benchmark and in turns
// with it, the same number of bare Box2D bodies stepped alone; the counters report both per
// frame, per object, their ratio, and the heap allocations per object in a steady frame (0 is
// the goal). The label names the heap allocator.
#include <benchmark/benchmark.h>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/AllocationCounter.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/heap/Allocator.h"
#include "platform/io/FileSystem.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/Scheduler.h"
#include "scripting/ActionCatalogue.h"
#include "world/GameObject.h"
#include "world/GameObjectCache.h"
#include "world/GameobjectDefCache.h"
#include "world/Pattern.h"
#include "world/World.h"

namespace {

using namespace zl;

constexpr float kDt = 1.0f / 60;
constexpr float kPtm = 32;
constexpr float kSpacing = 40;  // points between bodies in the grid
constexpr float kRadius = 8;    // points

Dictionary* dict(std::initializer_list<std::pair<const char*, Ref*>> entries) {
    Dictionary* d = Dictionary::create();
    for (const auto& [key, value] : entries) d->setObject(value, key);
    return d;
}
String* text(const char* t) { return String::create(t); }

// Writes the benchmark's one object type to a fresh content directory and points the search at it.
std::string prepareContent() {
    const std::string dir = (std::filesystem::temp_directory_path() / "zl-objects-bench/").string();
    std::filesystem::create_directories(dir);
    Array* onTick = Array::create();
    onTick->addObject(dict({{"action", text("ModifyNumber")}, {"variable", text("ticks")}, {"to", text("self")}, {"amount", text("1")}}));
    onTick->addObject(dict({{"action", text("IfStatement")},
                            {"if", dict({{"conditions", dict({{"c", text("self.ticks>=1000000")}})},
                                         {"positive", dict({{"action", text("Die")}})}})}}));
    onTick->addObject(dict({{"action", text("SetVariable")}, {"variable", text("state")}, {"to", text("self")}, {"value", text("moving")}}));
    Dictionary* def = dict({{"ticks", text("0")},
                            {"physics", dict({{"body-type", text("dynamic")},
                                              {"shape", dict({{"type", text("circle")}, {"radius", text("8")}, {"density", text("1")}})}})},
                            {"events", dict({{"onTick", onTick}})}});
    def->writeToFile(dir + "mover.plist");
    FileSystem::shared().setSearchPaths({dir});
    return dir;
}

// A grid position for body i of n, and a velocity that keeps things moving (metres, m/s).
b2Vec2 gridPosition(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    return b2Vec2((i % side) * kSpacing / kPtm, (i / side) * kSpacing / kPtm);
}
b2Vec2 velocityOf(int i) { return b2Vec2(((i * 7) % 11 - 5) * 0.1f, ((i * 13) % 7 - 3) * 0.1f); }

using Clock = std::chrono::steady_clock;
double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The same bodies with nothing around them.
class BareWorld {
public:
    explicit BareWorld(int n) : physics_(b2Vec2(0, 0)) {
        physics_.SetAllowSleeping(false);
        b2CircleShape circle;
        circle.m_radius = kRadius / kPtm;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.friction = 0.2f;
        for (int i = 0; i < n; ++i) {
            b2BodyDef body;
            body.type = b2_dynamicBody;
            body.position = gridPosition(i, n);
            b2Body* b = physics_.CreateBody(&body);
            b->CreateFixture(&fixture);
            b->SetLinearVelocity(velocityOf(i));
        }
        step(10);  // warm up
    }
    /// Microseconds spent on `steps` steps.
    double step(int steps) {
        const auto start = Clock::now();
        for (int s = 0; s < steps; ++s) physics_.Step(kDt, World::kVelocityIterations, World::kPositionIterations);
        return microsecondsSince(start);
    }

private:
    b2World physics_;
};

// Frames of the objects and steps of the bare bodies take turns in batches of this many, so
// that both meet the same machine: a neighbour's load during the run weighs on both sides of
// the ratio alike. A batch is long enough for each side to run from its own warm cache.
constexpr int kBatchFrames = 30;

void BM_ObjectsPerFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    setLogEcho(false);
    const std::string dir = prepareContent();
    registerBehaviourActions();
    GameobjectDefCache::sharedInstance()->removeAllDefinitions();

    RefPtr<Node> root = Node::create();
    root->onEnter();
    RefPtr<World> world = World::create();
    world->initPhysicsWithGravity(Vec2(0, 0), kPtm);
    world->getBox2DWorld()->SetAllowSleeping(false);
    root->addChild(world.get());
    Pattern* pattern = Pattern::patternWithWorld(world.get());
    world->addPattern(pattern);
    pattern->addGroupNode("objects");
    for (int i = 0; i < n; ++i) {
        const b2Vec2 p = gridPosition(i, n);
        Dictionary* entry = dict({{"type", text("mover")}});
        entry->setString(formatString("%f", p.x * kPtm), "x");
        entry->setString(formatString("%f", p.y * kPtm), "y");
        GameObject* object = pattern->loadAndAddGameObject(entry, "objects");
        const b2Vec2 v = velocityOf(i);
        object->setLinearVelocity(Vec2(v.x, v.y));
    }
    Scheduler& scheduler = Scheduler::shared();
    for (int i = 0; i < 10; ++i) {  // warm up: first runs of every action, settled allocations
        scheduler.update(kDt);
        AutoreleasePool::shared().clear();
    }

    BareWorld bare(n);
    const long allocationsBefore = bench::gAllocations.load();
    double objectsSpent = 0, bareSpent = 0;  // microseconds
    int inBatch = 0;
    auto batchStart = Clock::now();
    for (auto _ : state) {
        scheduler.update(kDt);
        AutoreleasePool::shared().clear();
        if (++inBatch < kBatchFrames) continue;
        objectsSpent += microsecondsSince(batchStart);
        state.PauseTiming();
        bareSpent += bare.step(inBatch);
        state.ResumeTiming();
        inBatch = 0;
        batchStart = Clock::now();
    }
    objectsSpent += microsecondsSince(batchStart);
    const double allocations = static_cast<double>(bench::gAllocations.load() - allocationsBefore);
    bareSpent += bare.step(inBatch);
    const double frames = static_cast<double>(state.iterations());
    const double objectsUs = objectsSpent / frames;
    const double bareUs = bareSpent / frames;
    state.counters["objects_us_per_frame"] = objectsUs;
    state.counters["bare_box2d_us_per_frame"] = bareUs;
    state.counters["ratio"] = objectsUs / bareUs;
    state.counters["objects_ns_per_object"] = objectsUs * 1000 / n;
    state.counters["bare_ns_per_object"] = bareUs * 1000 / n;
    state.counters["allocs_per_object_frame"] = allocations / frames / n;
    state.SetLabel(allocatorName());

    root->removeAllChildren();
    root->onExit();
    ActionManager::shared().removeAllActions();
    scheduler.unscheduleAll();
    AutoreleasePool::shared().clear();
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_ObjectsPerFrame)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
