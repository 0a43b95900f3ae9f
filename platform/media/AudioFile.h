// AudioFile: where the sound file for a name the game asks for really is.
//
// Content and code name sounds as the phone builds shipped them (".aac", ".aif", ".caf", ...),
// formats the mixer cannot always decode; the content pack ships the same sounds as OGG or
// WAV. Every sound name goes through resolveAudioFile, so that mapping lives in one place.
#pragma once

#include <string>

namespace zl {

/// The full path of the sound file for `name`, resolved through the FileSystem. When the file
/// does not exist and its extension is ".aac", ".aif", ".aiff", ".caf" or ".mp3" (any case),
/// the same stem with ".ogg" and then ".wav" is tried. "" when no file is found.
std::string resolveAudioFile(const std::string& name);

}  // namespace zl
