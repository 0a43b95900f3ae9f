#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Ref.h"

namespace zl::test {

std::string fixturePath(const std::string& relative) { return std::string(ZL_FIXTURES_DIR) + "/" + relative; }

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zl-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& contents) const {
    const std::filesystem::path full = path_ + relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << contents;
    return full.string();
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(path_ + relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void drainAutoreleasePool() { AutoreleasePool::shared().clear(); }

}  // namespace zl::test
