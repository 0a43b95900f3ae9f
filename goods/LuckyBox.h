// LuckyBox: the rules of opening a lucky box. A box is paid with a wager item; the root game
// table picks the first game still worth playing, that game's pay table (adjusted to what the
// player can still receive) draws a prize, and a prize that is itself a game draws again in
// that game's table. Only then is one wager taken and the prize given.
//
// Configuration "luckybox.plist" and the tables live in the payload directory of the content
// item "com.fernwick.zorblift2.luckybox.game". Every table read is cached for the life of the
// process, adjustments included.
//
// Whether an item is "maxed" (receiving more is pointless) is the secret-item rule of the
// progression module, installed with setItemMaxedTest; until then an item is maxed when the
// inventory cannot hold more of it.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "goods/LuckyBoxDelegates.h"
#include "platform/base/RefPtr.h"

namespace zl {

class Array;
class Dictionary;
class LuckyBoxGameTable;
class LuckyBoxPayTable;
class LuckyBoxPrize;
class VGSInAppPurchase;

/// The lucky-box rules (singleton).
class LuckyBox : public Ref, public LuckyBoxPayTableDelegate, public LuckyBoxGameTableDelegate {
public:
    /// The configuration file in the lucky-box game's payload directory.
    static constexpr char kConfigFile[] = "luckybox.plist";
    /// The settings integer counting the boxes opened so far.
    static constexpr char kOpenedCountKey[] = "LuckyBoxNumber";

    using ItemMaxedTest = std::function<bool(const std::string& identifier)>;
    using RandomSource = std::function<double()>;

    static LuckyBox* sharedInstance();
    /// Forgets the singleton and its cached tables (tests; switched content).
    static void purgeSharedInstance();

    /// Installs the rule deciding whether receiving more of an item is pointless (null
    /// restores the inventory-only rule).
    static void setItemMaxedTest(ItemMaxedTest test);
    /// Whether receiving more of `identifier` is pointless, by the installed rule.
    static bool isItemMaxed(const std::string& identifier);
    /// The source of draws in [0, 1); null restores the process-wide 48-bit generator.
    static void setRandomSource(RandomSource source);

    // --- Configuration -------------------------------------------------------------------------
    /// The root game table's file name ("" when not configured).
    const std::string& rootTable();
    /// The wager item identifiers, in order of preference (Strings).
    Array* wagerIdentifiers();
    /// The catalog category marking products that are games.
    const std::string& gameCategory();

    // --- Tables --------------------------------------------------------------------------------
    /// The root game table, or null when none is configured or it cannot be read.
    LuckyBoxGameTable* getTable();
    /// The pay table of `game`, or null when it is not a catalog item or cannot be read.
    LuckyBoxPayTable* getGameFromSku(const std::string& game);

    // --- Wagers --------------------------------------------------------------------------------
    /// The first wager the player owns, or "" when none.
    std::string getFirstAvailableWager();
    int getWagerCountFromIventoryByIdentifier(const std::string& wager);
    int getAllWagerCount();
    bool hasAnyWager() { return getAllWagerCount() > 0; }
    void addWagerToInventory(const std::string& wager);
    void removeWagerFromInventory(const std::string& wager);

    // --- Delegate answers ----------------------------------------------------------------------
    /// Not isItemMaxed(item).
    bool canPlayGame(const std::string& item) override;
    /// For a prize that is a game with a pay table: whether any of its prizes for `wager` can
    /// be received; for any other prize: not isItemMaxed(prize).
    bool canWagerOnSku(const std::string& prize, const std::string& wager) override;

    // --- Opening -------------------------------------------------------------------------------
    /// Opens a box with `wager`: draws the prize, takes one wager, gives the prize. Null, with
    /// nothing taken or given, when there is no table, no playable game, no winning entry, or
    /// the player holds no such wager.
    LuckyBoxPrize* placeBet(const std::string& wager);
    /// One draw from `table` for `wager` (adjusting the table first); null when nothing wins.
    LuckyBoxPrize* placeBet(const std::string& wager, LuckyBoxPayTable* table);

private:
    LuckyBox();
    void loadConfig();
    VGSInAppPurchase* gameProduct(const std::string& identifier);
    bool canWagerOnSku(const std::string& prize, const std::string& wager, std::set<std::string>& visiting);
    std::string readTableText(const std::string& item, const std::string& fileName, std::string* fullPath = nullptr);

    bool configLoaded_ = false;
    std::string rootTable_;
    RefPtr<Array> wagers_;
    std::string gameCategory_;
    RefPtr<Dictionary> tables_;  // table name -> LuckyBoxGameTable / LuckyBoxPayTable
};

}  // namespace zl
