// The lucky-box rules: prizes and tables read from CSV, pay-table adjustment, drawing, the
// choice of game, and opening a box end to end with the fixture tables.
#include <deque>
#include <set>

#include <gtest/gtest.h>

#include "goods/GoodsIdentifiers.h"
#include "goods/LuckyBoxGameTable.h"
#include "goods/LuckyBoxInventory.h"
#include "goods/LuckyBoxPayTable.h"
#include "goods/LuckyBoxPrize.h"
#include "goods/LuckyPrizeListContent.h"
#include "goods/VGSInAppPurchase.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "tests/goods/GoodsTestSupport.h"

namespace zl {
namespace {

// These tests cover how a lucky box turns a wager into a prize. A game table picks the first game
// whose needed items can still be received, that game's pay table drops the prizes a delegate
// refuses, and a random draw picks among the rest. Plain tests build small tables from CSV text
// and pass in the draw themselves. The LuckyBoxTest fixture instead runs whole bets on the fixture
// tables, with a scripted random source and the real inventory. What the player already owns
// changes which game is played and what can be won, so the order of inventory changes and bets
// matters.
constexpr char kRosie[] = "com.fernwick.zorblift2.char.rosie";
constexpr char kBlueEggs[] = "com.fernwick.zorblift2.eggs.blue";
// A game identifier can also stand as a prize in another game's pay table; winning it leads to a
// further draw in that game.
constexpr char kCharsGame[] = "com.fernwick.zorblift2.luckybox.game.chars";
constexpr char kEggsGame[] = "com.fernwick.zorblift2.luckybox.game.eggs";
constexpr char kCoinsGame[] = "com.fernwick.zorblift2.luckybox.game.coins";

/// A delegate that refuses the prizes it is given.
class Refusing : public LuckyBoxPayTableDelegate, public LuckyBoxGameTableDelegate {
public:
    explicit Refusing(std::set<std::string> refused) : refused_(std::move(refused)) {}
    // The wager is ignored: the one set answers for both delegate roles, so a single object can
    // serve a pay table or a game table.
    bool canWagerOnSku(const std::string& prize, const std::string&) override { return !refused_.count(prize); }
    bool canPlayGame(const std::string& item) override { return !refused_.count(item); }

private:
    std::set<std::string> refused_;
};

// Flattens a wager's entries into pairs of prize identifier and chance, in table order, so that a
// whole line can be compared at once. Chances are compared as text with six decimals, such as
// "0.500000".
std::vector<std::pair<std::string, std::string>> entries(LuckyBoxPayTable& table, const std::string& wager) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : *table.getEntriesForBetSku(wager)) {
        auto* entry = static_cast<Dictionary*>(e.get());
        out.emplace_back(entry->objectForKeyAs<LuckyBoxPrize>(LuckyBoxPayTable::kPrizeKey)->getIdentifier(),
                         entry->valueForKey(LuckyBoxPayTable::kChanceKey)->text());
    }
    return out;
}

TEST(LuckyBoxPrizeTest, ReadsIdentifierAndAmount) {
    struct Case {
        const char* text;
        const char* identifier;
        int amount;
    };
    // The number after the colon is the amount, and without a colon the amount is 1.
    const Case cases[] = {{"com.fernwick.zorblift2.gems:3", "com.fernwick.zorblift2.gems", 3},
                          {"com.fernwick.zorblift2.char.rosie", "com.fernwick.zorblift2.char.rosie", 1},
                          {"com.fernwick.zorblift2.coins:500", "com.fernwick.zorblift2.coins", 500}};
    for (const Case& c : cases) {
        LuckyBoxPrize* prize = LuckyBoxPrize::create(c.text);
        EXPECT_EQ(prize->getIdentifier(), c.identifier);
        EXPECT_EQ(prize->getAmount(), c.amount);
    }
    // create() hands out autoreleased objects, and a plain TEST has no fixture whose TearDown
    // would drain the pool.
    test::drainAutoreleasePool();
}

