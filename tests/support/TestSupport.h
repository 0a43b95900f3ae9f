// Helpers every test program shares: fixture paths and throw-away directories.
#pragma once

#include <string>

namespace zl::test {

/// The full path of a file under tests/fixtures.
std::string fixturePath(const std::string& relative);

/// A fresh directory under the system's temporary directory, removed with everything in it
/// when the object goes away. `path()` ends with '/'.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    /// Writes `contents` to `relative` (creating folders) and returns the full path.
    std::string write(const std::string& relative, const std::string& contents) const;
    /// Reads a file under the directory ("" when missing).
    std::string read(const std::string& relative) const;

private:
    std::string path_;
};

/// Releases everything autoreleased so far (what the end of a frame does).
void drainAutoreleasePool();

}  // namespace zl::test
