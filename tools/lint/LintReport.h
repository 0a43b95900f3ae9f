// LintReport: the problems the content linter found, one per line as "file: key: problem".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zl {

/// One problem: the file (relative to the resource root), the key path inside it and what is wrong.
struct LintProblem {
    std::string file;
    std::string key;
    std::string problem;

    /// "file: key: problem".
    std::string line() const { return file + ": " + key + ": " + problem; }
};

/// The problems found so far, in the order they were found.
class LintReport {
public:
    /// Records one problem.
    void add(const std::string& file, const std::string& key, const std::string& problem) {
        problems_.push_back({file, key, problem});
    }
    const std::vector<LintProblem>& problems() const { return problems_; }
    bool empty() const { return problems_.empty(); }
    /// Every problem's line, sorted by file (the order within a file kept).
    std::vector<std::string> lines() const;
    /// Writes lines() to `out`, one per line.
    void print(std::FILE* out) const;

private:
    std::vector<LintProblem> problems_;
};

}  // namespace zl
