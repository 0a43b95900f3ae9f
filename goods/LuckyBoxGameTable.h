// LuckyBoxGameTable: the root game table. Each line names a game (a pay table) and, per column
// item, whether the game needs that item to be still receivable (1). Opening a box plays the
// first game, in line order, whose needed items all still are.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Ref.h"

namespace zl {

class LuckyBoxGameTableDelegate;

/// Which pay table a lucky box plays.
class LuckyBoxGameTable : public Ref {
public:
    /// A new autoreleased table read from CSV text (never null; a table without lines plays
    /// nothing). `file` names the table in the line about cells that hold no number.
    static LuckyBoxGameTable* create(const std::string& csv, const std::string& file = {});

    /// Reads the table: the first line's cells after the first are the column items; every
    /// further line is a game identifier followed by one integer per column.
    bool initWithCsv(const std::string& csv, const std::string& file = {});

    /// Whether every item `game` needs is still receivable (false for an unknown game).
    bool canPlayGame(const std::string& game) const;
    /// The first playable game, or "" when none is.
    std::string getNextPlayableGameIdentifier() const;

    /// Asked about the column items (not owned). Without one every game is playable.
    void setDelegate(LuckyBoxGameTableDelegate* delegate) { delegate_ = delegate; }
    const std::vector<std::string>& getColumnItems() const { return columns_; }
    const std::vector<std::string>& getGameIdentifiers() const { return games_; }

private:
    std::vector<std::string> columns_;
    std::vector<std::string> games_;
    std::vector<std::vector<int>> rows_;  // one per game, one cell per column (missing: 0)
    LuckyBoxGameTableDelegate* delegate_ = nullptr;
};

}  // namespace zl
