// PlaySound and PreloadSound: sound effects from the effects payload ("sound"), played only
// while the "sounds" setting is "true". With "pitchShifting" each play of one sound rises by a
// step through eight pitches (1.0 to about 2.0) and starts again at the bottom, so a run of
// pickups climbs a scale.
#pragma once

#include <string>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Plays one effect.
class PlaySound : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(PlaySound)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

    /// Sound name -> index of the pitch last used ("%d"), for the process.
    static Dictionary* shiftingSounds();
    /// The eight pitch factors, as "%f" texts.
    static Array* pitches();
    /// The next pitch for `sound` (and remembers it); 1.0 without shifting.
    static float nextPitchFor(const std::string& sound);
    /// The full path of an effect of the effects payload.
    static std::string effectPath(const std::string& sound);

private:
    std::string sound_;
    bool pitchShifting_ = false;
};

/// Loads one effect ahead of its first play.
class PreloadSound : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(PreloadSound)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string sound_;
};

}  // namespace zl::actions
