/*
 * Turns CSV text into a priority list of games and picks the first one whose requirements hold.
 * The indexes are shared: rows_[g][c] ties game games_[g] to item columns_[c]. After create,
 * setDelegate supplies the object that judges the items, and getNextPlayableGameIdentifier puts
 * the games through canPlayGame in line order.
 */
#include "goods/LuckyBoxGameTable.h"

#include <cstdlib>

#include "goods/LuckyBoxCsv.h"
#include "goods/LuckyBoxDelegates.h"
#include "platform/base/RefPtr.h"

namespace zl {

LuckyBoxGameTable* LuckyBoxGameTable::create(const std::string& csv, const std::string& file) {
    return createAutoreleased<LuckyBoxGameTable>([&](LuckyBoxGameTable& t) { return t.initWithCsv(csv, file); });
}

bool LuckyBoxGameTable::initWithCsv(const std::string& csv, const std::string& file) {
    const auto lines = luckybox::readCsvRows(csv);
    if (lines.empty()) return true;
    columns_.assign(lines[0].begin() + 1, lines[0].end());
    luckybox::CsvNumbers numbers;
    for (size_t i = 1; i < lines.size(); ++i) {
        games_.push_back(lines[i][0]);
        // A short line is filled up with 0, so its missing items are not required; cells beyond
        // the header's columns are ignored.
        std::vector<int> cells(columns_.size(), 0);
        for (size_t c = 0; c < columns_.size() && c + 1 < lines[i].size(); ++c)
            cells[c] = numbers.readWhole(lines[i][c + 1], i + 1, c + 2);
        rows_.push_back(std::move(cells));
    }
    numbers.report(file);
    return true;
}

bool LuckyBoxGameTable::canPlayGame(const std::string& game) const {
    for (size_t g = 0; g < games_.size(); ++g) {
        if (games_[g] != game) continue;
        if (!delegate_) return true;
        // Only a cell of exactly 1 asks the delegate: for the line "g,1,0" the second item is not
        // consulted. When a game is listed twice, its first line decides.
        for (size_t c = 0; c < columns_.size(); ++c)
            if (rows_[g][c] == 1 && !delegate_->canPlayGame(columns_[c])) return false;
        return true;
    }
    return false;
}

std::string LuckyBoxGameTable::getNextPlayableGameIdentifier() const {
    for (const std::string& game : games_)
        if (canPlayGame(game)) return game;
    return {};
}

}  // namespace zl
