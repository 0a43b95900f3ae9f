// The particle actions: PlayParticle starts an effect at the object (pooled effects first),
// StopParticle and ResetParticle control an object whose visual node is an effect, and
// PreloadParticle fills the pool.
//
// PlayParticle keys: "particle" (list file), "group" (pattern layer; the object's own by
// default), "child-to" ("self", "parent"; absent: into the pattern), "position-type" ("free",
// "relative", "grouped"), "offset" { "x", "y" }. The offset is added once when the effect is
// placed and once more after, so an effect in the pattern sits at twice the offset and a
// child effect at the offset.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/render/ParticleEmitter.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Starts one particle effect.
class PlayParticle : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(PlayParticle)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    enum class ChildTo { Pattern, Self, Parent };
    std::string particle_;
    std::string group_;
    bool hasGroup_ = false;
    ChildTo childTo_ = ChildTo::Pattern;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    Vec2 offset_;
};

/// Stops the object's own effect.
class StopParticle : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(StopParticle)
    void update(float t) override;
};

/// Restarts the object's own effect.
class ResetParticle : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ResetParticle)
    void update(float t) override;
};

/// Prepares "count" pooled effects of "particle".
class PreloadParticle : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(PreloadParticle)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string particle_;
    int count_ = 0;
};

}  // namespace zl::actions
