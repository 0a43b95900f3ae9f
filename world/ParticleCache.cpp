/*
 * Prepared effects are pooled by list file and lent in turn. Preloading has to come first, since
 * particleForFile never builds an effect. The pool keeps its reference to an effect it lends, so
 * with three in the pool the fourth request returns the first one again, even if it is still
 * playing.
 */
#include "world/ParticleCache.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "world/Particle.h"

namespace zl {

ParticleCache* ParticleCache::sharedInstance() {
    static ParticleCache* cache = new ParticleCache();
    return cache;
}

void ParticleCache::preloadParticleForFile(const std::string& file, int count) {
    std::vector<RefPtr<Particle>>& systems = pool_[file];
    const std::string path = Particle::payloadPath(file);
    // The size is cast so that the comparison is signed; a negative count then builds nothing.
    while (static_cast<int>(systems.size()) < count) {
        Particle* particle = Particle::particleWithFullPath(path);
        if (!particle) {
            log("Particle file %s could not be preloaded", file.c_str());
            return;
        }
        systems.emplace_back(particle);
    }
}

Particle* ParticleCache::particleForFile(const std::string& file) {
    auto it = pool_.find(file);
    // An entry can exist without effects, because preloading creates it before the first build has
    // succeeded.
    if (it == pool_.end() || it->second.empty()) return nullptr;
    std::vector<RefPtr<Particle>>& systems = it->second;
    // From [A, B, C] the rotation makes [B, C, A] and A is returned; the next call returns B.
    std::rotate(systems.begin(), systems.begin() + 1, systems.end());
    return systems.back().get();
}

size_t ParticleCache::countForFile(const std::string& file) const {
    auto it = pool_.find(file);
    return it == pool_.end() ? 0 : it->second.size();
}

}  // namespace zl
