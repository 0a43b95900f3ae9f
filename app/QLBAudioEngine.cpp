/*
 * Applies the player's sound switches and the file name mapping before handing work to the base
 * player; only starting music or an effect checks a switch, so preloading and unloading go ahead
 * while sound is off.
 */
#include "app/QLBAudioEngine.h"

#include "app/SettingsManager.h"
#include "platform/base/Trace.h"
#include "platform/media/AudioFile.h"

namespace zl {

namespace {
// Just the exact text "false" switches off: an unset value reads as "" and leaves the sound on, as
// would "0".
bool switchedOff(const char* setting) { return SettingsManager::sharedSettingsManager()->getStringForKey(setting) == "false"; }
}  // namespace

QLBAudioEngine* QLBAudioEngine::sharedEngine() {
    static QLBAudioEngine* engine = new QLBAudioEngine();  // never destroyed
    return engine;
}

void QLBAudioEngine::preloadBackgroundMusic(const std::string& name) { SoundPlayer::preloadBackgroundMusic(switchAudioName(name)); }

void QLBAudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    if (switchedOff(kMusicSetting)) return;
    // The file is resolved here just for the record, so that work is skipped while no trace is
    // open.
    if (Trace::shared().isOpen())
        Trace::shared().record("music", {{"change", std::string("play")}, {"file", resolveAudioFile(switchAudioName(name))}});
    SoundPlayer::playBackgroundMusic(switchAudioName(name), loop);
}

void QLBAudioEngine::stopBackgroundMusic(bool releaseData) {
    Trace::shared().record("music", {{"change", std::string("stop")}});
    SoundPlayer::stopBackgroundMusic(releaseData);
}

unsigned QLBAudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    if (switchedOff(kSoundsSetting)) return 0;
    return SoundPlayer::playEffect(switchAudioName(name), loop, pitch, pan, gain);
}

void QLBAudioEngine::preloadEffect(const std::string& name) { SoundPlayer::preloadEffect(switchAudioName(name)); }
void QLBAudioEngine::unloadEffect(const std::string& name) { SoundPlayer::unloadEffect(switchAudioName(name)); }

}  // namespace zl
