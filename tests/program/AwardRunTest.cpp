// A whole program after a run, as a player meets it: a headless autopilot game (seed 3, which
// ends within about a minute) by a player who owns two lucky boxes and is one run away from
// finishing the first mission, and who then beats the best score. Its trace must show, in
// order: the high-score popup, the two boxes opened with their prizes, the mission-complete
// screen (its reward box opened after it), the adventure overview and the results.
//
// ZL_AWARD_RUN_DIR keeps the save, the trace and a screenshot every 20 frames there;
// ZL_AWARD_RUN_WINDOW plays it in a window instead of headless (to look at it).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ContentDirectories.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInventory.h"
#include "platform/io/FileSystem.h"
#include "program/GameProgram.h"
#include "progress/Adventures.h"
#include "progress/SecretItemInventory.h"
#include "screens/award/ResultScoreLayer.h"
#include "goods/VGSInAppPurchase.h"
#include "tests/support/TestSupport.h"

namespace zl::test {
namespace {

constexpr char kBlueEggs[] = "com.fernwick.zorblift2.eggs.blue";
// A run that ends within a minute.
constexpr char kHatchSeed[] = "3";

// The game's content, and its saves in `save`.
void useContent(const std::string& save) {
    FileSystem& files = FileSystem::shared();
    files.setResourceRoot(ZL_CONTENT_DIR);
    std::vector<std::string> directories = gameSearchDirectories();
    directories.push_back("");
    files.setSearchPaths(directories);
    files.setSearchResolutionsOrder(gameSearchSubDirectories());
    files.setWritablePath(save);
    VGSInventory::initializeInventory();
}

// The player's save before the run: two boxes, and two of the first mission's three tasks
// done but for one more game played.
void prepareSave(const std::string& save) {
    useContent(save);
    VGSInventory::modifyGameItem(goods::kLuckyBox, 1);
    VGSInventory::modifyGameItem(goods::kSuperLuckyBox, 1);
    VGSInventory::serializeToDisk();
    Adventures* adventures = Adventures::sharedInstance();
    adventures->loadMissionProgress();
    for (int i = 0; i < 2; ++i) Adventures::postAdventuresNotification("play", "", "", "1");
    Adventures::postAdventuresNotification("collect", "coin", "", "25");
    adventures->saveMissionProgress();
}

// The index of the first line at or after `from` holding every fragment, or npos.
size_t find(const std::vector<std::string>& lines, size_t from, std::initializer_list<const char*> fragments) {
    for (size_t i = from; i < lines.size(); ++i) {
        bool all = true;
        for (const char* f : fragments) all = all && lines[i].find(f) != std::string::npos;
        if (all) return i;
    }
    return std::string::npos;
}

TEST(AwardRunTest, AnAutopilotGameShowsEveryAwardScreenInOrder) {
    TempDir scratch;
    const char* kept = std::getenv("ZL_AWARD_RUN_DIR");
    const std::string dir = kept ? std::string(kept) + "/" : scratch.path();
    std::filesystem::create_directories(dir + "shots");
    const std::string save = dir + "save/", trace = dir + "trace.jsonl", shot = dir + "shots/award.png";
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    prepareSave(save);

    std::vector<const char*> args = {"zorblift2", "--scene", "game", "--autopilot", "--frames", "7000",
                                     "--seed", kHatchSeed, "--writable", save.c_str(), "--trace", trace.c_str()};
    if (!std::getenv("ZL_AWARD_RUN_WINDOW")) args.push_back("--headless");
    if (kept) {
        for (const char* more : {"--screenshot", shot.c_str(), "--screenshot-every", "20"}) args.push_back(more);
    }
    ASSERT_EQ(runGameProgram(int(args.size()), const_cast<char**>(args.data())), 0);

    std::vector<std::string> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto show = [](const char* layout) { return std::string("\"name\":\"") + layout + "\",\"change\":\"show\""; };
    size_t at = find(lines, 0, {"\"kind\":\"run\"", "game-over"});
    ASSERT_NE(at, std::string::npos) << "the run never ended";
    struct Step {
        std::string fragment;
        const char* what;
    };
    const std::vector<Step> steps = {
        {show("widget-newhighscore.json"), "the high-score popup"},
        {show("gui-lucky-prize.json"), "the first box"},
        {"\"kind\":\"prize\",\"box\":\"com.fernwick.zorblift2.superluckybox\"", "the super box's prize"},
        {show("gui-lucky-prize.json"), "the second box"},
        {"\"kind\":\"prize\",\"box\":\"com.fernwick.zorblift2.luckybox\"", "the box's prize"},
        {show("widget-adventures-awards.json"), "the mission-complete screen"},
        {"\"kind\":\"award\",\"state\":8", "the boxes after the mission"},
        {"\"kind\":\"prize\",\"box\":\"com.fernwick.zorblift2.luckybox\"", "the mission's reward box"},
        {show("gui-adventures-info.json"), "the adventure overview"},
        {show("gui-settlement.json"), "the results"},
        {"\"name\":\"gui-settlement.json\",\"change\":\"hide\"", "leaving the results by ok"},
    };
    for (const Step& step : steps) {
        at = find(lines, at + 1, {step.fragment.c_str()});
        ASSERT_NE(at, std::string::npos) << "no " << step.what << " where it belongs";
    }
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox) + VGSInventory::numberOfItem(goods::kSuperLuckyBox), 0);
}

