/*
 * Turns content file names into full paths by trying each search directory with each resolution
 * subdirectory, and remembers both hits and misses. Look-ups go through resolveCached and resolve
 * to existsAt, which asks an in-memory index of the resource root where it applies and the disk
 * elsewhere. The private look-up helpers expect the caller to hold `mutex_`, which guards the
 * paths, the caches and the index. Whatever changes the search clears the remembered answers, and
 * noteFileWritten has to be called for a new content file to be seen before the next purge. The
 * writable directory is kept out of the index and the existence cache because its files change
 * while the program runs.
 */
#include "platform/io/FileSystem.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/SafeFile.h"

namespace zl {

namespace {

// An empty directory stays empty, since adding a slash would turn it into the file system root.
// The slash also makes prefix tests match whole names: "/data/" is no prefix of "/database/x".
std::string withTrailingSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Follows symbolic links. Directories, devices and paths that cannot be examined all count as no
// file.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty HOME counts as unset. The user database is asked next, and the working directory is the
// last resort.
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

// Both lists hold one empty entry, so a name is tried directly under the resource root. With no
// subdirectory entry at all, resolve would try nothing.
FileSystem::FileSystem() {
    searchPaths_ = {""};  // the resource root itself
    rebuildFullSearchPaths();
    subDirectoryParts_ = {""};
}

// Has to run after a change to the root or the search directories. Root "/game/" with "", "hd" and
// "/mods" gives "/game/", "/game/hd/" and "/mods/".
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
    // A relative root is made absolute once, here: resolved paths then name their file from
    // anywhere, so a path the search gave out is found again when it is asked for.
    const std::string root =
        directory.empty() ? directory : std::filesystem::absolute(directory).lexically_normal().generic_string();
    // With "/game" as the working directory, "./assets/../data" becomes "/game/data/". An empty
    // root stays empty and so is never indexed.
    resourceRoot_ = withTrailingSlash(root);
    indexed_ = false;
    contentIndex_.clear();
    rebuildFullSearchPaths();
    cache_.clear();
    existence_.clear();
}

// The index can stay, because it lists what lies under the resource root whatever the search
// order. The remembered answers depend on that order and have to go.
void FileSystem::setSearchPaths(const std::vector<std::string>& directories) {
    std::lock_guard lock(mutex_);
    searchPaths_ = directories;
    rebuildFullSearchPaths();
    cache_.clear();
    existence_.clear();
}

// The empty part at the end makes a file in the plain directory the fallback when no subdirectory
// has it.
void FileSystem::setSearchResolutionsOrder(const std::vector<std::string>& subDirectories) {
    std::lock_guard lock(mutex_);
    subDirectories_ = subDirectories;
    subDirectoryParts_.clear();
    for (const std::string& sub : subDirectories) subDirectoryParts_.push_back(withTrailingSlash(sub));
    subDirectoryParts_.push_back("");  // last, the directory itself
    cache_.clear();
    existence_.clear();
}

void FileSystem::purgeCachedEntries() {
    std::lock_guard lock(mutex_);
    cache_.clear();
    existence_.clear();
    indexed_ = false;  // read the content roots again
    contentIndex_.clear();
}

// True when `path` is spelled plainly ("a/b/c"), as the content index spells its files.
bool isPlainPath(const std::string& path) {
    // The index compares exact strings. A path such as "/game/a//b.png" would miss there although
    // the disk can open it, so isIndexed sends such spellings to the disk.
    return path.find("//") == std::string::npos && path.find("/./") == std::string::npos &&
           path.find("/../") == std::string::npos;
}

void FileSystem::buildContentIndex() const {
    // Set before the walk, so a missing or unreadable root leaves an empty index instead of being
    // walked again at each look-up.
    indexed_ = true;
    contentIndex_.clear();
    std::error_code error;
    const auto options = std::filesystem::directory_options::follow_directory_symlink |
                         std::filesystem::directory_options::skip_permission_denied;
    for (auto it = std::filesystem::recursive_directory_iterator(resourceRoot_, options, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from `error`, so one file whose type cannot be read is skipped without ending
        // the walk.
        std::error_code ignored;
        if (it->is_regular_file(ignored)) contentIndex_.insert(it->path().generic_string());
    }
}

bool FileSystem::isIndexed(const std::string& path) const {
    // Only an absolute root is indexed: a relative one ("" in tests) may be any directory.
    if (!isAbsolute(resourceRoot_) || path.compare(0, resourceRoot_.size(), resourceRoot_) != 0) return false;
    // The writable directory may lie inside the resource root, so it is ruled out separately.
    if (!writablePath_.empty() && path.compare(0, writablePath_.size(), writablePath_) == 0) return false;
    return isPlainPath(path);
}

// The first indexed look-up pays for walking the whole root; later ones, misses included, cost no
// disk access. `lookUps_` counts only questions put to the disk.
bool FileSystem::existsAt(const std::string& path) const {
    if (isIndexed(path)) {
        if (!indexed_) buildContentIndex();
        return contentIndex_.count(path) != 0;
    }
    ++lookUps_;
    return isRegularFile(path);
}

// The first match wins, and the search directory outranks the subdirectory: all subdirectories of
// one directory are tried before the next directory. An empty result means the name was found
// nowhere.
std::string FileSystem::resolve(const std::string& name) const {
    const size_t slash = name.rfind('/');
    const std::string directoryPart = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    const std::string filePart = slash == std::string::npos ? name : name.substr(slash + 1);
    std::string candidate;
    for (const std::string& directory : fullSearchPaths_) {
        for (const std::string& sub : subDirectoryParts_) {
            // The subdirectory goes right before the file name. For "ui/button.png" under "/game/"
            // with "hd/", this tries "/game/ui/hd/button.png" and then "/game/ui/button.png".
            candidate.assign(directory).append(directoryPart).append(sub).append(filePart);
            if (existsAt(candidate)) return candidate;
        }
    }
    return {};
}

// The reference points into `cache_`, so callers have to finish with it before they release the
// lock.
const std::string& FileSystem::resolveCached(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    return cache_.emplace(name, resolve(name)).first->second;  // "" remembers a name found nowhere
}

// A name that is not found comes back unchanged, so opening it fails under the name the caller
// knows. Absolute paths skip the search and the lock.
std::string FileSystem::fullPathForFilename(const std::string& name) {
    if (name.empty() || isAbsolute(name)) return name;
    std::lock_guard lock(mutex_);
    const std::string& found = resolveCached(name);
    return found.empty() ? name : found;
}

bool FileSystem::isUnderContentRoot(const std::string& path) const {
    if (!writablePath_.empty() && path.compare(0, writablePath_.size(), writablePath_) == 0) return false;
    if (!resourceRoot_.empty() && path.compare(0, resourceRoot_.size(), resourceRoot_) == 0) return true;
    // An empty directory or "/" is a prefix of far too much. Accepting it would make isFileExist
    // remember answers for files outside the content.
    for (const std::string& directory : fullSearchPaths_)
        if (!directory.empty() && directory != "/" && path.compare(0, directory.size(), directory) == 0) return true;
    return false;
}

// Lists only files directly inside `directory`, merged over all search directories, as bare names
// without their path.
std::vector<std::string> FileSystem::contentFileNamesIn(const std::string& directory, const std::string& suffix) {
    std::vector<std::string> names;
    std::vector<std::string> unindexed;  // directories to list from the disk
    {
        std::lock_guard lock(mutex_);
        for (const std::string& root : fullSearchPaths_) {
            std::string inside = root + directory;
            if (!inside.empty() && inside.back() != '/') inside += '/';
            // Under the content root the index answers without touching the disk, so that a
            // search directory without the directory costs no failed look-up.
            if (!isIndexed(inside)) {
                // Left for after the lock is released, so a slow directory listing does not hold
                // up look-ups on other threads.
                unindexed.push_back(inside);
                continue;
            }
            if (!indexed_) buildContentIndex();
            for (const std::string& file : contentIndex_) {
                if (file.size() <= inside.size() || file.compare(0, inside.size(), inside) != 0) continue;
                const std::string name = file.substr(inside.size());
                // A remaining slash means the file lies deeper. For "/game/levels/" and ".plist",
                // "/game/levels/one.plist" gives "one.plist", while "/game/levels/old/two.plist"
                // is passed over.
                if (name.find('/') == std::string::npos && name.size() >= suffix.size() &&
                    name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                    names.push_back(name);
            }
        }
    }
    for (const std::string& root : unindexed) {
        // A directory that does not exist sets this and simply adds no names.
        std::error_code error;
        for (auto it = std::filesystem::directory_iterator(root, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            std::error_code ignored;
            const std::string name = it->path().filename().string();
            if (it->is_regular_file(ignored) && name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
    }
    // The same name can come from several search directories. Sorting brings the duplicates
    // together for unique and makes the order independent of the disk.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool FileSystem::isFileExist(const std::string& name) {
    if (name.empty()) return false;
    std::lock_guard lock(mutex_);
    if (!isAbsolute(name)) return !resolveCached(name).empty();
    if (isIndexed(name)) return existsAt(name);
    if (!isUnderContentRoot(name)) {
        ++lookUps_;
        return isRegularFile(name);  // the writable directory and elsewhere: asked afresh
    }
    // What is left is content the index cannot answer for, such as a search directory outside the
    // resource root. Both answers are kept until the file is noted as written or the caches are
    // cleared.
    if (auto it = existence_.find(name); it != existence_.end()) return it->second;
    ++lookUps_;
    const bool exists = isRegularFile(name);
    existence_.emplace(name, exists);
    return exists;
}

void FileSystem::noteFileWritten(const std::string& fullPath) {
    std::lock_guard lock(mutex_);
    existence_.erase(fullPath);
    // If the index has not been built yet nothing is added, as the coming walk will find the file
    // itself.
    if (indexed_ && isIndexed(fullPath)) contentIndex_.insert(fullPath);
    const size_t slash = fullPath.rfind('/');
    const std::string filePart = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    // A name that was found nowhere may be found now: forget the misses ending with this file.
    for (auto it = cache_.begin(); it != cache_.end();) {
        const std::string& name = it->first;
        // After "/game/ui/a.png" is written, the misses "ui/a.png" and "a.png" are forgotten. An
        // unrelated "ba.png" matches as well, which costs only one more search.
        const bool sameFile = name.size() >= filePart.size() &&
                              name.compare(name.size() - filePart.size(), filePart.size(), filePart) == 0;
        it = it->second.empty() && sameFile ? cache_.erase(it) : std::next(it);
    }
}

uint64_t FileSystem::lookUps() const {
    std::lock_guard lock(mutex_);
    return lookUps_;
}

std::optional<std::vector<uint8_t>> FileSystem::getDataFromFile(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const std::optional<std::string> bytes = SafeFile::readWholeFile(fullPathForFilename(name));
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

// A missing file and an empty one both give "". Callers that need to tell a failed read apart use
// getDataFromFile, which returns nothing for it.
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
    // Whether the directory is there now decides the result, so one that existed already counts as
    // success.
    if (std::filesystem::is_directory(directory, ignored)) return true;
    log("Could not create the directory %s: %s", directory.c_str(),
        error ? error.message().c_str() : "a file of that name is in the way");
    return false;
}

void FileSystem::setWritablePath(const std::string& directory) {
    {
        std::lock_guard lock(mutex_);
        writablePath_ = directory.empty() ? defaultWritablePath() : withTrailingSlash(directory);
        existence_.clear();  // what lay under the old one is no longer taken as read-only
    }
    // Done outside the lock, so disk work and the store's own work do not block look-ups.
    createDirectories(writablePath_);
    KeyValueStore::shared().setFilePath(writablePath_ + KeyValueStore::kFileName);
}

// Settles on the default directory at first use if none was set, without giving KeyValueStore a
// path as setWritablePath does. The result refers to the member, so a caller that wants to keep
// the value across a later setWritablePath has to copy it.
const std::string& FileSystem::getWritablePath() const {
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        createDirectories(writablePath_);
    }
    return writablePath_;
}

}  // namespace zl
