/*
 * Turns table text into rows of string cells, and cells into numbers, for the game table and the
 * pay table. readCsvRows only splits and does not judge the content. A CsvNumbers object then
 * serves one table read: it converts cell after cell and remembers the first bad one, and report,
 * called after the last cell, logs at most one line.
 */
#include "goods/LuckyBoxCsv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/base/Log.h"
#include "platform/base/String.h"

namespace zl::luckybox {

std::vector<std::vector<std::string>> readCsvRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // The pair "\r\n" leaves an empty piece between its two characters, which is dropped here.
        // A kept row has at least one cell, so callers may take cell 0 unchecked.
        if (!line.empty()) {
            std::vector<std::string> cells;
            size_t cellStart = 0;
            while (true) {
                const size_t comma = line.find(',', cellStart);
                cells.emplace_back(line.substr(cellStart, comma == std::string_view::npos ? std::string_view::npos : comma - cellStart));
                if (comma == std::string_view::npos) break;
                cellStart = comma + 1;
            }
            rows.push_back(std::move(cells));
        }
        start = end + 1;
    }
    return rows;
}

double CsvNumbers::read(const std::string& cell, size_t row, size_t column) {
    char* end = nullptr;
    const double value = std::strtod(cell.c_str(), &end);
    // The number must fill the whole cell: "12x" or "5 " counts as broken.
    if (end == cell.c_str() + cell.size()) return value;  // the empty cell reads as 0
    if (broken_++ == 0) {
        row_ = row;
        column_ = column;
        first_ = cell;
    }
    return 0;
}

int CsvNumbers::readWhole(const std::string& cell, size_t row, size_t column) {
    const double value = read(cell, row, column);
    // NaN would pass through the clamp and has no int value, so it is caught first. Clamping
    // before the cast turns 1e12 into 2147483647.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

void CsvNumbers::report(const std::string& file) const {
    if (broken_ == 0) return;
    logLine(formatString("Lucky-box table %s: %zu cell(s) hold no number and count as 0 (the first: row %zu, column %zu, \"%s\")",
                         file.empty() ? "(unnamed)" : file.c_str(), broken_, row_, column_, first_.c_str()),
            LogLevel::Warning);
}

}  // namespace zl::luckybox
