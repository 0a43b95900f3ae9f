// The soak: the whole game as the program plays it with `--headless --autopilot` (splash, main
// menu, loading, the runs, the award screens, the results, the store and back), for 30 simulated
// minutes, in this process and under LeakSanitizer (the program is linked with it: a leak fails
// the process at exit). The resident memory is sampled every simulated minute; every sample
// must stay within 5 % of the first minute's: flat means nothing piles up over a long session.
//
// Counters: the largest departure of a later sample from the first minute's (per cent), the
// first and last samples (MB), the heap in use and the texture cache's pixels at the first and
// last minute (MB: what the resident figure is made of), and the simulated frames per second.
// The label lists the three figures minute by minute.
//
// The sanitizer's allocator keeps freed memory per size class and gives whole free pages back to
// the system on a wall-clock timer (5 s by default). The soak plays about 200 times faster than
// a player, so at that default a 30-minute session would see one or two releases where a
// player's sees hundreds; the allocator is told to release at every chance instead (see
// __lsan_default_options below), which also makes the figures independent of the machine's load.
// The game's own memory is read from the heap-in-use counter, which no allocator setting changes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/loop/LaunchOptions.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/Scheduler.h"
#include "program/GameProgram.h"

// The sanitizer runtime's heap figure; absent (null) when the bench is linked without it.
extern "C" __attribute__((weak)) size_t __sanitizer_get_current_allocated_bytes();

// Read by LeakSanitizer at start-up (LSAN_OPTIONS still wins): release freed pages at every
// chance rather than every 5 s of wall-clock time (see the top of this file).
extern "C" const char* __lsan_default_options() { return "allocator_release_to_os_interval_ms=0"; }

namespace {

constexpr int kFramesPerMinute = 3600;  // at the default step of 1/60 s
constexpr int kMinutes = 30;
constexpr double kMegabyte = 1024.0 * 1024.0;

// One sample: megabytes resident, of heap in use (0 without the sanitizer) and of texture pixels.
struct Sample {
    double resident = 0, heap = 0, textures = 0;
};

std::vector<Sample>& samples() {
    static std::vector<Sample> values;  // one per simulated minute
    return values;
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

Sample takeSample() {
    Sample s;
    s.resident = residentMegabytes();
    if (__sanitizer_get_current_allocated_bytes) s.heap = double(__sanitizer_get_current_allocated_bytes()) / kMegabyte;
    s.textures = double(zl::TextureStore::shared().pixelBytes()) / kMegabyte;
    return s;
}

// Installed as a launch step, so that it runs inside the program, before the first frame: an
// update of its own that counts frames and samples at every simulated minute.
bool installSampler(const zl::LaunchOptions&) {
    static int sampler;  // only its address is used, as the scheduler's target
    static int frames = 0;
    frames = 0;
    zl::Scheduler::shared().scheduleUpdate(&sampler, 0, false, [](float) {
        if (++frames % kFramesPerMinute == 0) samples().push_back(takeSample());
    });
    return true;
}

// "a b c": one field of every sample, rounded to whole megabytes.
std::string line(double Sample::*field) {
    std::string text;
    for (const Sample& s : samples()) text += (text.empty() ? "" : " ") + std::to_string(int(std::lround(s.*field)));
    return text;
}

void BM_Soak(benchmark::State& state) {
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "zl-soak-bench";
    std::filesystem::remove_all(save);
    const std::string frames = std::to_string(kMinutes * kFramesPerMinute), writable = save.string();
    // Seed 5: the autopilot plays about two dozen runs in the half hour, so the session goes
    // through the award screens, the results, the store and new runs many times (ZL_SOAK_SEED
    // picks another).
    const char* seedText = std::getenv("ZL_SOAK_SEED");
    const std::string seed = seedText ? seedText : "5";
    std::vector<const char*> args = {"zorblift2", "--headless", "--autopilot", "--frames", frames.c_str(),
                                     "--seed",    seed.c_str(), "--writable",  writable.c_str()};
    zl::addLaunchOptionsStep(&installSampler);
    double seconds = 0;
    int status = 0;
    for (auto _ : state) {
        samples().clear();
        const auto start = std::chrono::steady_clock::now();
        status = zl::runGameProgram(int(args.size()), const_cast<char**>(args.data()));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::filesystem::remove_all(save);
    const std::vector<Sample>& s = samples();
    if (status != 0 || s.size() < 2) {
        state.SkipWithError("the session did not run its 30 minutes");
        return;
    }
    double departure = 0;  // per cent of the first minute's resident memory
    for (const Sample& later : s)
        departure = std::max(departure, std::abs(later.resident - s.front().resident) / s.front().resident * 100.0);
    state.SetLabel("resident MB per minute: " + line(&Sample::resident));
    std::printf("resident MB at each simulated minute: %s\n", line(&Sample::resident).c_str());
    std::printf("heap in use, MB:                      %s\n", line(&Sample::heap).c_str());
    std::printf("texture pixels, MB:                   %s\n", line(&Sample::textures).c_str());
    state.counters["departure_percent"] = departure;
    state.counters["first_minute_mb"] = s.front().resident;
    state.counters["last_minute_mb"] = s.back().resident;
    state.counters["first_heap_mb"] = s.front().heap;
    state.counters["last_heap_mb"] = s.back().heap;
    state.counters["first_texture_mb"] = s.front().textures;
    state.counters["last_texture_mb"] = s.back().textures;
    state.counters["minutes"] = double(s.size());
    state.counters["frames_per_second"] = double(kMinutes * kFramesPerMinute) / seconds;
    if (departure > 5.0) state.SkipWithError("memory departs more than 5 % from the first minute's");
}

// One session: the program's singletons live for the process, as they do in the game.
BENCHMARK(BM_Soak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
