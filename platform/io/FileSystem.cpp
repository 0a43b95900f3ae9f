#include "platform/io/FileSystem.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/SafeFile.h"

namespace zl {

namespace {

std::string withTrailingSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

}  // namespace

FileSystem& FileSystem::shared() {
    static FileSystem fileSystem;
    return fileSystem;
}

FileSystem::FileSystem() {
    searchPaths_ = {""};  // the resource root itself
    rebuildFullSearchPaths();
    subDirectoryParts_ = {""};
}

void FileSystem::rebuildFullSearchPaths() {
    fullSearchPaths_.clear();
    fullSearchPaths_.reserve(searchPaths_.size());
    for (const std::string& directory : searchPaths_) {
        if (isAbsolute(directory)) fullSearchPaths_.push_back(withTrailingSlash(directory));
        else fullSearchPaths_.push_back(withTrailingSlash(resourceRoot_ + directory));
    }
}

void FileSystem::setResourceRoot(const std::string& directory) {
    std::lock_guard lock(mutex_);
    resourceRoot_ = withTrailingSlash(directory);
    rebuildFullSearchPaths();
    cache_.clear();
}

void FileSystem::setSearchPaths(const std::vector<std::string>& directories) {
    std::lock_guard lock(mutex_);
    searchPaths_ = directories;
    rebuildFullSearchPaths();
    cache_.clear();
}

void FileSystem::setSearchResolutionsOrder(const std::vector<std::string>& subDirectories) {
    std::lock_guard lock(mutex_);
    subDirectories_ = subDirectories;
    subDirectoryParts_.clear();
    for (const std::string& sub : subDirectories) subDirectoryParts_.push_back(withTrailingSlash(sub));
    subDirectoryParts_.push_back("");  // last, the directory itself
    cache_.clear();
}

void FileSystem::purgeCachedEntries() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

std::string FileSystem::resolve(const std::string& name) const {
    const size_t slash = name.rfind('/');
    const std::string directoryPart = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    const std::string filePart = slash == std::string::npos ? name : name.substr(slash + 1);
    std::string candidate;
    for (const std::string& directory : fullSearchPaths_) {
        for (const std::string& sub : subDirectoryParts_) {
            candidate.assign(directory).append(directoryPart).append(sub).append(filePart);
            if (isRegularFile(candidate)) return candidate;
        }
    }
    return {};
}

std::string FileSystem::fullPathForFilename(const std::string& name) {
    if (name.empty() || isAbsolute(name)) return name;
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string found = resolve(name);
    if (found.empty()) return name;
    cache_.emplace(name, found);
    return found;
}

bool FileSystem::isFileExist(const std::string& name) {
    return !name.empty() && isRegularFile(fullPathForFilename(name));
}

std::optional<std::vector<uint8_t>> FileSystem::getDataFromFile(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const std::optional<std::string> bytes = SafeFile::readWholeFile(fullPathForFilename(name));
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::string FileSystem::getStringFromFile(const std::string& name) {
    if (name.empty()) return {};
    return SafeFile::readWholeFile(fullPathForFilename(name)).value_or(std::string());
}

std::string FileSystem::defaultWritablePath() {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return withTrailingSlash(data) + "zorblift2/";
    return withTrailingSlash(homeDirectory()) + ".local/share/zorblift2/";
}

bool FileSystem::createDirectories(const std::string& directory) {
    std::error_code error, ignored;
    std::filesystem::create_directories(directory, error);
    if (std::filesystem::is_directory(directory, ignored)) return true;
    log("Could not create the directory %s: %s", directory.c_str(),
        error ? error.message().c_str() : "a file of that name is in the way");
    return false;
}

void FileSystem::setWritablePath(const std::string& directory) {
    writablePath_ = directory.empty() ? defaultWritablePath() : withTrailingSlash(directory);
    createDirectories(writablePath_);
    KeyValueStore::shared().setFilePath(writablePath_ + KeyValueStore::kFileName);
}

const std::string& FileSystem::getWritablePath() const {
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        createDirectories(writablePath_);
    }
    return writablePath_;
}

}  // namespace zl