TEST(LuckyBoxPayTableTest, AdjustingSharesARefusedChanceAmongTheRest) {
    // The text mixes a bare \r, \r\n, an empty line and \n on purpose, since all of them must
    // separate rows without adding one. Prize d has chance 0 on the box line and so gives no entry
    // there.
    RefPtr<LuckyBoxPayTable> table = LuckyBoxPayTable::create("wager,a,b,c,d\rbox,0.5,0.3,0.2,0\r\n\nsuper,0,0,1,0\n");
    EXPECT_EQ(entries(*table, "box"),
              (std::vector<std::pair<std::string, std::string>>{{"a", "0.500000"}, {"b", "0.300000"}, {"c", "0.200000"}}));
    Refusing refuseB({"b"});
    table->adjustPayTableFromInventoryAtWager("box");  // without a delegate nothing changes
    EXPECT_EQ(entries(*table, "box").size(), 3u);
    table->setDelegate(&refuseB);
    table->adjustPayTableFromInventoryAtWager("box");
    // The refused 0.3 is split evenly, not in proportion: two prizes remain, each gains 0.15, and
    // 0.5 and 0.2 become 0.65 and 0.35.
    EXPECT_EQ(entries(*table, "box"), (std::vector<std::pair<std::string, std::string>>{{"a", "0.650000"}, {"c", "0.350000"}}));
    // Adjusting touches just the wager it is given; the line for super is as it was read.
    EXPECT_EQ(entries(*table, "super"), (std::vector<std::pair<std::string, std::string>>{{"c", "1.000000"}}));
    test::drainAutoreleasePool();
}

TEST(LuckyBoxPayTableTest, WinnerIsTheEntryWhoseRangeHoldsTheDraw) {
    RefPtr<LuckyBoxPayTable> halves = LuckyBoxPayTable::create("w,a,b\nbox,0.5,0.5\n");
    RefPtr<LuckyBoxPayTable> short_ = LuckyBoxPayTable::create("w,a\nbox,0.3\n");
    // Chances are added up in column order and a prize's range includes its upper end: 0.5 still
    // belongs to a, anything just above it to b, and 1.0 is the end of b.
    EXPECT_EQ(halves->getPrizeForBetSku("box", 0.5f)->getIdentifier(), "a");
    EXPECT_EQ(halves->getPrizeForBetSku("box", 0.50001f)->getIdentifier(), "b");
    EXPECT_EQ(halves->getPrizeForBetSku("box", 1.0f)->getIdentifier(), "b");
    EXPECT_EQ(halves->getPrizeForBetSku("other", 0.2f), nullptr);
    // With a total of 0.3, a draw of 0.9 lies past the last range. The result is null rather than
    // the last prize, so callers must check for it.
    EXPECT_EQ(short_->getPrizeForBetSku("box", 0.9f), nullptr);  // the chances add up to less than the draw
    test::drainAutoreleasePool();
}

// A cell that is no number counts as 0 (no chance, not needed); the table says so in one line
// naming its file and the first such cell. An empty cell is 0 without a word.
TEST(LuckyBoxPayTableTest, CellsThatAreNoNumberCountAsZeroWithOneLine) {
    // Must exist before the tables are created, because the cells are checked and reported while
    // the text is read.
    LogCapture log;
    // "half" and "x" are the two bad cells; the empty one under c is not counted. Rows count from
    // the header and columns from the wager name, which puts "half" at row 2, column 3.
    RefPtr<LuckyBoxPayTable> pay = LuckyBoxPayTable::create("w,a,b,c\nbox,0.5,half,\nsuper,x,1,0\n", "coins.csv");
    EXPECT_EQ(pay->getEntriesForBetSku("box")->count(), 1u);
    // x counts as 0, so b holds the whole range from 0 to 1 and wins at 0.5.
    EXPECT_EQ(pay->getPrizeForBetSku("super", 0.5f)->getIdentifier(), "b");
    RefPtr<LuckyBoxGameTable> games = LuckyBoxGameTable::create("game,x\ncoins,yes\n", "games.csv");
    EXPECT_TRUE(games->canPlayGame("coins")) << "a need that is no number is no need";
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Lucky-box table coins.csv: 2 cell(s) hold no number and count as 0 (the first: row 2, column 3, \"half\")",
                               "Lucky-box table games.csv: 1 cell(s) hold no number and count as 0 (the first: row 2, column 2, \"yes\")"}));
    test::drainAutoreleasePool();
}

