#include "goods/LuckyBoxCsv.h"

namespace zl::luckybox {

std::vector<std::vector<std::string>> readCsvRows(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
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

}  // namespace zl::luckybox
