// Helpers every test program shares: fixture paths and throw-away directories.
#pragma once

#include <string>

namespace zl::test {

/// The full path of a file under tests/fixtures.
std::string fixturePath(const std::string& relative);

/// A fresh directory under the system's temporary directory, removed with everything in it
/// when the object goes away (after the background writer finished). `path()` ends with '/'.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    /// Writes `contents` to `relative` (creating folders) and returns the full path; the file
    /// search learns of it.
    std::string write(const std::string& relative, const std::string& contents) const;
    /// Reads a file under the directory ("" when missing), after the background writer has
    /// written every save handed to it.
    std::string read(const std::string& relative) const;

private:
    std::string path_;
};

/// Waits until the background writer has written every save handed to it so far.
void waitForSaves();

/// While it lives, the background writer lets saves settle for a very long time, so a file is
/// on disk only where the game waited for the writer (or a test did).
class HeldSaves {
public:
    HeldSaves();
    ~HeldSaves();
    HeldSaves(const HeldSaves&) = delete;
    HeldSaves& operator=(const HeldSaves&) = delete;
};

/// The whole file as it stands on disk now, without waiting for the writer ("" when missing).
std::string readNow(const std::string& path);

/// Releases everything autoreleased so far (what the end of a frame does).
void drainAutoreleasePool();

}  // namespace zl::test