TEST(LuckyBoxGameTableTest, PlaysTheFirstGameWhoseItemsAreStillReceivable) {
    // A 1 marks an item that the game needs: g1 needs x, g2 needs y, and g3 needs nothing and
    // therefore stays playable whatever is refused.
    RefPtr<LuckyBoxGameTable> table = LuckyBoxGameTable::create("game,x,y\r\ng1,1,0\n\ng2,0,1\ng3,0,0\n");
    EXPECT_EQ(table->getGameIdentifiers(), (std::vector<std::string>{"g1", "g2", "g3"}));
    EXPECT_EQ(table->getNextPlayableGameIdentifier(), "g1");  // no delegate: everything is playable
    Refusing refuseX({"x"}), refuseBoth({"x", "y"});
    table->setDelegate(&refuseX);
    EXPECT_FALSE(table->canPlayGame("g1"));
    // File order decides: with x refused g1 drops out, and g2 is taken although g3 would be
    // playable too.
    EXPECT_EQ(table->getNextPlayableGameIdentifier(), "g2");
    table->setDelegate(&refuseBoth);
    EXPECT_EQ(table->getNextPlayableGameIdentifier(), "g3");
    // A game without a row is not playable, in contrast to a row without needs.
    EXPECT_FALSE(table->canPlayGame("unknown"));

    // Cells far beyond a whole number's range are held at its ends, not wrapped (a fuzz finding).
    RefPtr<LuckyBoxGameTable> huge = LuckyBoxGameTable::create("game,x,y,z\ng1,22222222222222222,-1e300,nan\n");
    table->setDelegate(nullptr);
    huge->setDelegate(&refuseBoth);
    // A need is a cell that reads as exactly 1. The huge number under x is held at the top of the
    // range, so it is no need, and refusing x does not block the game.
    EXPECT_TRUE(huge->canPlayGame("g1")) << "no cell reads as 1, so nothing refused is needed";
    test::drainAutoreleasePool();
}

class LuckyBoxTest : public test::GoodsTest {
protected:
    // The base SetUp must come first, since it forgets the inventory and clears the random source
    // that are set here. The source captures this fixture; the base TearDown clears it again
    // before the fixture goes away.
    void SetUp() override {
        GoodsTest::SetUp();
        VGSInventory::initializeInventory();
        LuckyBox::setRandomSource([this] {
            draws++;
            // Once the script runs out, draws give 0.5, so a test that does not care about the
            // value can leave the sequence empty.
            if (sequence.empty()) return 0.5;
            const double x = sequence.front();
            sequence.pop_front();
            return x;
        });
    }
    LuckyBox& box() { return *LuckyBox::sharedInstance(); }
    std::deque<double> sequence;
    // Counts calls of the random source, including those answered by the fallback, so a test can
    // tell how often a bet drew.
    int draws = 0;
};

TEST_F(LuckyBoxTest, ReadsItsConfiguration) {
    EXPECT_EQ(box().rootTable(), "games.csv");
    EXPECT_EQ(box().gameCategory(), "Lucky Games");
    ASSERT_EQ(box().wagerIdentifiers()->count(), 2u);
    // The super box comes first in the configuration, which is the order of preference the next
    // test relies on.
    EXPECT_EQ(box().wagerIdentifiers()->stringAtIndex(0)->text(), goods::kSuperLuckyBox);
    ASSERT_NE(box().getTable(), nullptr);
    EXPECT_EQ(box().getTable(), box().getTable());  // read once, then cached
    EXPECT_NE(box().getGameFromSku(kEggsGame), nullptr);
    // A name that is no game gives null instead of an empty table.
    EXPECT_EQ(box().getGameFromSku("com.fernwick.zorblift2.not-a-game"), nullptr);
}

TEST_F(LuckyBoxTest, WagersArePreferredInConfigurationOrder) {
    // With no wager owned the answer is an empty string, which callers have to test for.
    EXPECT_EQ(box().getFirstAvailableWager(), "");
    EXPECT_FALSE(box().hasAnyWager());
    box().addWagerToInventory(goods::kLuckyBox);
    box().addWagerToInventory(goods::kLuckyBox);
    EXPECT_EQ(box().getFirstAvailableWager(), goods::kLuckyBox);
    // Added last, yet preferred at once: the configuration order counts, not the order or number
    // of boxes received.
    box().addWagerToInventory(goods::kSuperLuckyBox);
    EXPECT_EQ(box().getFirstAvailableWager(), goods::kSuperLuckyBox);
    // Adds up all kinds of wager: two lucky boxes and one super box.
    EXPECT_EQ(box().getAllWagerCount(), 3);
    box().removeWagerFromInventory(goods::kLuckyBox);
    EXPECT_EQ(box().getWagerCountFromIventoryByIdentifier(goods::kLuckyBox), 1);
}

