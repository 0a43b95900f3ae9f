// ExtrasLayer: the extras menu, a scene pushed over the main menu or a paused run: the music
// and sound switches, the about and help screens, and a close button that pops it. On entry
// the switches show the stored settings; a setting never stored is stored as "true" and the
// switch left as the layout draws it (on).
#pragma once

#include <string>

#include "gui/ObjFromName.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"
#include "screens/ScreenLayoutDelegate.h"

namespace zl {

class QLBBounceToggle;

/// The extras menu scene.
class ExtrasLayer : public Scene, public ScreenLayoutDelegate {
public:
    ZL_REGISTRABLE_CLASS(ExtrasLayer)

    static constexpr char kLayoutFile[] = "gui-options.json";
    static constexpr char kMusicButton[] = "musicbutton";
    static constexpr char kSoundButton[] = "sfxbutton";
    /// Usage event sent on every entry.
    static constexpr int kEnteredEvent = 64;
    /// The music played when the music is switched on outside a run.
    static constexpr char kMenuMusic[] = "mainmenu.aac";

    static ExtrasLayer* create();
    bool init() override;
    ~ExtrasLayer() override;

    void onEnter() override;
    void onExit() override;
    void handleButtonWithNotification(Ref* notification);
    void onClose();
    void onAbout();
    void onHelp();
    /// Flips the "music" setting, stopping the music or starting the last theme's (or the
    /// menu's) music.
    void onMusic();
    /// Flips the "sounds" setting (effects read it whenever they play).
    void onSFX();
    /// The music file switching the music on plays now: the current theme's "game.aac", or
    /// the menu's music before any run.
    static std::string musicToResume();

    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;
    void QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                           const std::string& itemId) override;

    QLBBounceToggle* getMusicToggle() const { return musicToggle_.get(); }
    QLBBounceToggle* getSoundToggle() const { return soundToggle_.get(); }

private:
    RefPtr<QLBBounceToggle> musicToggle_;
    RefPtr<QLBBounceToggle> soundToggle_;
};

}  // namespace zl
