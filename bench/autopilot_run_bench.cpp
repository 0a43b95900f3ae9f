// The demonstration run as the program plays it: `zorblift2 --headless --scene game
// --autopilot --frames 10800 --seed 4`, three simulated minutes of the shipped content pack with
// the bot at the tilt, in this process and without drawing. Reports the simulated frames per
// second (start-up and content loading included) and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "program/GameProgram.h"

namespace {

constexpr int kFrames = 10800;

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_AutopilotRun(benchmark::State& state) {
    // A fresh save directory, so the run starts as a first start does.
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "zl-autopilot-bench";
    std::filesystem::remove_all(save);
    const std::string frames = std::to_string(kFrames), writable = save.string();
    std::vector<const char*> args = {"zorblift2", "--headless", "--scene", "game", "--autopilot",
                                     "--frames", frames.c_str(), "--seed", "4", "--writable", writable.c_str()};
    double seconds = 0;
    int status = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        status = zl::runGameProgram(int(args.size()), const_cast<char**>(args.data()));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (status != 0) state.SkipWithError("the run did not end normally");
    state.counters["frames_per_second"] = kFrames * static_cast<double>(state.iterations()) / seconds;
    state.counters["peak_rss_mb"] = static_cast<double>(peakResidentKilobytes()) / 1024.0;
    std::filesystem::remove_all(save);
}

// One run: the program's singletons live for the process, as they do in the game.
BENCHMARK(BM_AutopilotRun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
