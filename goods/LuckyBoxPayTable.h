// LuckyBoxPayTable: the prizes of one game and their chances per wager. The first CSV line
// holds the prizes, one per column after the first; every further line is a wager identifier
// followed by one chance (a fraction of 1) per column. Kept, as the rest of the game sees it,
// as wager -> Array of { "Prize": LuckyBoxPrize, "Chance": "%f" text }, columns with a chance
// above 0 only, in column order.
//
// Before a draw the table is adjusted in place: a prize the player can no longer receive is
// taken out and its chance shared equally among the prizes left (0.5 / 0.3 / 0.2 with the
// 0.3 prize gone become 0.65 / 0.35).
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Array;
class Dictionary;
class LuckyBoxPayTableDelegate;
class LuckyBoxPrize;

/// The prizes and chances of one lucky-box game.
class LuckyBoxPayTable : public Ref {
public:
    /// Keys of one entry.
    static constexpr char kPrizeKey[] = "Prize";
    static constexpr char kChanceKey[] = "Chance";

    /// A new autoreleased table read from CSV text (never null). `file` names the table in the
    /// line about chances that are no number.
    static LuckyBoxPayTable* create(const std::string& csv, const std::string& file = {});

    bool initWithCsv(const std::string& csv, const std::string& file = {});

    /// A new Array of the wager identifiers (Strings), in line order.
    Array* getBetSkus() const;
    /// The entries for `wager`, or null when the table has no such line.
    Array* getEntriesForBetSku(const std::string& wager) const;
    /// Takes out the prizes the delegate says can no longer be received for `wager`, sharing
    /// their chances among the rest; nothing without a delegate.
    void adjustPayTableFromInventoryAtWager(const std::string& wager);
    /// The entry that wins for `x` in (0, 1]: walking the entries with a running lower bound
    /// L from 0, the one with L < x <= L + chance. Null when none does.
    LuckyBoxPrize* getPrizeForBetSku(const std::string& wager, float x) const;

    /// Asked about prizes when adjusting (not owned).
    void setDelegate(LuckyBoxPayTableDelegate* delegate) { delegate_ = delegate; }

private:
    LuckyBoxPayTable();

    RefPtr<Dictionary> wagers_;
    LuckyBoxPayTableDelegate* delegate_ = nullptr;
};

}  // namespace zl
