// SoundPlayer
//   1. the mixer: opening, channels, decoded effects and their pitched copies
//   2. music
//   3. effects
//   4. state queries
// Every SoundPlayer instance drives the one Mixer below, so the game's sound service (which
// derives from SoundPlayer) and SoundPlayer::shared() never disagree about what is playing.
#include "platform/media/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>  // Mix_OpenAudioDevice, Mix_LoadWAV, Mix_PlayChannel, Mix_*Music

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/Log.h"
#include "platform/media/AudioFile.h"
#include "platform/media/PitchResampler.h"

namespace zl {

// ---- 1. the mixer --------------------------------------------------------------------------

namespace {

constexpr int kFrequency = 44100;            // Hz
constexpr int kDeviceChannels = 2;           // stereo
constexpr int kBufferFrames = 1024;          // about 23 ms at 44.1 kHz
constexpr int kFirstChannelCount = 16;       // effects at once before the mixer grows
constexpr int kMostChannels = 128;
constexpr long kPitchSteps = 100;            // pitched copies are made per 1/100 of pitch

// A resampled copy of an effect. The chunk points into `samples` and does not own them.
struct PitchedCopy {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
};

// One decoded effect file and the pitched copies made of it, by pitch x kPitchSteps.
struct Effect {
    Mix_Chunk* chunk = nullptr;
    std::map<long, PitchedCopy> pitched;
};

// What a mixer channel is playing for us.
struct Voice {
    unsigned id = 0;
    float gain = 1;
};

class Mixer {
public:
    static Mixer& shared() {
        static Mixer* mixer = new Mixer();  // lives until the process ends
        return *mixer;
    }

    bool isOpen() const { return state_ == State::Open; }

