// Game-state actions: what reaches the score keeper (and what does not), the inventory and
// wallet with their rules, health, and the camera actions that act the moment they run.
#include "tests/scripting/AnalyticsRecorder.h"
#include "tests/world/WorldTestSupport.h"

#include "bridge/PlatformBridge.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInventory.h"
#include "goods/VGSStore.h"
#include "platform/base/MainThreadQueue.h"
#include "world/RunScore.h"
#include "world/GameCamera.h"

namespace zl::test {
namespace {

// The tests run game-state actions on freshly spawned objects and check where their effects end
// up. A score recorder and an analytics recorder are installed in place of the real receivers,
// while the inventory and wallet are real and built anew for each test from fixture files. Several
// of these are reached through global pointers or singletons, so set-up and tear-down have to
// mirror each other.
constexpr char kShield[] = "com.fernwick.zorblift2.boosts.shield";


class GameStateActions : public ObjectWorldTest {
protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        FileSystem& fs = FileSystem::shared();
        fs.setResourceRoot(fixturePath(""));
        // The paths are set before the store and inventory start, so that whatever they load is
        // found among the fixtures. Any inventory left from earlier is released first, which makes
        // the amounts start afresh.
        fs.setSearchPaths({content.path(), "goods", "goods/vgs-config"});
        VGSInventory::releaseInventory();
        VGSStore::initializeStore();
        VGSInventory::initializeInventory();
        // Only pointers to the fixture's members are handed over, so TearDown has to clear both
        // before those members are destroyed.
        RunScore::install(&score);
        PlatformBridge::install(&analytics);
    }
    void TearDown() override {
        PlatformBridge::install(nullptr);
        RunScore::install(nullptr);
        // Work still queued runs now, while the inventory exists and the recorders are already
        // detached, so it cannot spill into the next test.
        MainThreadQueue::shared().drain();
        VGSInventory::releaseInventory();
        ObjectWorldTest::TearDown();
    }
    /// Runs `actions` once on a fresh object of `type` (with `variables`) and one frame.
    GameObject* run(const std::string& type, std::initializer_list<Ref*> actions, std::initializer_list<KeyValue> variables = {}) {
        // `variables` become top-level keys of the definition, such as "health", and "events" is
        // added beside them.
        Dictionary* def = D(variables);
        def->setObject(D({{"go", A(actions)}}), "events");
        define(type, def);
        GameObject* object = spawn(type);
        object->sendEvent("go");
        frames(1);
        return object;
    }

    /// Writes down every call the score actions make.
    struct ScoreRecorder : RunScore {
        // A reference to the fixture's own list, so the tests read `calls` directly and the list
        // has to outlive the recorder.
        std::vector<std::string>& calls;
        explicit ScoreRecorder(std::vector<std::string>& c) : calls(c) {}
        // The text names the method that was called, so "points" and "raw" can be told apart; %g
        // drops trailing zeros, so 3.0 is written as "3".
        void addPointsToScore(double points) override { calls.push_back(formatString("points %g", points)); }
        void addRawPointsToScore(double raw) override { calls.push_back(formatString("raw %g", raw)); }
        void addCoinsCollected(int count) override { calls.push_back("coins " + std::to_string(count)); }
        void registerAdditiveMultiplierWithName(const std::string& n, double v) override { calls.push_back(formatString("add+ %s %g", n.c_str(), v)); }
        void registerMultiplicativeMultiplierWithName(const std::string& n, double v) override { calls.push_back(formatString("add* %s %g", n.c_str(), v)); }
        void unregisterAdditiveMultiplierWithName(const std::string& n) override { calls.push_back("remove+ " + n); }
        void unregisterMultiplicativeMultiplierWithName(const std::string& n) override { calls.push_back("remove* " + n); }
        // A neutral factor, and the one call that is not written down.
        double getDesignerMultiplier() const override { return 1; }
        void setDesignerMultiplier(double m) override { calls.push_back(formatString("designer %g", m)); }
        void modifyScore(int amount) override { calls.push_back("score " + std::to_string(amount)); }
    };

