// The demonstration run as the program plays it: `zorblift2 --headless --scene game
// --autopilot --frames 10800 --seed 66`, three simulated minutes of the shipped content pack with
// the bot at the tilt, in this process and without drawing. Reports the simulated frames per
// second (start-up and content loading included), the process's peak resident memory, the CPU
// time (all threads, user and kernel) beside the wall time, and per frame the saves handed to
// the background writer, the files it wrote and the file-status calls of the file search.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/heap/Allocator.h"
#include "platform/io/FileSystem.h"
#include "platform/io/SaveWriter.h"
#include "program/GameProgram.h"

namespace {

constexpr int kFrames = 10800;

// CPU seconds the whole process (every thread) has used.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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
                                     "--frames", frames.c_str(), "--seed", "66", "--writable", writable.c_str()};
    zl::SaveWriter& writer = zl::SaveWriter::shared();
    zl::FileSystem& files = zl::FileSystem::shared();
    const uint64_t savesBefore = writer.savesQueued(), writesBefore = writer.writesDone();
    const uint64_t lookUpsBefore = files.lookUps();
    double seconds = 0, cpuSeconds = 0;
    int status = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        status = zl::runGameProgram(int(args.size()), const_cast<char**>(args.data()));
        cpuSeconds += processCpuSeconds() - cpuStart;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (status != 0) state.SkipWithError("the run did not end normally");
    const double framesRun = kFrames * static_cast<double>(state.iterations());
    state.counters["frames_per_second"] = framesRun / seconds;
    state.counters["peak_rss_mb"] = static_cast<double>(peakResidentKilobytes()) / 1024.0;
    state.counters["wall_s"] = seconds;
    state.counters["cpu_s"] = cpuSeconds;
    state.counters["wall_over_cpu"] = seconds / cpuSeconds;
    state.SetLabel(zl::allocatorName());
    state.counters["saves_per_frame"] = static_cast<double>(writer.savesQueued() - savesBefore) / framesRun;
    state.counters["file_writes_per_frame"] = static_cast<double>(writer.writesDone() - writesBefore) / framesRun;
    state.counters["file_lookups_per_frame"] = static_cast<double>(files.lookUps() - lookUpsBefore) / framesRun;
    std::filesystem::remove_all(save);
}

// One run: the program's singletons live for the process, as they do in the game.
BENCHMARK(BM_AutopilotRun)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