    // Opens the device on first use; false (and quiet after one log line) when there is none.
    bool open() {
        if (state_ == State::Open) return true;
        if (state_ == State::Unavailable) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kDeviceChannels, kBufferFrames, nullptr, 0) != 0) {
            if (!reportedUnavailable_) log("Sound is off: the audio device could not be opened (%s)", SDL_GetError());
            reportedUnavailable_ = true;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            state_ = State::Unavailable;
            return false;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);  // formats missing here just fail to load
        Uint16 format = 0;
        Mix_QuerySpec(&frequency_, &format, &channels_);
        format_ = format;
        voices_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannelCount)), Voice{});
        Mix_VolumeMusic(toMixerVolume(musicVolume_));
        // The mixer marks a paused channel with the tick count of the pause, so a pause in
        // SDL's very first millisecond would not hold. Wait that millisecond out, once.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        state_ = State::Open;
        if (!exitHookInstalled_) {
            exitHookInstalled_ = true;
            std::atexit([] { Mixer::shared().close(); });
        }
        return true;
    }

    // Frees everything and closes the device; the next use opens it again.
    void close() {
        if (state_ == State::Open) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            for (auto& [path, effect] : effects_) freeEffect(effect);
            effects_.clear();
            if (music_) Mix_FreeMusic(music_);
            music_ = nullptr;
            musicPath_.clear();
            voices_.clear();
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        state_ = State::Closed;
    }

    static int toMixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

    // The sound file for `name`, or "" with one log line the first time a name is missing.
    std::string pathFor(const std::string& name) {
        std::string path = resolveAudioFile(name);
        if (path.empty() && reportedMissing_.insert(name).second) log("Sound %s could not be found", name.c_str());
        return path;
    }

    // ---- effects ----

    Effect* effectFor(const std::string& path) {
        if (auto it = effects_.find(path); it != effects_.end()) return &it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            if (reportedMissing_.insert(path).second) log("Sound %s could not be read: %s", path.c_str(), Mix_GetError());
            return nullptr;
        }
        Effect& effect = effects_[path];
        effect.chunk = chunk;
        return &effect;
    }

    const Effect* findEffect(const std::string& path) const {
        auto it = effects_.find(path);
        return it == effects_.end() ? nullptr : &it->second;
    }

    static long pitchKey(float pitch) { return std::lround(clampPitch(pitch) * kPitchSteps); }

    // The chunk to play for `effect` at `pitch`: the decoded one at pitch 1, else the pitched
    // copy, made now when it is the first play at that pitch.
    Mix_Chunk* chunkFor(Effect& effect, float pitch) {
        const long key = pitchKey(pitch);
        if (key == kPitchSteps) return effect.chunk;
        if (auto it = effect.pitched.find(key); it != effect.pitched.end()) return it->second.chunk;
        if (format_ != AUDIO_S16SYS || channels_ <= 0) return effect.chunk;  // we opened S16: not expected
        const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels_);
        const size_t frames = effect.chunk->alen / frameBytes;
        PitchedCopy& copy = effect.pitched[key];
        copy.samples = resampleForPitch(reinterpret_cast<const int16_t*>(effect.chunk->abuf), frames, channels_,
                                        static_cast<float>(key) / kPitchSteps);
        copy.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                       static_cast<Uint32>(copy.samples.size() * sizeof(int16_t)));
        if (!copy.chunk) {
            effect.pitched.erase(key);
            return effect.chunk;
        }
        return copy.chunk;
    }

    size_t framesOf(const Mix_Chunk* chunk) const {
        return chunk && channels_ > 0 ? chunk->alen / (sizeof(int16_t) * static_cast<size_t>(channels_)) : 0;
    }

    // Stops the channels playing any chunk of `effect` and frees it all.
    void unload(const std::string& path) {
        auto it = effects_.find(path);
        if (it == effects_.end()) return;
        for (size_t c = 0; c < voices_.size(); ++c) {
            const Mix_Chunk* playing = Mix_GetChunk(static_cast<int>(c));
            if (playing && belongsTo(it->second, playing)) {
                Mix_HaltChannel(static_cast<int>(c));
                voices_[c] = Voice{};
            }
        }
        freeEffect(it->second);
        effects_.erase(it);
    }

    // A channel to play on: one that is neither playing nor paused; the mixer grows when all
    // are busy. -1 when even the largest mixer is full.
    int freeChannel() {
        for (size_t c = 0; c < voices_.size(); ++c)
            if (!Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
        if (voices_.size() >= static_cast<size_t>(kMostChannels)) return -1;
        const int first = static_cast<int>(voices_.size());
        voices_.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(first * 2, kMostChannels))), Voice{});
        return static_cast<int>(voices_.size()) > first ? first : -1;
    }

    // The channel still playing (or paused on) the play `id`, or -1.
    int channelOf(unsigned id) const {
        if (id == 0 || state_ != State::Open) return -1;
        for (size_t c = 0; c < voices_.size(); ++c)
            if (voices_[c].id == id) return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
        return -1;
    }

    unsigned nextId() {
        if (++lastId_ == 0) ++lastId_;  // 0 means "no effect" to callers
        return lastId_;
    }

    std::vector<Voice>& voices() { return voices_; }

    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    int musicLoops_ = 1;

private:
    enum class State { Closed, Open, Unavailable };

    static bool belongsTo(const Effect& effect, const Mix_Chunk* chunk) {
        if (chunk == effect.chunk) return true;
        for (const auto& [key, copy] : effect.pitched)
            if (copy.chunk == chunk) return true;
        return false;
    }

    static void freeEffect(Effect& effect) {
        for (auto& [key, copy] : effect.pitched) Mix_FreeChunk(copy.chunk);  // the samples stay ours
        effect.pitched.clear();
        Mix_FreeChunk(effect.chunk);
        effect.chunk = nullptr;
    }

    State state_ = State::Closed;
    bool reportedUnavailable_ = false;
    bool exitHookInstalled_ = false;
    int frequency_ = 0, channels_ = 0;
    unsigned format_ = 0;
    std::unordered_map<std::string, Effect> effects_;  // by full path
    std::vector<Voice> voices_;                        // one per mixer channel
    std::unordered_set<std::string> reportedMissing_;  // names and paths already logged
    unsigned lastId_ = 0;
};

}  // namespace

