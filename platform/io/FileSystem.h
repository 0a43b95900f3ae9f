// FileSystem: where content files are found and where the game may write.
//
// A plain file name resolves through the search directories in order; within each, every
// search sub-directory in order and last the directory itself is tried, the candidate being
//   <search directory>/<directory part of the name><sub-directory>/<file part of the name>
// and the first existing file wins. Results are cached per name; a name found nowhere
// resolves to itself. Relative search directories are taken under the resource root.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zl {

/// The content search and the writable directory.
class FileSystem {
public:
    static FileSystem& shared();

    /// The directory relative search directories are taken under (ends with '/').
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
    void purgeCachedEntries() { cache_.clear(); }

    /// True when the file exists (relative names are resolved first).
    bool isFileExist(const std::string& name);
    /// The whole file, or nothing when it cannot be read (relative names are resolved first).
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name);
    /// The whole file as text ("" when it cannot be read).
    std::string getStringFromFile(const std::string& name);

    /// The directory the game writes its saves to (ends with '/'); created when missing.
    void setWritablePath(const std::string& directory);
    const std::string& getWritablePath() const { return writablePath_; }

private:
    std::string resolve(const std::string& name) const;

    std::string resourceRoot_;
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> fullSearchPaths_;  // root-qualified, ending with '/'
    std::vector<std::string> subDirectories_;
    std::unordered_map<std::string, std::string> cache_;
};

}  // namespace zl
