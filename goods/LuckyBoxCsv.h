// LuckyBoxCsv: the plain CSV the lucky-box tables are written in: carriage returns count as
// line feeds, empty lines are skipped, cells are split at "," and nothing is quoted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zl::luckybox {

/// The non-empty lines of `text`, each split into its cells.
std::vector<std::vector<std::string>> readCsvRows(std::string_view text);

}  // namespace zl::luckybox
