// Layout loading and copying at list scale: a layout of 200 items (containers with children,
// pictures, nine-slice frames, buttons and labels) loaded through the layout manager (with its
// pictures decoded afresh, and with them still in use elsewhere), and a loaded layout copied
// 50 times, as a list of cells is built. Beside them, in the same run, the time JsonCpp alone
// takes to parse the same file: the yardstick a whole load (read with the layouts' own reader,
// pictures decoded, widgets built) is held to. Copies parse nothing.
//
// The file and its pictures are generated into a temporary directory of the run's own at
// start; the run is headless (dummy video) and draws nothing.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <json/reader.h>
#include <json/value.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "gui/LayoutWidgets.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUILayoutManager.h"
#include "platform/base/Log.h"
#include "platform/base/Ref.h"
#include "platform/io/FileSystem.h"
#include "platform/media/TextureStore.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/SceneManager.h"

namespace zl {
namespace {

constexpr int kItems = 200;   // every item of the file, children included
constexpr int kCopies = 50;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string gDirectory;  // the generated files, ending with '/'
std::string gLayoutText;

// Answers asset paths from the generated directory, and keeps the finished layout.
class BenchDelegate : public QLBGUILoadLayoutDelegate {
public:
    void QLBGUIFinishedLoadingLayoutNamed(const std::string&, QLBGUILayout* layout) override { finished = layout; }
    std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) override { return gDirectory + fileName; }
    Size QLBGUIProvideImportSizeForLayoutNamed(const std::string&) override { return {320, 480}; }
    RefPtr<QLBGUILayout> finished;
};

void writePicture(const std::string& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, (gDirectory + file).c_str());
    SDL_FreeSurface(s);
}

// One item description; `children` is a JSON array text or empty.
std::string item(const std::string& name, const std::string& cls, int x, int y, int w, int h,
                 const std::string& extra = "", const std::string& children = "") {
    std::ostringstream out;
    out << R"({"name":")" << name << R"(","class":")" << cls << R"(","position":"{)" << x << "," << y
        << R"(}","rect":"{{0,0},{)" << w << "," << h << R"(}}")";
    if (!extra.empty()) out << "," << extra;
    if (!children.empty()) out << R"(,"children":)" << children;
    out << "}";
    return out.str();
}

// 40 rows of five items: a container with a label and a picture, a picture button, a frame.
std::string layoutText() {
    std::ostringstream dump;
    dump << "[";
    for (int row = 0; row < kItems / 5; ++row) {
        const int y = 20 + (row * 23) % 920;
        const std::string n = std::to_string(row);
        const std::string label = item("title" + n, "QLBTTFLabel", 200, y, 200, 40,
                                       R"("properties":{"textKey":{"textKey":"Row )" + n +
                                           R"(","transform":{"xx":1,"yy":1},"textStyleRange":[{"textStyle":{"size":24}}]}})");
        const std::string icon = item("icon" + n, "SpriteNode", 60, y, 40, 40, R"("id":"icon")");
        if (row) dump << ",";
        dump << item("row" + n, "Node", 200, y, 360, 44, "", "[" + label + "," + icon + "]") << ","
             << item("buy" + n, "QLBBounceButton:QLBSprite", 540, y, 120, 44, R"("id":"face","misc":"actionSound:buy.wav")")
             << "," << item("frame" + n, "NineSliceSprite", 320, y, 620, 46, R"("id":"frame")");
    }
    dump << "]";
    return R"({"exporter-version":"2.0.0","export-name":"bench","export-rect":"{{0,0},{640,960}}","dump":)" +
           dump.str() + "}";
}

void setUp() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setLogEcho(false);
    registerLayoutWidgets();
    SceneManager::shared().setContentScaleFactor(2);
    TextureStore::shared().setContentScale(2);
    TextLabel::setFallbackFont(kFont);
    // A directory of this run's own: two runs at once must not remove each other's files.
    std::string pattern = (std::filesystem::temp_directory_path() / "zl-layouts-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    gDirectory = pattern + "/";
    writePicture("icon.png", 80, 80, 250, 200, 40);
    writePicture("face.png", 240, 88, 60, 180, 70);
    writePicture("frame.png", 60, 60, 200, 210, 240);
    gLayoutText = layoutText();
    std::ofstream(gDirectory + "bench.json") << gLayoutText;
}

