/*
 * Finds the file for a sound name: the name as given wins, and only a missing file with a replaced
 * extension falls back to its substitutes.
 */
#include "platform/media/AudioFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/base/String.h"
#include "platform/io/FileSystem.h"

namespace zl {

namespace {

// Extensions whose sounds the content pack ships in another format.
bool isReplacedExtension(std::string extension) {
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    // Without dots, so the extension must come without one too.
    constexpr std::array<std::string_view, 5> replaced = {"aac", "aif", "aiff", "caf", "mp3"};
    return std::find(replaced.begin(), replaced.end(), extension) != replaced.end();
}

}  // namespace

std::string resolveAudioFile(const std::string& name) {
    if (name.empty()) return {};
    FileSystem& files = FileSystem::shared();
    if (files.isFileExist(name)) return files.fullPathForFilename(name);
    if (!isReplacedExtension(path::extension(name))) return {};
    const std::string stem = path::deletingExtension(name);
    // The order decides: with both tap.ogg and tap.wav present, "tap.caf" gives tap.ogg.
    for (const char* replacement : {".ogg", ".wav"}) {
        if (files.isFileExist(stem + replacement)) return files.fullPathForFilename(stem + replacement);
    }
    return {};
}

}  // namespace zl
