/*
 * Turns the collected problems into text: lines() sorts a copy by file, leaving the stored order
 * alone, and print() writes the result.
 */
#include "tools/lint/LintReport.h"

#include <algorithm>

namespace zl {

std::vector<std::string> LintReport::lines() const {
    std::vector<LintProblem> sorted = problems_;
    // A plain sort could shuffle the problems of one file.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const LintProblem& a, const LintProblem& b) { return a.file < b.file; });
    std::vector<std::string> out;
    out.reserve(sorted.size());
    for (const LintProblem& p : sorted) out.push_back(p.line());
    return out;
}

void LintReport::print(std::FILE* out) const {
    for (const std::string& line : lines()) std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace zl
