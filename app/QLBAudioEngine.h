// QLBAudioEngine: the game's single sound service, the SoundPlayer with the player's two
// sound switches applied. Music starts only when the setting "music" is not "false"; effects
// play only when "sounds" is not "false". Pausing, resuming and stopping never look at the
// switches, so music already playing keeps playing after "music" turns "false" until the
// caller stops it.
#pragma once

#include <string>

#include "platform/media/SoundPlayer.h"

namespace zl {

/// The sound service every sound of the game goes through (one instance per process).
class QLBAudioEngine : public SoundPlayer {
public:
    /// The settings keys of the two switches.
    static constexpr char kMusicSetting[] = "music";
    static constexpr char kSoundsSetting[] = "sounds";

    static QLBAudioEngine* sharedEngine();

    /// The file name the player is given for `name`: the name itself. Every name passes here
    /// first, so that a platform needing other names can map them in one place.
    static std::string switchAudioName(const std::string& name) { return name; }

    void preloadBackgroundMusic(const std::string& name) override;
    /// Plays `name` unless the "music" setting is exactly "false".
    /// Plays the music when "music" is not "false"; the trace gets a "music" record with the
    /// file it resolved to ("" when there is none).
    void playBackgroundMusic(const std::string& name, bool loop = false) override;
    /// Stops the music (a "music" record with "change":"stop").
    void stopBackgroundMusic(bool releaseData = false) override;
    /// Plays `name` and returns its id, unless the "sounds" setting is exactly "false":
    /// then nothing plays and the id is 0.
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1, float pan = 0, float gain = 1) override;
    void preloadEffect(const std::string& name) override;
    void unloadEffect(const std::string& name) override;

private:
    QLBAudioEngine() = default;
};

}  // namespace zl