TEST_F(LuckyBoxTest, DrawOfExactlyZeroIsDrawnAgain) {
    VGSInventory::modifyGameItem(goods::kLuckyBox, 1);
    // The first value is thrown away and asked for again, so the bet uses 0.25 and draws reaches
    // 2. Choosing the game from the root table takes no draw of its own.
    sequence = {0.0, 0.25};
    LuckyBoxPrize* prize = box().placeBet(goods::kLuckyBox);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(prize->getIdentifier(), kRosie);  // 0.25 falls in the character's half of the chars game
    EXPECT_EQ(prize->getGame(), kCharsGame);
    EXPECT_EQ(VGSInventory::numberOfItem(kRosie), 1);
    // The same bet that adds the prize to the inventory also takes the box.
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox), 0);
}

TEST_F(LuckyBoxTest, OwnedUniquePrizeNeverComesUp) {
    VGSInventory::modifyGameItem(kRosie, 1);
    LuckyBoxPayTable* chars = box().getGameFromSku(kCharsGame);
    // 0.1 would fall in Rosie's half if she could still be won, so getting coins proves that her
    // entry was removed before the draw.
    sequence = {0.1};
    // No lucky box was added here. With a game passed in, the bet is played without owning the
    // wager, unlike placeBet() with the wager alone.
    LuckyBoxPrize* prize = box().placeBet(goods::kLuckyBox, chars);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->getIdentifier(), goods::kCoins);
    // Rosie's chance has gone to the one remaining prize, so the bet leaves the game's table
    // itself adjusted for this wager.
    EXPECT_EQ(entries(*chars, goods::kLuckyBox), (std::vector<std::pair<std::string, std::string>>{{goods::kCoins, "1.000000"}}));
    // The root table no longer plays the character game either.
    EXPECT_EQ(box().getTable()->getNextPlayableGameIdentifier(), kEggsGame);
}

TEST_F(LuckyBoxTest, GamePrizeDrawsAgainInThatGameForOneWager) {
    // Rosie owned and blue eggs no longer worth having: the root table plays the coin game.
    VGSInventory::modifyGameItem(kRosie, 1);
    VGSInventory::modifyGameItem(goods::kLuckyBox, 2);
    // The function set here decides alone what is maxed, so it repeats the canHaveMore() rule;
    // without that, Rosie would count as winnable again and the character game would be played.
    LuckyBox::setItemMaxedTest([](const std::string& id) { return id == kBlueEggs || !VGSInventory::canHaveMore(id); });
    // The coin game can still offer the eggs game as a prize, because gems remain to be won in it
    // even though the root table skips that game for needing blue eggs.
    sequence = {0.75, 0.25};  // the eggs game in the coin game, then a prize of the eggs game
    LuckyBoxPrize* prize = box().placeBet(goods::kLuckyBox);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(prize->getIdentifier(), goods::kGems);  // the blue eggs were taken out of the eggs game
    EXPECT_EQ(prize->getAmount(), 3);
    // The prize names the game in which it was finally drawn, not the coin game in which the bet
    // began.
    EXPECT_EQ(prize->getGame(), kEggsGame);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 5 + 3);
    // Two draws but one box spent: 2 - 1 = 1.
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kLuckyBox), 1);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kCoins), 500);
}

TEST_F(LuckyBoxTest, CurrencyPrizeGrowsTheWallet) {
    // Owning Rosie makes the root table pass over the character game, which leads the bet to the
    // eggs game.
    VGSInventory::modifyGameItem(kRosie, 1);
    VGSInventory::modifyGameItem(goods::kLuckyBox, 1);
    sequence = {0.25};  // the eggs game, blue eggs
    LuckyBoxPrize* prize = box().placeBet(goods::kLuckyBox);
    ASSERT_NE(prize, nullptr);
    // Blue eggs are a currency, so they land in the wallet and must not show up as an item as
    // well.
    EXPECT_EQ(VGSInventory::amountOfCurrency(kBlueEggs), 3);
    EXPECT_EQ(VGSInventory::numberOfItem(kBlueEggs), 0);
}

