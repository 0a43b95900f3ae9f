// The soak: the whole game as the program plays it with `--headless --autopilot` (splash, main
// menu, loading, the run and whatever follows it), for 30 simulated minutes, in this process
// and under LeakSanitizer (the program is linked with it: a leak fails the process at exit).
// The resident memory is sampled every simulated minute; the figure that matters is how far
// the samples after the first minute spread: flat means nothing piles up over a long session.
// Counters: the growth (largest minus smallest sample after the first minute, in per cent of
// the smallest), the same after the warm-up (see kWarmUpMinutes), the first and last samples
// (MB) and the simulated frames per second.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/loop/LaunchOptions.h"
#include "platform/scene/Scheduler.h"
#include "program/GameProgram.h"

namespace {

constexpr int kFramesPerMinute = 3600;  // at the default step of 1/60 s
constexpr int kMinutes = 30;
// The first visit of each screen fills its caches once (the award and result screens' pictures
// and texts, about 8 MB): with seed 5 every screen of the loop has been seen by minute 5, and
// from then on the samples must stay within 5 %.
constexpr int kWarmUpMinutes = 5;

std::vector<double>& samples() {
    static std::vector<double> values;  // resident megabytes, one per simulated minute
    return values;
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Installed as a launch step, so that it runs inside the program, before the first frame: an
// update of its own that counts frames and samples at every simulated minute.
bool installSampler(const zl::LaunchOptions&) {
    static int sampler;  // only its address is used, as the scheduler's target
    static int frames = 0;
    frames = 0;
    zl::Scheduler::shared().scheduleUpdate(&sampler, 0, false, [](float) {
        if (++frames % kFramesPerMinute == 0) samples().push_back(residentMegabytes());
    });
    return true;
}

void BM_Soak(benchmark::State& state) {
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "zl-soak-bench";
    std::filesystem::remove_all(save);
    const std::string frames = std::to_string(kMinutes * kFramesPerMinute), writable = save.string();
    // Seed 5: the autopilot loses three runs in the half hour, so the session goes through the
    // award screens, the menu and new runs several times (ZL_SOAK_SEED picks another).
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
    const std::vector<double>& s = samples();
    if (status != 0 || s.size() < 2) {
        state.SkipWithError("the session did not run its 30 minutes");
        return;
    }
    // Spread of the samples from `first` on, in per cent of the smallest.
    auto spread = [&](size_t first) {
        const auto [low, high] = std::minmax_element(s.begin() + std::ptrdiff_t(first), s.end());
        return (*high - *low) / *low * 100.0;
    };
    const double growth = spread(1);
    const double settled = spread(std::min(s.size() - 1, size_t(kWarmUpMinutes)));
    std::string line;
    for (double v : s) line += std::to_string(int(v + 0.5)) + " ";
    state.SetLabel("MB per minute: " + line);
    std::printf("resident MB at each simulated minute: %s\n", line.c_str());
    state.counters["growth_percent"] = growth;
    state.counters["growth_after_warm_up_percent"] = settled;
    state.counters["first_minute_mb"] = s.front();
    state.counters["last_minute_mb"] = s.back();
    state.counters["minutes"] = double(s.size());
    state.counters["frames_per_second"] = double(kMinutes * kFramesPerMinute) / seconds;
    if (settled > 5.0) state.SkipWithError("memory grows more than 5 % over the session");
}

// One session: the program's singletons live for the process, as they do in the game.
BENCHMARK(BM_Soak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
