// LuckyBoxCsv: the plain CSV the lucky-box tables are written in: carriage returns count as
// line feeds, empty lines are skipped, cells are split at "," and nothing is quoted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zl::luckybox {

/// The non-empty lines of `text`, each split into its cells.
std::vector<std::vector<std::string>> readCsvRows(std::string_view text);

/// Reads a table's number cells. A cell that is no number counts as 0; the table says so once,
/// in one line naming its file and the first such cell.
class CsvNumbers {
public:
    /// The number in `cell` (row and column of the table counted from 1, as a spreadsheet shows
    /// them); an empty cell is 0 without a word.
    double read(const std::string& cell, size_t row, size_t column);
    /// The same as a whole number: the fraction dropped, a number beyond int's range held at its
    /// end (a number that is none, "nan", is 0).
    int readWhole(const std::string& cell, size_t row, size_t column);
    /// The one line, when some cell was no number; `file` names the table.
    void report(const std::string& file) const;

private:
    size_t broken_ = 0;
    size_t row_ = 0;
    size_t column_ = 0;
    std::string first_;
};

}  // namespace zl::luckybox