TEST_F(LuckyBoxTest, NothingIsTakenWhenNothingCanBeWon) {
    // No wager owned.
    EXPECT_EQ(box().placeBet(goods::kLuckyBox), nullptr);
    // The missing wager is noticed before the random source is asked.
    EXPECT_EQ(draws, 0);
    // A wager the tables have no line for.
    VGSInventory::modifyGameItem(goods::kSuperLuckyBox, 1);
    VGSInventory::modifyGameItem(kRosie, 1);  // the eggs game, which has no super box line
    EXPECT_EQ(box().placeBet(goods::kSuperLuckyBox), nullptr);
    // The box is taken only once there is something to win, so a wager without a line in the
    // chosen game stays with the player.
    EXPECT_EQ(VGSInventory::numberOfItem(goods::kSuperLuckyBox), 1);
    EXPECT_EQ(VGSInventory::amountOfCurrency(goods::kGems), 5);
}

TEST_F(LuckyBoxTest, WageringOnAGameAsksItsPrizesAndSurvivesALoop) {
    // A game is worth wagering on while at least one of its prizes can still be received; with
    // everything maxed, below, it is not.
    EXPECT_TRUE(box().canWagerOnSku(kEggsGame, goods::kLuckyBox));
    LuckyBox::setItemMaxedTest([](const std::string&) { return true; });
    EXPECT_FALSE(box().canWagerOnSku(kEggsGame, goods::kLuckyBox));
    // Clearing the test brings back the ordinary ownership rules, so the result for the loop does
    // not come from everything being maxed.
    LuckyBox::setItemMaxedTest(nullptr);
    // This game leads back to itself through its prizes. The check has to notice that and answer
    // false instead of recursing without end.
    EXPECT_FALSE(box().canWagerOnSku("com.fernwick.zorblift2.luckybox.game.loop", goods::kLuckyBox));
    EXPECT_TRUE(box().canPlayGame(kRosie));
    VGSInventory::modifyGameItem(kRosie, 1);
    // Owning the unique character is enough to turn the answer to false.
    EXPECT_FALSE(box().canWagerOnSku(kRosie, goods::kLuckyBox));
}

TEST_F(LuckyBoxTest, CurrencyLookupsAndPrizeListTexts) {
    EXPECT_TRUE(LuckyBoxInventory::isCurrencyItemByIdentifier(kBlueEggs));
    EXPECT_FALSE(LuckyBoxInventory::isCurrencyItemByIdentifier(kRosie));
    // Finds products by the currency they are priced in: the Hatchling is paid for with blue eggs.
    Array* hatchable = LuckyBoxInventory::getPurchasableItemsWithCurrency(kBlueEggs);
    ASSERT_EQ(hatchable->count(), 1u);
    EXPECT_EQ(hatchable->objectAtIndexAs<VGSInAppPurchase>(0)->getTitle(), "Hatchling");
    // An identifier that is no currency gives an empty array, not null, so the result can be
    // walked unchecked.
    EXPECT_TRUE(LuckyBoxInventory::getPurchasableItemsWithCurrency(kRosie)->empty());

    // The identifier appears twice, as the directory and as the file name before .png.
    EXPECT_EQ(LuckyPrizeListContent::storeImageForNode(kRosie),
              "dlc/store-payloads/com.fernwick.zorblift2.char.rosie/com.fernwick.zorblift2.char.rosie.png");
    // No value means that the node is not named after an item, so it has no store image.
    EXPECT_EQ(LuckyPrizeListContent::storeImageForNode("title-label"), std::nullopt);
    EXPECT_EQ(LuckyPrizeListContent::labelTextForKey(goods::kGems), "gems");
    // The label is the part after the last dot. A key such as UI_TITLE, which is no item
    // identifier, gives no text at all.
    EXPECT_EQ(LuckyPrizeListContent::labelTextForKey(kRosie), "rosie");
    EXPECT_EQ(LuckyPrizeListContent::labelTextForKey("UI_TITLE"), std::nullopt);
}

}  // namespace
}  // namespace zl
