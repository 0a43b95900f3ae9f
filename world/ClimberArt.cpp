/*
 * Swaps the default prefix of a frame name for the selected character's, and hands back the given
 * name whenever a check or the atlas lookup fails.
 */
#include "world/ClimberArt.h"

#include <string_view>

#include "app/SettingsManager.h"
#include "platform/media/FrameAtlasStore.h"

namespace zl {

std::string ClimberArt::frameFor(const std::string& frame) {
    // Tested before the settings are read, so other frames cost no lookup there; sizeof counts the
    // closing null, hence the - 1.
    if (std::string_view(frame).substr(0, sizeof(kDefaultPrefix) - 1) != kDefaultPrefix) return frame;
    return frameFor(frame, SettingsManager::sharedSettingsManager()->getStringForKey("selected-character"));
}

std::string ClimberArt::frameFor(const std::string& frame, const std::string& characterIdentifier) {
    const std::string_view prefix = kDefaultPrefix;
    const std::string_view character = kCharacterPrefix;
    if (std::string_view(frame).substr(0, prefix.size()) != prefix) return frame;
    if (std::string_view(characterIdentifier).substr(0, character.size()) != character) return frame;
    const std::string name = characterIdentifier.substr(character.size());
    // For the default character the swap would only rebuild the same frame name.
    if (name.empty() || name + "-" == prefix) return frame;
    std::string own = name + "-" + frame.substr(prefix.size());
    return FrameAtlasStore::shared().findSpriteFrame(own) ? own : frame;
}

}  // namespace zl
