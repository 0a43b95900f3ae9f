/*
 * Test files are kept in step with two shared objects: FileSystem is told of each file written
 * through TempDir, and SaveWriter is waited for before a directory is read or removed.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Ref.h"
#include "platform/io/FileSystem.h"
#include "platform/io/SaveWriter.h"

namespace zl::test {

std::string fixturePath(const std::string& relative) { return std::string(ZL_FIXTURES_DIR) + "/" + relative; }

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zl-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real directory name afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    SaveWriter::shared().waitUntilWritten("test");  // no save may land in a removed directory
    // Given an error_code, remove_all reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& contents) const {
    const std::filesystem::path full = path_ + relative;
    std::filesystem::create_directories(full.parent_path());
    // The temporary stream closes when this statement ends, so the contents are flushed before the
    // file is announced.
    std::ofstream(full, std::ios::binary) << contents;
    FileSystem::shared().noteFileWritten(full.string());  // a name missed before is found now
    return full.string();
}

std::string TempDir::read(const std::string& relative) const {
    waitForSaves();  // the saves handed over so far are on disk
    return readNow(path_ + relative);
}

void waitForSaves() { SaveWriter::shared().waitUntilWritten("test"); }

HeldSaves::HeldSaves() {
    waitForSaves();
    SaveWriter::shared().setSettleSeconds(3600);
}

HeldSaves::~HeldSaves() {
    // This restores the constant, not the value found at construction: if two HeldSaves overlap,
    // the first destroyed ends the hold for both.
    SaveWriter::shared().setSettleSeconds(SaveWriter::kSettleSeconds);
    waitForSaves();
}

std::string readNow(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void drainAutoreleasePool() { AutoreleasePool::shared().clear(); }

}  // namespace zl::test