SoundPlayer& SoundPlayer::shared() {
    static SoundPlayer* player = new SoundPlayer();
    return *player;
}

void SoundPlayer::end() { Mixer::shared().close(); }

// ---- 2. music ------------------------------------------------------------------------------

void SoundPlayer::preloadBackgroundMusic(const std::string& name) {
    Mixer& mixer = Mixer::shared();
    if (!mixer.open()) return;
    const std::string path = mixer.pathFor(name);
    if (path.empty() || (mixer.music_ && path == mixer.musicPath_)) return;
    if (mixer.music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(mixer.music_);
    }
    mixer.music_ = Mix_LoadMUS(path.c_str());
    mixer.musicPath_ = mixer.music_ ? path : std::string();
    if (!mixer.music_) log("Music %s could not be read: %s", path.c_str(), Mix_GetError());
}

void SoundPlayer::playBackgroundMusic(const std::string& name, bool loop) {
    preloadBackgroundMusic(name);
    Mixer& mixer = Mixer::shared();
    if (!mixer.isOpen() || !mixer.music_ || mixer.musicPath_ != resolveAudioFile(name)) return;
    mixer.musicLoops_ = loop ? -1 : 1;
    Mix_VolumeMusic(Mixer::toMixerVolume(mixer.musicVolume_));
    if (Mix_PlayMusic(mixer.music_, mixer.musicLoops_) != 0) log("Music %s could not be played: %s", mixer.musicPath_.c_str(), Mix_GetError());
}

void SoundPlayer::stopBackgroundMusic(bool releaseData) {
    Mixer& mixer = Mixer::shared();
    if (!mixer.isOpen()) return;
    Mix_HaltMusic();
    if (releaseData && mixer.music_) {
        Mix_FreeMusic(mixer.music_);
        mixer.music_ = nullptr;
        mixer.musicPath_.clear();
    }
}

void SoundPlayer::pauseBackgroundMusic() {
    if (Mixer::shared().isOpen()) Mix_PauseMusic();
}

void SoundPlayer::resumeBackgroundMusic() {
    if (Mixer::shared().isOpen()) Mix_ResumeMusic();
}

void SoundPlayer::rewindBackgroundMusic() {
    Mixer& mixer = Mixer::shared();
    if (!mixer.isOpen() || !mixer.music_) return;
    // Playing again from the start works for every format, where seeking does not.
    Mix_PlayMusic(mixer.music_, mixer.musicLoops_);
}

bool SoundPlayer::willPlayBackgroundMusic() { return false; }

bool SoundPlayer::isBackgroundMusicPlaying() {
    return Mixer::shared().isOpen() && Mix_PlayingMusic() && !Mix_PausedMusic();
}

float SoundPlayer::getBackgroundMusicVolume() { return Mixer::shared().musicVolume_; }

void SoundPlayer::setBackgroundMusicVolume(float volume) {
    Mixer& mixer = Mixer::shared();
    mixer.musicVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (mixer.isOpen()) Mix_VolumeMusic(Mixer::toMixerVolume(mixer.musicVolume_));
}

// ---- 3. effects ----------------------------------------------------------------------------

unsigned SoundPlayer::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    Mixer& mixer = Mixer::shared();
    const unsigned id = mixer.nextId();
    if (!mixer.open()) return id;
    const std::string path = mixer.pathFor(name);
    Effect* effect = path.empty() ? nullptr : mixer.effectFor(path);
    if (!effect) return id;
    Mix_Chunk* chunk = mixer.chunkFor(*effect, pitch);
    const int channel = mixer.freeChannel();
    if (channel < 0) return id;  // every channel busy: this play is dropped

    // Volume and panning are set before the play starts, so no sample is heard without them.
    const float clampedGain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    const float clampedPan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    Mix_Volume(channel, Mixer::toMixerVolume(clampedGain * mixer.effectsVolume_));
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - clampedPan)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + clampedPan)));
    Mix_SetPanning(channel, left, right);  // (255, 255) removes an earlier play's panning
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return id;
    mixer.voices()[static_cast<size_t>(channel)] = Voice{id, clampedGain};
    return id;
}

