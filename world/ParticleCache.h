// ParticleCache: prepared particle effects by list file, handed out in rotation so that
// effects played often (sparkles, puffs) are read and built once.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/RefPtr.h"

namespace zl {

class Particle;

/// The process's pool of stopped particle effects.
class ParticleCache {
public:
    static ParticleCache* sharedInstance();

    /// Builds effects of the particle payload's `file` until the pool holds `count` of them
    /// (stopping early, with one log line, when the list does not read).
    void preloadParticleForFile(const std::string& file, int count);
    /// The pool's first effect for `file`, moved to the end (the pool turns round), or null.
    Particle* particleForFile(const std::string& file);
    /// Number of pooled effects for `file`.
    size_t countForFile(const std::string& file) const;
    /// Empties the pool (tests).
    void removeAllParticles() { pool_.clear(); }

private:
    ParticleCache() = default;
    std::unordered_map<std::string, std::vector<RefPtr<Particle>>> pool_;
};

}  // namespace zl
