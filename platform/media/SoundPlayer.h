// SoundPlayer: background music and sound effects over SDL2_mixer.
//
// The mixer is opened on first use at 44.1 kHz stereo. When no audio device can be opened
// (a machine without sound, a broken driver), one log line says so and every operation then
// does nothing, so the game runs silently; playEffect still hands out fresh ids.
//
// Effects are decoded once per file and kept until unloaded. A pitch other than 1 plays a
// resampled copy of the samples, made once per (effect, pitch to 1/100) and kept with the
// effect: pitch 2 is an octave up and half as long. Pan runs from -1 (left) to 1 (right);
// gain (0..1) is multiplied by the effects volume. An effect id stays valid until that play
// ends; operations on an id that has ended do nothing.
//
// Every sound name goes through resolveAudioFile (platform/media/AudioFile.h). All the
// operations are virtual so that the game's sound service can add its rules on top; every
// instance drives the same mixer. Main thread only; nothing here waits on the audio thread.
#pragma once

#include <cstddef>
#include <string>

namespace zl {

/// Plays the background music and the sound effects.
class SoundPlayer {
public:
    static SoundPlayer& shared();
    virtual ~SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Stops every sound, frees every decoded file and closes the mixer (opened again on use).
    virtual void end();

    // ---- music: one piece at a time ----
    /// Loads the music `name` so that playing it starts at once.
    virtual void preloadBackgroundMusic(const std::string& name);
    /// Plays the music `name` from its start, once or looping, replacing any other music.
    virtual void playBackgroundMusic(const std::string& name, bool loop = false);
    /// Stops the music; `releaseData` also frees it.
    virtual void stopBackgroundMusic(bool releaseData = false);
    /// Pauses the music where it is; resume carries on from there.
    virtual void pauseBackgroundMusic();
    /// Carries on with paused music (nothing when none is paused).
    virtual void resumeBackgroundMusic();
    /// Plays the loaded music again from its start.
    virtual void rewindBackgroundMusic();
    /// Whether some other program's music will be heard instead (never, on the desktop).
    virtual bool willPlayBackgroundMusic();
    /// True while music plays (not when paused, stopped or finished).
    virtual bool isBackgroundMusicPlaying();
    /// Music volume, 0..1.
    virtual float getBackgroundMusicVolume();
    /// Sets the music volume (brought into 0..1), also for the music playing now.
    virtual void setBackgroundMusicVolume(float volume);

    // ---- effects ----
    /// Plays the effect `name` and returns its id (never 0, never handed out twice).
    virtual unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    /// Pauses the play `id` (nothing when it has ended).
    virtual void pauseEffect(unsigned id);
    /// Pauses every effect playing now.
    virtual void pauseAllEffects();
    /// Carries on with the paused play `id`.
    virtual void resumeEffect(unsigned id);
    /// Carries on with every paused effect.
    virtual void resumeAllEffects();
    /// Ends the play `id` now.
    virtual void stopEffect(unsigned id);
    /// Ends every effect play now.
    virtual void stopAllEffects();
    /// Decodes the effect `name` now so that its first play does not wait for the file.
    virtual void preloadEffect(const std::string& name);
    /// Stops every play of the effect `name` and frees its samples and pitched copies.
    virtual void unloadEffect(const std::string& name);
    /// Effects volume, 0..1.
    virtual float getEffectsVolume();
    /// Sets the effects volume (brought into 0..1), also for the effects playing now.
    virtual void setEffectsVolume(float volume);

    // ---- state, for tests and diagnostics ----
    /// True when the mixer is open (it is opened by the first operation that needs it).
    bool isAudioOpen() const;
    /// True while the play `id` is heard (not paused, stopped or finished).
    bool isEffectPlaying(unsigned id) const;
    /// True while the play `id` is paused.
    bool isEffectPaused(unsigned id) const;
    /// True when the samples of the effect `name` are decoded.
    bool isEffectLoaded(const std::string& name) const;
    /// Length in sample frames of the samples played for (`name`, `pitch`); 0 when that
    /// effect or that pitched copy is not made.
    size_t effectLengthInFrames(const std::string& name, float pitch = 1) const;

protected:
    SoundPlayer() = default;
};

}  // namespace zl
