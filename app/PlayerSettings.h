// PlayerSettings: the player's current character and save stars, and the guarantee that a
// default character exists (selected and owned) from the very first start.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class String;

/// The current character and save-star count (singleton).
class PlayerSettings {
public:
    /// The character every player owns from the start.
    static constexpr char kDefaultCharacter[] = "com.fernwick.zorblift2.char.zadeziv";

    /// The singleton, initialised from the settings store on first use.
    static PlayerSettings* sharedInstance();

    /// Reads the selected character (making the default one selected and owned when none is)
    /// and the save stars. Run on first use; again after the store was replaced.
    bool init();

    /// Keeps `character` as the current one and stores its text under "character".
    void setCharacter(String* character);
    /// Makes the default character current, owned ("1" under its identifier) and, when no
    /// character is selected yet, selected.
    void setDefaultCharacter();
    /// The current character (never null after init).
    String* getCharacter() const { return character_.get(); }
    int getSaveStars() const { return saveStars_; }

private:
    PlayerSettings() = default;
    RefPtr<String> character_;
    int saveStars_ = 0;
};

}  // namespace zl
