// FileSystem: where content files are found and where the game may write.
//
// A plain file name resolves through the search directories in order; within each, every
// search sub-directory in order and last the directory itself is tried, the candidate being
//   <search directory>/<directory part of the name><sub-directory>/<file part of the name>
// and the first existing file wins. Results are cached per name, misses too: a name found
// nowhere resolves to itself, and the search is not asked again until the search lists change,
// the cache is purged, or the program writes a file of that name (noteFileWritten). The content
// roots are read-only while the game runs: the files under an absolute resource root are read
// once into an index (one walk of the tree, on the first look-up), and every candidate under it
// is answered from the index without a file-status call; whether a file under another search
// directory exists is cached. Files under the writable directory are looked up afresh every
// time. So nothing on the frame path touches the file system for a name, known or not.
// Relative search directories are taken under the resource root; until someone installs
// others, the only search directory is the resource root itself (""). A search directory or
// sub-directory may be given with or without its trailing slash.
//
// Names are only ever joined and passed to the file calls of the C library; no shell runs.
// Resolution may be asked from a worker thread (picture loading): it is locked.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zl {

/// The content search and the writable directory.
class FileSystem {
public:
    static FileSystem& shared();

    /// The directory relative search directories are taken under (ends with '/', or is ""
    /// for the working directory). Clears the resolution cache.
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    /// Installs the search directories, in order (clears the resolution cache).
    void setSearchPaths(const std::vector<std::string>& directories);
    /// The search directories as they were given.
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    /// Installs the search sub-directory order (clears the resolution cache).
    void setSearchResolutionsOrder(const std::vector<std::string>& subDirectories);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return subDirectories_; }

    /// The full path of `name` by the rule above; absolute names are returned as they are.
    std::string fullPathForFilename(const std::string& name);
    /// Forgets every resolved name.
    void purgeCachedEntries();

    /// True when the file exists (relative names are resolved first; see the caching above).
    bool isFileExist(const std::string& name);
    /// The names of the files directly in the content directory `directory` (relative, as
    /// a name the search resolves) that end with `suffix`, in every search directory, sorted
    /// and without repeats. It lists directories: for preparing a run, not for its frames.
    std::vector<std::string> contentFileNamesIn(const std::string& directory, const std::string& suffix);
    /// Tells the cache that the program wrote `fullPath` (forgets misses of its file name).
    /// Any thread.
    void noteFileWritten(const std::string& fullPath);
    /// File-status calls made by the search and the existence checks since start (figures).
    uint64_t lookUps() const;
    /// The whole file, or nothing when it cannot be read (relative names are resolved first).
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name);
    /// The whole file as text ("" when it cannot be read).
    std::string getStringFromFile(const std::string& name);

    /// The directory the game writes its saves to (ends with '/'); created, with its parents,
    /// when missing (one log line when it cannot be). The key-value store follows it to
    /// "<directory>UserDefault.plist". An empty `directory` returns to the default.
    void setWritablePath(const std::string& directory);
    /// The writable directory; when nobody set one, "$XDG_DATA_HOME/zorblift2/" or else
    /// "$HOME/.local/share/zorblift2/", created on first ask.
    const std::string& getWritablePath() const;
    /// The default writable directory for the current environment (not created).
    static std::string defaultWritablePath();

    /// Creates `directory` and its parents when missing; false when it cannot be made.
    static bool createDirectories(const std::string& directory);

private:
    FileSystem();
    std::string resolve(const std::string& name) const;
    const std::string& resolveCached(const std::string& name);  // mutex_ held
    bool isUnderContentRoot(const std::string& path) const;
    bool isIndexed(const std::string& path) const;
    bool existsAt(const std::string& path) const;
    void buildContentIndex() const;
    void rebuildFullSearchPaths();

    std::string resourceRoot_;
    mutable std::string writablePath_;  // filled with the default on first ask
    std::vector<std::string> searchPaths_;
    std::vector<std::string> fullSearchPaths_;  // root-qualified, ending with '/'
    std::vector<std::string> subDirectories_;      // as they were given
    std::vector<std::string> subDirectoryParts_;   // each ending with '/', then "" (the directory itself)
    std::unordered_map<std::string, std::string> cache_;  // name -> full path, "" when found nowhere
    std::unordered_map<std::string, bool> existence_;     // full paths under other search directories
    mutable std::unordered_set<std::string> contentIndex_;  // every file under the resource root
    mutable bool indexed_ = false;
    mutable uint64_t lookUps_ = 0;  // file-status calls, guarded by mutex_
    mutable std::mutex mutex_;  // guards the search lists and cache_
};

}  // namespace zl
