// ClimberArt: which pictures the climber wears. The climber's definition names the default
// character's frames ("zadeziv-idle-1.png"); in a run with another selected character (the
// settings string "selected-character") each of those frames is swapped for that character's
// frame of the same pose ("bluto-idle-1.png") when the loaded atlases hold one, so a
// character whose art lacks a pose still shows the default one there.
#pragma once

#include <string>

namespace zl {

/// The selected character's frame names for the climber.
class ClimberArt {
public:
    /// The frame prefix of the default character's pictures.
    static constexpr char kDefaultPrefix[] = "zadeziv-";
    /// The item identifier prefix of every character.
    static constexpr char kCharacterPrefix[] = "com.fernwick.zorblift2.char.";

    /// The frame to show for `frame` with the selected character: `frame` itself unless it is
    /// one of the default character's frames and the selected character has its own.
    static std::string frameFor(const std::string& frame);
    /// frameFor for a given character item identifier (the selection is not read).
    static std::string frameFor(const std::string& frame, const std::string& characterIdentifier);
};

}  // namespace zl
