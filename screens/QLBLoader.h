// QLBLoader: loads the pictures of a loading list in the background and says when they are in.
//
// A loading list is a property list naming pictures: "texture" (always), the selected
// character's "character.png" when "loadCharacter" is present, the fever theme's pictures
// (under "com.fernwick.zorblift2.theme.megamode"), and, under "loadRandomTheme", the pictures
// of each theme of which those of the theme chosen now for the next run are taken. Every
// picture is read on the texture store's loader thread and answered on the main thread; a
// picture that cannot be read still counts. When the last answer is in, the finished flag is
// raised (by a worker thread that touches nothing else, joined at once so that the loading
// scene sees the flag on its next frame and a headless run repeats frame for frame).
// A missing or unreadable list loads nothing and raises the flag at once, with one log line.
//
// The statics also hold the first scene's preloading: the particle systems of
// "launch-game.plist", the first world's patterns and its themes.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/base/Ref.h"

namespace zl {

class Dictionary;
class Texture;

/// One loading list's pictures, loaded asynchronously.
class QLBLoader : public Ref {
public:
    static constexpr char kFeverTheme[] = "com.fernwick.zorblift2.theme.megamode";
    static constexpr char kLaunchList[] = "launch-game.plist";
    static constexpr char kFirstWorld[] = "com.fernwick.zorblift2.world.prima";

    /// A loader for the loading list `listPath` (a name the content search resolves).
    static QLBLoader* create(const std::string& listPath);
    bool initWithList(const std::string& listPath);

    /// Clears the finished flag and starts loading.
    void start();
    /// Drops unused textures, reads the list, chooses the next run's theme, and asks for every
    /// picture.
    void loadTexture();
    /// One picture is answered (`texture` null when it could not be read).
    void loadTextureComplete(Texture* texture);
    /// The worker: raises the finished flag.
    static void load();
    /// Whether the loading that ran last has finished (any thread).
    static bool IsLoadFinish();

    /// The pictures `list` names, with `character` (the selected character's id) and
    /// `themeSku` (the theme chosen for the next run) filled in.
    static std::vector<std::string> picturesOfList(const Dictionary& list, const std::string& character,
                                                   const std::string& themeSku);

    /// Prepares the particle systems "launch-game.plist" lists (nothing when it is missing).
    static void preloadGameParticleCollection();
    /// Reads the first world's patterns into the pattern cache (nothing without a
    /// "start-pattern").
    static void preloadGamePatternCollection();
    /// Builds every theme of the first world ("themes" and "fever-themes") that is not built
    /// yet. Themes are kept for the process once built: built here, the first minute already
    /// holds what the session will hold, and a run's start never decodes a background.
    static void preloadGameThemeCollection();

    const std::vector<std::string>& getPictures() const { return pictures_; }
    size_t getLoaded() const { return loaded_; }
    size_t getTotal() const { return total_; }

private:
    std::vector<std::string> pictures_;
    size_t loaded_ = 0;
    size_t total_ = 0;
    static std::string listPath_;            // one loading at a time
    static std::atomic<bool> finished_;
};

}  // namespace zl
