/*
 * Resolves sound names to files in the effects payload and plays or preloads them through the
 * shared audio engine. PlaySound can raise the pitch on successive plays; its position in the
 * pitch list is kept per sound name in a process-wide dictionary, so every action playing that
 * sound advances the same sequence. Both actions use effectPath, so a preload and a later play
 * refer to the same path.
 */
#include "scripting/presentation/PlaySound.h"

#include "app/Content.h"
#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"

namespace zl::actions {

namespace {
// Order matters: plays step through this list from left to right.
constexpr float kPitchFactors[] = {1.0f, 1.15f, 1.3065f, 1.388f, 1.5575f, 1.7335f, 1.916f, 2.0105f};
}

Dictionary* PlaySound::shiftingSounds() {
    static Dictionary* sounds = [] {
        auto* d = Dictionary::create();
        d->retain();  // lives for the process
        return d;
    }();
    return sounds;
}

Array* PlaySound::pitches() {
    static Array* list = [] {
        auto* a = Array::create();
        a->retain();  // lives for the process
        for (float pitch : kPitchFactors) a->addObject(String::create(formatString("%f", pitch)));
        return a;
    }();
    return list;
}

// The first play uses index 0, and each later one adds 1 to the stored index, modulo the list's
// length. The third play thus gets index 2, a pitch of 1.3065, and after index 7 the sequence
// returns to 0.
float PlaySound::nextPitchFor(const std::string& sound) {
    Dictionary* sounds = shiftingSounds();
    const size_t count = pitches()->count();
    // The key must be checked first, because index 0 is itself a valid stored value.
    const size_t index = sounds->containsKey(sound) ? (sounds->valueForKey(sound)->intValue() + 1) % count : 0;
    sounds->setString(formatString("%d", static_cast<int>(index)), sound);
    return pitches()->objectAtIndexAs<String>(index)->floatValue();
}

std::string PlaySound::effectPath(const std::string& sound) {
    String* path = Content::sharedInstance()->getSpecifiledContentPath(SkuType::SoundEffects, sound);
    // A sound that the content lookup does not know gives an empty path.
    return path ? FileSystem::shared().fullPathForFilename(path->text()) : std::string();
}

bool PlaySound::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    sound_ = definition->valueForKey("sound")->text();
    pitchShifting_ = definition->boolForKey("pitchShifting");
    return true;
}

void PlaySound::update(float) {
    // Returning before nextPitchFor means that plays skipped while sounds are off do not advance
    // the pitch.
    if (SettingsManager::sharedSettingsManager()->getStringForKey(QLBAudioEngine::kSoundsSetting) != "true") return;
    const float pitch = pitchShifting_ ? nextPitchFor(sound_) : 1.0f;
    QLBAudioEngine::sharedEngine()->playEffect(effectPath(sound_), false, pitch, 1.0f, 1.0f);
}

bool PreloadSound::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) sound_ = definition->valueForKey("sound")->text();
    return true;
}

// Runs whatever the sound setting is, so effects are prepared even while sounds are off.
void PreloadSound::update(float) { QLBAudioEngine::sharedEngine()->preloadEffect(PlaySound::effectPath(sound_)); }

}  // namespace zl::actions