void SoundPlayer::pauseEffect(unsigned id) {
    if (const int c = Mixer::shared().channelOf(id); c >= 0) Mix_Pause(c);
}

void SoundPlayer::pauseAllEffects() {
    if (Mixer::shared().isOpen()) Mix_Pause(-1);
}

void SoundPlayer::resumeEffect(unsigned id) {
    if (const int c = Mixer::shared().channelOf(id); c >= 0) Mix_Resume(c);
}

void SoundPlayer::resumeAllEffects() {
    if (Mixer::shared().isOpen()) Mix_Resume(-1);
}

void SoundPlayer::stopEffect(unsigned id) {
    Mixer& mixer = Mixer::shared();
    if (const int c = mixer.channelOf(id); c >= 0) {
        Mix_HaltChannel(c);
        mixer.voices()[static_cast<size_t>(c)] = Voice{};
    }
}

void SoundPlayer::stopAllEffects() {
    Mixer& mixer = Mixer::shared();
    if (!mixer.isOpen()) return;
    Mix_HaltChannel(-1);
    std::fill(mixer.voices().begin(), mixer.voices().end(), Voice{});
}

void SoundPlayer::preloadEffect(const std::string& name) {
    Mixer& mixer = Mixer::shared();
    if (!mixer.open()) return;
    if (const std::string path = mixer.pathFor(name); !path.empty()) mixer.effectFor(path);
}

void SoundPlayer::unloadEffect(const std::string& name) {
    Mixer& mixer = Mixer::shared();
    if (!mixer.isOpen()) return;
    if (const std::string path = resolveAudioFile(name); !path.empty()) mixer.unload(path);
}

float SoundPlayer::getEffectsVolume() { return Mixer::shared().effectsVolume_; }

void SoundPlayer::setEffectsVolume(float volume) {
    Mixer& mixer = Mixer::shared();
    mixer.effectsVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (!mixer.isOpen()) return;
    const std::vector<Voice>& voices = mixer.voices();
    for (size_t c = 0; c < voices.size(); ++c)
        if (voices[c].id != 0) Mix_Volume(static_cast<int>(c), Mixer::toMixerVolume(voices[c].gain * mixer.effectsVolume_));
}

// ---- 4. state queries ----------------------------------------------------------------------

bool SoundPlayer::isAudioOpen() const { return Mixer::shared().isOpen(); }

bool SoundPlayer::isEffectPlaying(unsigned id) const {
    const int c = Mixer::shared().channelOf(id);
    return c >= 0 && !Mix_Paused(c);
}

bool SoundPlayer::isEffectPaused(unsigned id) const {
    const int c = Mixer::shared().channelOf(id);
    return c >= 0 && Mix_Paused(c);
}

bool SoundPlayer::isEffectLoaded(const std::string& name) const {
    const Mixer& mixer = Mixer::shared();
    const std::string path = resolveAudioFile(name);
    return mixer.isOpen() && !path.empty() && mixer.findEffect(path) != nullptr;
}

size_t SoundPlayer::effectLengthInFrames(const std::string& name, float pitch) const {
    Mixer& mixer = Mixer::shared();
    const std::string path = resolveAudioFile(name);
    const Effect* effect = mixer.isOpen() && !path.empty() ? mixer.findEffect(path) : nullptr;
    if (!effect) return 0;
    const long key = Mixer::pitchKey(pitch);
    if (key == kPitchSteps) return mixer.framesOf(effect->chunk);
    auto it = effect->pitched.find(key);
    return it == effect->pitched.end() ? 0 : mixer.framesOf(it->second.chunk);
}

}  // namespace zl
