// GUIExtrasButton: a nested layout holding a button named "extras" that opens the extras scene
// over the running one. The pause menu's navigation flags ("HomeButton", "PlayButton",
// "ExtrasButton") keep two navigations from starting at once: when one is already under way,
// a click clears all three and does nothing else.
#pragma once

#include "gui/QLBGUILayout.h"

namespace zl {

/// The in-game extras button.
class GUIExtrasButton : public QLBGUILayout {
public:
    ZL_REGISTRABLE_CLASS(GUIExtrasButton)

    /// The class-factory name of the scene the button pushes.
    static constexpr char kExtrasSceneClass[] = "ExtrasLayer";

    ~GUIExtrasButton() override;

    /// Observes button clicks while on screen.
    void onEnter() override;
    void onExit() override;
    /// Reacts to a click of its own "extras" button.
    void handleButtonWithNotification(Ref* object);

protected:
    QLBGUILayout* newLayoutOfSameKind() const override { return new GUIExtrasButton(); }
};

}  // namespace zl
