// Helpers the files-layer tests share.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace zl::test {

/// A directory under `dir` into which nothing can be written. chmod 0500 stops everyone but
/// root; for root the "directory" sits under a regular file, which stops root too.
inline std::string unwritableDirectory(const TempDir& dir) {
    if (::geteuid() == 0) return dir.write("blocker", "a file, not a directory") + "/saves/";
    const std::string locked = dir.path() + "locked/";
    std::filesystem::create_directories(locked);
    ::chmod(locked.c_str(), 0500);
    return locked;
}

/// The names in `directory`, sorted.
inline std::vector<std::string> listNames(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zl::test
