/*
 * Loads the selected character and the star count from the settings store on first use, and writes
 * the default character back when nothing is selected.
 */
#include "app/PlayerSettings.h"

#include "app/SettingsManager.h"
#include "platform/base/String.h"

namespace zl {

namespace {
constexpr char kSelectedCharacterKey[] = "selected-character";
constexpr char kCharacterKey[] = "character";
constexpr char kSaveStarsKey[] = "savestars";
}  // namespace

PlayerSettings* PlayerSettings::sharedInstance() {
    static PlayerSettings* instance = [] {
        auto* settings = new PlayerSettings();  // never destroyed
        // Still inside the static's initialiser, so init and whatever it calls must not call
        // sharedInstance().
        settings->init();
        return settings;
    }();
    return instance;
}

bool PlayerSettings::init() {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    character_ = RefPtr<String>::adopt(new String(settings->getStringForKey(kSelectedCharacterKey)));
    if (character_->isEmpty()) setDefaultCharacter();
    saveStars_ = settings->getIntegerForKey(kSaveStarsKey);
    return true;
}

void PlayerSettings::setCharacter(String* character) {
    // Null becomes an empty string. The temporary holding it lives to the end of this statement,
    // long enough for character_ to take its own reference.
    character_ = character ? character : RefPtr<String>::adopt(new String()).get();
    SettingsManager::sharedSettingsManager()->setStringForKey(kCharacterKey, character_->text());
}

void PlayerSettings::setDefaultCharacter() {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    setCharacter(RefPtr<String>::adopt(new String(kDefaultCharacter)).get());
    settings->setStringForKey(kDefaultCharacter, "1");  // the default character counts as owned
    // An existing selection is kept, so a later call changes the current character but not the one
    // init loads next.
    if (settings->getStringForKey(kSelectedCharacterKey).empty())
        settings->setStringForKey(kSelectedCharacterKey, kDefaultCharacter);
}

}  // namespace zl
