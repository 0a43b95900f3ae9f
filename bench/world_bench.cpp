// A headless run of the fixture climb (tests/fixtures/world/climb): the game scene with its
// world, pattern stream, physics, contacts and scripted player, stepped frame by frame at
// 1/60 s without drawing. A run that ends is followed by a new one until 10,000 frames have
// passed. Reports the frames per second and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/Globals.h"
#include "app/SettingsManager.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/KeyValueStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/View.h"
#include "scripting/ActionCatalogue.h"
#include "world/Game.h"
#include "world/GameCamera.h"
#include "world/GameObject.h"
#include "world/GameObjectAction.h"
#include "world/GameObjectCache.h"
#include "world/ZLWorld.h"

namespace {

using namespace zl;

constexpr float kDt = 1.0f / 60;
constexpr int kFrames = 10000;

// What the player class does when it enters a run: join the world's players and the camera.
class JoinRun : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(JoinRun)
    void startWithTarget(Node* target) override {
        GameObjectActionInstant::startWithTarget(target);
        GameObject* self = getGameObject();
        if (auto* world = self ? dynamic_cast<ZLWorld*>(self->getWorld()) : nullptr) world->addPlayer(self);
        if (self) GameCamera::sharedInstance()->addTargetObject(self);
    }
};

void prepare(const std::string& writable) {
    setLogEcho(false);
    View& view = SceneManager::shared().getView();
    view.setFrameSize(Size(320, 480));
    view.setDesignResolutionSize(Size(320, 480), ResolutionPolicy::ExactFit);
    const auto fixtures = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/fixtures/world/climb";
    FileSystem::shared().setSearchPaths({fixtures.string() + "/"});
    std::filesystem::create_directories(writable);
    FileSystem::shared().setWritablePath(writable);
    KeyValueStore::shared().setFilePath(writable + "UserDefault.plist");
    SettingsManager::sharedSettingsManager()->setIntegerForKey("games-played", 5);
    Globals::sharedInstance()->storeVariableToGlobal(String::create("com.fernwick.zorblift2.world.prima"), "selectedWorld");
    GameObjectCache::sharedInstance()->setupWithDelegate(nullptr);
    registerBehaviourActions();
    JoinRun::registerClass();
}

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_HeadlessRun(benchmark::State& state) {
    prepare((std::filesystem::temp_directory_path() / "zl-world-bench/").string());
    int runs = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (frames < kFrames) {
            SceneManager& scenes = SceneManager::shared();
            scenes.reset();
            scenes.runWithScene(Game::create());
            ++runs;
            while (!scenes.hasEnded() && frames < kFrames) {
                scenes.mainLoop(kDt);
                ++frames;
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    SceneManager::shared().reset();
    state.counters["frames_per_second"] = kFrames * static_cast<double>(state.iterations()) / seconds;
    state.counters["runs"] = static_cast<double>(runs) / static_cast<double>(state.iterations());
    state.counters["peak_rss_kb"] = static_cast<double>(peakResidentKilobytes());
}

}  // namespace

BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
