// Particle: the particle effect of a game object, built from its definition's "node" block
// { "type": "Particle", "file": particle list, "position-type": "free" | "relative" |
// "grouped" }. The list is looked for in the current theme first, then in the particle
// payload. It is shown at half scale.
#pragma once

#include <string>
#include <string_view>

#include "platform/render/AtlasParticleSystem.h"
#include "world/GameNode.h"

namespace zl {

class GameObject;

/// An object's particle effect.
class Particle : public AtlasParticleSystem, public GameNode {
public:
    /// A new autoreleased effect for `object`'s "node" attribute.
    static Particle* nodeWithGameObject(GameObject* object);
    /// Always true: an unreadable list leaves the effect without particles.
    bool initWithGameObject(GameObject* object);
    /// A new autoreleased, stopped effect of the list at `fullPath` (half scale), or null when
    /// it does not read (the pooled effects of ParticleCache).
    static Particle* particleWithFullPath(const std::string& fullPath);

    /// The position type of a name ("free" 0, "relative" 1, "grouped" 2); any other is free.
    static ParticlePositionType positionTypeNamed(std::string_view name);
    /// The full path of a particle list in the particle payload.
    static std::string payloadPath(const std::string& file);
    /// Reads every list of the particle payload, and its counterpart in each registered theme,
    /// into the list cache: done before a run's first frame, so that no effect made during
    /// the run reads a file.
    static void preloadLists();
};

}  // namespace zl