    // Declared before `score`, because members are built in this order and destroyed in reverse,
    // and the recorder refers to this list.
    std::vector<std::string> calls;
    ScoreRecorder score{calls};
    AnalyticsRecorder analytics;
};

TEST_F(GameStateActions, ScoreActionsForwardTheirValuesAndSkipZeroMultipliers) {
    // Twelve actions lead to eight calls. The designer multiplier of 0, the additive one without a
    // value and the multiplicative one of 0 are dropped, and SetCoinMultiplier does not reach the
    // score keeper. AddPointsToScore arrives as a raw amount, and AddCoinsIventory counts as coins
    // whatever its currency.
    run("scorer", {act("ModifyScore", {{"amount", S("7")}}), act("AddPointsToScore", {{"value", S("2.5")}}),
                   act("SetDesignerScoreMultiplier", {{"value", S("3")}}), act("SetDesignerScoreMultiplier", {{"value", S("0")}}),
                   act("SetCoinMultiplier", {{"value", S("4")}}), act("AddAdditiveMultiplier", {{"name", S("fever")}, {"value", S("2")}}),
                   act("AddAdditiveMultiplier", {{"name", S("zero")}}), act("RemoveAdditiveMultiplier", {{"name", S("fever")}}),
                   act("AddMultiplicativeMultiplier", {{"name", S("x2")}, {"value", S("2")}}),
                   act("AddMultiplicativeMultiplier", {{"name", S("none")}, {"value", S("0")}}),
                   act("RemoveMultiplicativeMultiplier", {{"name", S("x2")}}), act("AddCoinsIventory", {{"currency", S(goods::kGems)}, {"amount", S("3")}})});
    EXPECT_EQ(calls, (std::vector<std::string>{"score 7", "raw 2.5", "designer 3", "add+ fever 2", "remove+ fever", "add* x2 2",
                                               "remove* x2", "coins 3"}));
}

TEST_F(GameStateActions, InventoryActionsApplyTheInventoryRules) {
    // The starting wallet comes from the fixture files, so the checks compare with these amounts
    // instead of fixed numbers.
    const int coins = VGSInventory::amountOfCurrency(goods::kCoins);
    const int gems = VGSInventory::amountOfCurrency(goods::kGems);
    run("buyer", {act("ModifyInventory", {{"item", S(kShield)}, {"amount", S("5")}}), act("ModifyCurrency", {{"currency", S(goods::kCoins)}, {"amount", S("25")}}),
                  act("AddCoinsIventory", {{"currency", S(goods::kGems)}, {"amount", S("9")}})});
    EXPECT_EQ(VGSInventory::numberOfItem(kShield), 5);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), coins + 25);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), gems);  // run coins go to the score keeper, not the wallet
    // Of the three actions only ModifyInventory reports an event; the currency and coin actions
    // leave none.
    EXPECT_EQ(analytics.events, (std::vector<int>{22}));

    // Here the amount is lowered, from 5 to 3. After the item is taken down to 0, the second run
    // covers the way up to the same 3.
    run("setter", {act("SetInventory", {{"item", S(kShield)}, {"amount", S("3")}})});
    EXPECT_EQ(VGSInventory::numberOfItem(kShield), 3);
    VGSInventory::modifyGameItem(kShield, -3);
    ASSERT_EQ(VGSInventory::numberOfItem(kShield), 0);
    run("setter2", {act("SetInventory", {{"item", S(kShield)}, {"amount", S("3")}})});
    EXPECT_EQ(VGSInventory::numberOfItem(kShield), 3);

    // Emptied so that the comparison below sees only what the spender reports.
    analytics.events.clear();
    // Asks for 10 to be taken when only 3 are held.
    run("spender", {act("ModifyInventory", {{"item", S(kShield)}, {"amount", S("-10")}})});
    EXPECT_EQ(analytics.events, (std::vector<int>{22}));  // reported whatever the inventory made of it
}

TEST_F(GameStateActions, ModifyHealthKillsAtZero) {
    // Health 1 with an amount of -1 gives exactly 0, the border at which the object dies.
    define("fragile", D({{"health", S("1")}, {"events", D({{"go", A({act("ModifyHealth", {{"amount", S("-1")}})})}, {"onDie", A({record("died")})}})}}));
    GameObject* object = spawn("fragile");
    object->sendEvent("go");
    frames(1);
    EXPECT_EQ(var(*object, "health"), "0");
    EXPECT_TRUE(object->dead());
    // The object already counts as dead after the first frame; the second gives the "onDie" action
    // time to write its entry.
    frames(1);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"fragile:died"}));

    GameObject* steady = run("steady", {act("ModifyHealth")}, {{"health", S("3")}});
    EXPECT_EQ(var(*steady, "health"), "3");  // no amount: no change
}

TEST_F(GameStateActions, CameraTargetIsAddedWhenRunAndTheRestAtTheStep) {
    GameCamera* camera = GameCamera::sharedInstance();
    // The camera is a shared instance, so it is tied to this test's world here and let go of at
    // the end, before the world is destroyed.
    camera->setupWithWorld(world.get());
    define("star", D({{"events", D({{"go", A({act("AddCameraTarget"), act("CameraTargetOffset", {{"offset", D({{"x", S("0")}, {"y", S("40")}})}}),
                                              act("CameraSpeed", {{"speed", S("3")}})})}})}}));
    GameObject* star = spawn("star");
    star->sendEvent("go");
    ASSERT_EQ(camera->getTargets()->count(), 1u);  // before any action step
    EXPECT_EQ(camera->getTargets()->objectAtIndex(0), star);
    // The event has been sent but no frame has passed, so the offset action has not yet taken
    // effect, unlike the target.
    EXPECT_EQ(camera->getOffset(), Vec2());
    frames(1);
    EXPECT_EQ(camera->getOffset(), Vec2(0, 40));
    EXPECT_FLOAT_EQ(camera->getCameraSpeed(), 3);
    camera->setupWithWorld(nullptr);
}

}  // namespace
}  // namespace zl::test