// Nine blue eggs held and ten boxes owned: the first egg a box gives completes the set and Rosie
// hatches, once, in the middle of a real game's award sequence; the boxes after it play the
// treasure game, and the results treat her as owned. (The draws follow the process's generator,
// which the screens' particles also use, so which box gives the egg is not fixed: with ten
// boxes, none giving an egg has a chance of about 1 in 400.)
TEST(AwardRunTest, TheEggThatCompletesASetHatchesTheSecretCharacterOnce) {
    TempDir scratch;
    const char* kept = std::getenv("ZL_AWARD_RUN_DIR");
    const std::string dir = kept ? std::string(kept) + "/" : scratch.path();
    std::filesystem::create_directories(dir + "shots");
    const std::string save = dir + "save/", trace = dir + "trace.jsonl", shot = dir + "shots/hatch.png";
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    useContent(save);
    VGSInventory::modifyCurrency(kBlueEggs, 9);
    VGSInventory::modifyGameItem(goods::kLuckyBox, 10);
    VGSInventory::serializeToDisk();

    const char* seed = std::getenv("ZL_HATCH_SEED") ? std::getenv("ZL_HATCH_SEED") : kHatchSeed;
    std::vector<const char*> args = {"zorblift2", "--headless", "--scene", "game", "--autopilot", "--frames", "7000",
                                     "--seed", seed, "--writable", save.c_str(), "--trace", trace.c_str()};
    if (kept) {
        for (const char* more : {"--screenshot", shot.c_str(), "--screenshot-every", "10"}) args.push_back(more);
    }
    ASSERT_EQ(runGameProgram(int(args.size()), const_cast<char**>(args.data())), 0);

    std::vector<std::string> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto count = [&](const std::string& fragment) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    };
    const std::string eggPrize = std::string("\"kind\":\"prize\",\"box\":\"com.fernwick.zorblift2.luckybox\",\"prize\":\"") + kBlueEggs;
    ASSERT_EQ(count(eggPrize), 1) << "no box gave a blue egg, or one did after the set was complete";
    EXPECT_EQ(count("\"kind\":\"prize\""), 10);
    EXPECT_EQ(count("\"name\":\"widget-collectable-unlocked.json\",\"change\":\"show\""), 1);
    EXPECT_EQ(count("\"kind\":\"inventory\",\"identifier\":\"com.fernwick.zorblift2.char.rosie\""), 1);
    EXPECT_EQ(count("\"kind\":\"inventory\",\"identifier\":\"com.fernwick.zorblift2.char.rosie\",\"amount\":1"), 1);
    const size_t hatched = find(lines, 0, {"widget-collectable-unlocked.json", "\"show\""});
    EXPECT_NE(find(lines, hatched, {"\"name\":\"gui-settlement.json\",\"change\":\"show\""}), std::string::npos);
    EXPECT_EQ(VGSInventory::numberOfItem("com.fernwick.zorblift2.char.rosie"), 1);
    EXPECT_TRUE(SecretItemInventory::isItemMaxed(kBlueEggs));
    for (VGSInAppPurchase* offered : ResultScoreLayer::pushCandidates())
        EXPECT_NE(offered->getItemIdentifier(), "com.fernwick.zorblift2.char.rosie");
    drainAutoreleasePool();  // what the questions above made, now that no frame will
}

}  // namespace
}  // namespace zl::test
