// PauseMenuLayer: the pause screen of a run ("gui-pause.json"): the current adventure's
// panel, "play" to go on (the game scene counts down and resumes) and "home", which asks
// before the run is given up. The navigation flags "PlayButton", "HomeButton" and
// "ExtrasButton" keep two navigations from starting at once: a second one only clears them.
#pragma once

#include "bridge/PopupDelegate.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBModalLayer.h"
#include "hud/GuiLayoutDelegate.h"
#include "platform/base/RefPtr.h"
#include "world/GameLayers.h"

namespace zl {

class QLBGUILayout;

/// The pause menu of a run.
class PauseMenuLayer : public QLBModalLayer, public PopupDelegate, public GamePauseMenu {
public:
    static constexpr char kLayoutFile[] = "gui-pause.json";
    static constexpr char kHomeWarning[] = "Watch out! If you continue, you will lose progress on your current jump.";
    /// The fade to the main menu (seconds).
    static constexpr float kHomeFade = 0.25f;

    static PauseMenuLayer* create();
    bool init() override;

    void setHomeButtonVisible(bool visible) override;
    void setPlayButtonVisible(bool visible) override;
    void pauseAdventureInfo() override;

    void handleButtonWithNotification(Ref* object) override;
    /// The home confirmation's answer (1: OK).
    void onPopupCallBack(int button) override;
    void onShowLayer() override;
    void onHideLayer() override;

    QLBGUILayout* getLayout() const { return layout_.get(); }
    /// Clears the three navigation flags.
    static void clearNavigationFlags();

    // The layout's paths, size and captions.
    Size QLBGUIProvideImportSizeForLayoutNamed(const std::string& name) override { return paths_.QLBGUIProvideImportSizeForLayoutNamed(name); }
    std::string QLBGUIProvidePathForAssetFile(const std::string& file) override { return paths_.QLBGUIProvidePathForAssetFile(file); }
    std::string QLBGUIProvideCaptionForLabelNamed(const std::string& label, const std::string& id,
                                                  const std::string& layout) override {
        return paths_.QLBGUIProvideCaptionForLabelNamed(label, id, layout);
    }

private:
    bool isItemButton(Ref* button, const char* item) const;
    void goHome();

    GuiLayoutDelegate paths_;
    RefPtr<QLBGUILayout> layout_;
    RefPtr<Node> missionPanel_, skipInStore_, homeButton_, extrasButton_, playButton_;
};

}  // namespace zl