// JsonCpp's default reader (comments allowed), made afresh for each parse as the catalog's is.
void BM_JsonCppParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        Json::Value root;
        std::string problem;
        Json::CharReaderBuilder builder;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        reader->parse(gLayoutText.data(), gLayoutText.data() + gLayoutText.size(), &root, &problem);
        benchmark::DoNotOptimize(root);
    }
    state.counters["bytes"] = double(gLayoutText.size());
}
BENCHMARK(BM_JsonCppParseOnly)->Unit(benchmark::kMicrosecond);

void BM_LoadLayout(benchmark::State& state) {
    BenchDelegate delegate;
    for (auto _ : state) {
        QLBGUILayoutManager::loadLayoutWithFile("bench.json", &delegate);
        if (!delegate.finished || delegate.finished->getItems()->count() != size_t(kItems)) {
            state.SkipWithError("the layout did not load all its items");
            break;
        }
        delegate.finished = nullptr;
        AutoreleasePool::shared().clear();
    }
    state.counters["items"] = kItems;
}
BENCHMARK(BM_LoadLayout)->Unit(benchmark::kMillisecond);

// The same load while another copy of the layout is on screen, as when a screen loads a layout
// it already shows: the pictures are in use, so the texture cache keeps them and the load
// finds them decoded. BM_LoadLayout lets each layout go before the next load, and its teardown
// drops the unused pictures, so every load there decodes them again.
void BM_LoadLayoutPicturesCached(benchmark::State& state) {
    BenchDelegate delegate;
    QLBGUILayoutManager::loadLayoutWithFile("bench.json", &delegate);
    const RefPtr<QLBGUILayout> shown = delegate.finished;
    for (auto _ : state) {
        QLBGUILayoutManager::loadLayoutWithFile("bench.json", &delegate);
        if (!delegate.finished || delegate.finished == shown ||
            delegate.finished->getItems()->count() != size_t(kItems)) {
            state.SkipWithError("the layout did not load all its items");
            break;
        }
        delegate.finished = nullptr;
        AutoreleasePool::shared().clear();
    }
    state.counters["items"] = kItems;
}
BENCHMARK(BM_LoadLayoutPicturesCached)->Unit(benchmark::kMillisecond);

void BM_CopyLayout50Times(benchmark::State& state) {
    BenchDelegate delegate;
    QLBGUILayoutManager::loadLayoutWithFile("bench.json", &delegate);
    RefPtr<QLBGUILayout> source = delegate.finished;
    if (!source) {
        state.SkipWithError("the layout did not load");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i) {
            QLBGUILayout* copy = source->copyWithDelegate(QLBGUILayout::create(), &delegate);
            benchmark::DoNotOptimize(copy);
        }
        AutoreleasePool::shared().clear();
    }
    state.counters["copies"] = kCopies;
    state.counters["items"] = kItems;
}
BENCHMARK(BM_CopyLayout50Times)->Unit(benchmark::kMillisecond);

void BM_LoadOnceAndCopy50Times(benchmark::State& state) {
    BenchDelegate delegate;
    for (auto _ : state) {
        QLBGUILayoutManager::loadLayoutWithFile("bench.json", &delegate);
        RefPtr<QLBGUILayout> source = delegate.finished;
        for (int i = 0; i < kCopies && source; ++i) source->copyWithDelegate(QLBGUILayout::create(), &delegate);
        delegate.finished = nullptr;
        AutoreleasePool::shared().clear();
    }
}
BENCHMARK(BM_LoadOnceAndCopy50Times)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zl

int main(int argc, char** argv) {
    zl::setUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(zl::gDirectory);
    return 0;
}
