// ParticleListCache: particle lists read once and kept for the process. Effects are made again
// and again from the same few lists (a puff on every bounce, a sparkle on every coin); each is
// built from the parsed list instead of reading and parsing its file once more, so a run
// under way reads no particle file. A list that is absent or does not read is remembered too
// (said once, by the reader), since content files do not change while the game runs.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;

/// The process's parsed particle lists, by full path.
class ParticleListCache {
public:
    static ParticleListCache& shared();

    /// The list at `fullPath`, read on the first ask; null when there is no such file or it
    /// does not read. The list is shared: emitters only read it.
    Dictionary* listAt(const std::string& fullPath);
    /// Reads every list of `fullPaths` not read yet (a run's start, before its first frame).
    template <typename Paths>
    void preload(const Paths& fullPaths) {
        for (const auto& path : fullPaths) listAt(path);
    }
    /// Number of paths asked for so far, read or not.
    size_t count() const { return lists_.size(); }
    /// Forgets every list (tests that swap content).
    void clear() { lists_.clear(); }

private:
    ParticleListCache() = default;
    std::unordered_map<std::string, RefPtr<Dictionary>> lists_;  // null: absent or unreadable
};

}  // namespace zl
