/*
 * Puts the shared game objects into a known state around each award screen test, steps the main
 * loop by hand and reads the outcome back from a trace file. SetUp points the file lookup at the
 * content pack and a save of the test's own, then builds the goods and progress singletons anew;
 * TearDown takes the scenes down before it forgets those singletons. Helpers that change score,
 * missions or the draw act on this shared state, so they belong after SetUp. What the frames trace
 * is then searched line by line for states and layout changes.
 */
#include "tests/screens/award/AwardTestSupport.h"

#include <cstdlib>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/ContentDirectories.h"
#include "app/SettingsManager.h"
#include "goods/LuckyBox.h"
#include "goods/PurchaseHelper.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "goods/VGSStore.h"
#include "gui/LayoutWidgets.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/MainThreadQueue.h"
#include "platform/base/Random48.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "platform/io/KeyValueStore.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/scene/ActionManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "progress/Adventures.h"
#include "progress/PlayerScore.h"
#include "screens/award/AwardScreens.h"

namespace zl::test {

namespace {

// Runs in SetUp and in TearDown, so a test neither inherits nor leaves state. The queue is drained
// before the objects its work may use are purged, and the null source removes a draw set by
// drawAlways.
void forgetSingletons() {
    MainThreadQueue::shared().drain();
    Adventures::purgeSharedInstance();
    PlayerScore::purgeInstance();
    VGSInAppPurchaseCatalog::purgeSharedCatalog();
    VGSInventory::releaseInventory();
    LuckyBox::purgeSharedInstance();
    LuckyBox::setRandomSource(nullptr);
    PurchaseHelper::instance()->clearPendingPurchases();
}

}  // namespace

void AwardTest::SetUp() {
    setLogEcho(getenv("ZL_TEST_LOG") != nullptr);
    SceneManager& scenes = SceneManager::shared();
    scenes.reset();
    ActionManager::shared().removeAllActions();
    Scheduler::shared().unscheduleAll();
    View& view = scenes.getView();
    view.setFrameSize(Size(320, 480));
    // Window and design size are equal, so one design unit is one pixel.
    view.setDesignResolutionSize(Size(320, 480), ResolutionPolicy::ExactFit);
    // A fixed clock and a fixed seed make time and random numbers repeat from run to run.
    Clock::shared().startFixed(1000);
    Random48::shared().srand48(1000);

    FileSystem& files = FileSystem::shared();
    files.setResourceRoot(ZL_CONTENT_DIR);
    std::vector<std::string> directories = gameSearchDirectories();
    directories.push_back("");  // the resource root itself, as the program has it
    files.setSearchPaths(directories);
    files.setSearchResolutionsOrder(gameSearchSubDirectories());
    files.setWritablePath(saves.path());
    KeyValueStore::shared().setFilePath(saves.path() + "UserDefault.plist");
    for (const char* atlas : {"gui-s9.plist", "gui-atlas.plist", "particles.plist"})
        FrameAtlasStore::shared().addSpriteFramesWithFile(atlas);

    registerLayoutWidgets();
    installAwardScreens();  // the classes, and the screen autopilot's choosers
    // Comes after the save path is set, so that the singletons made next work with this test's
    // save.
    forgetSingletons();
    VGSStore::initializeStore();
    VGSInventory::initializeInventory();
    SettingsManager::sharedSettingsManager()->setStringForKey("selected-character", "com.fernwick.zorblift2.char.zadeziv");
    SettingsManager::sharedSettingsManager()->setBoolForKey("IsInGame", false);
    Adventures::sharedInstance()->loadMissionProgress();
    PlayerScore::instance();

    tracePath = saves.path() + "trace.jsonl";
    // Opened last, which keeps records of the set-up out of the file.
    Trace::shared().open(tracePath);
}

void AwardTest::TearDown() {
    Trace::shared().close();
    SceneManager::shared().reset();
    ActionManager::shared().removeAllActions();
    Scheduler::shared().unscheduleAll();
    // Releases what the scenes left in the pool while the singletons still exist.
    drainAutoreleasePool();
    forgetSingletons();
    Clock::shared().useWallClock();
}

void AwardTest::runScene(Scene* scene) {
    ASSERT_NE(scene, nullptr);
    SceneManager::shared().runWithScene(scene);
    runFrames(2);
}

// Tests `done` before each frame, so it returns 0 when the condition already holds. A result equal
// to `limit` usually means that it never came true.
int AwardTest::runUntil(const std::function<bool()>& done, int limit) {
    int n = 0;
    while (!done() && n < limit && !SceneManager::shared().hasEnded()) {
        SceneManager::shared().mainLoop(kDt);
        // Pictures load on the texture store's thread in real time: give it some.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ++n;
    }
    return n;
}

void AwardTest::runFrames(int frames) {
    for (int i = 0; i < frames && !SceneManager::shared().hasEnded(); ++i) SceneManager::shared().mainLoop(kDt);
}

// Only the first call moves the trace on: later calls read the same file again and miss whatever
// was traced in between. Run all the frames first, then query as often as needed.
std::vector<std::string> AwardTest::traceLines() {
    Trace::shared().close();  // flushes; the rest of the test appends to a new file
    std::vector<std::string> lines;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    Trace::shared().open(tracePath + ".more");
    return lines;
}

std::vector<int> AwardTest::awardStates() {
    std::vector<int> states;
    for (const std::string& line : traceLines()) {
        if (line.find("\"kind\":\"award\"") == std::string::npos) continue;
        const size_t at = line.find("\"state\":");
        // The key with its quotes and colon is 8 characters long, and stoi stops at the first
        // non-digit, so "state":10, gives 10.
        if (at != std::string::npos) states.push_back(std::stoi(line.substr(at + 8)));
    }
    return states;
}

int AwardTest::uiCount(const std::string& layout, const std::string& change) {
    // Matches the three fields as one piece of text, so the trace must write them next to each
    // other, in this order and without spaces.
    const std::string wanted = "\"kind\":\"ui\",\"name\":\"" + layout + "\",\"change\":\"" + change + "\"";
    int n = 0;
    for (const std::string& line : traceLines())
        if (line.find(wanted) != std::string::npos) ++n;
    return n;
}

// The reports have to meet the tasks of the first mission in the content pack; if those change,
// these values must too.
void AwardTest::completeFirstMission() {
    for (int i = 0; i < 3; ++i) Adventures::postAdventuresNotification("play", "", "", "1");
    Adventures::postAdventuresNotification("collect", "coin", "", "25");
    Adventures::postAdventuresNotification("MaxAltitude", "", "", "1000");
}

void AwardTest::scoreRun(double points, double best) {
    SettingsManager::sharedSettingsManager()->setDoubleForKey(PlayerScore::kBestScoreKey, best);
    // The best is stored before the old object goes, so the new one starts from it. That object
    // must exist before the jump-off is posted, and the points come last.
    PlayerScore::purgeInstance();
    PlayerScore* score = PlayerScore::instance();
    NotificationHub::shared().postNotification("QLBGameJumpOff", nullptr);
    score->addPointsToScore(points);
}

void AwardTest::drawAlways(double x) {
    // Captured by value because the source outlives this call; it stays until forgetSingletons
    // clears it.
    LuckyBox::setRandomSource([x] { return x; });
}

}  // namespace zl::test
