// MenuDelegate: the menu commands a screen or menu layer may answer. Every hook does nothing
// unless a subclass overrides it; buttons and layers call them without knowing who answers.
#pragma once

namespace zl {

/// Menu command hooks (mixed into every screen scene and the menu layers).
class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;

    virtual void menuPlay() {}
    virtual void menuPlayGame() {}
    virtual void menuOptions() {}
    virtual void menuRestartGame() {}
    virtual void menuOptionsBack() {}
    virtual void menuResume() {}
    virtual void menuPause() {}
    virtual void menuMainMenu() {}
    virtual void menuStore() {}
    virtual void menuExitStore() {}
    virtual void menuGameStart() {}
    virtual void updateMP() {}
    virtual void updateStars() {}
    virtual void gotoMegaPoints() {}
    virtual void unselectAllProducts() {}
    virtual void menuShowGameCenter() {}
    virtual void menuHideGameCenter() {}
    virtual void menuExitUpdate() {}
    virtual void menuShowMegaCode() {}
    virtual void menuHideFeaturedApp() {}
    virtual void menuShowRemoteSetup() {}
    virtual void menuHideRemoteSetup() {}
    virtual void menuRemoteUseAsDisplay() {}
    virtual void menuRemoteUseAsRemote() {}
    virtual void menuHideRemoteSearching() {}
    virtual void menuShowAnnouncements() {}
    virtual void menuHideAnnouncements() {}
    virtual void showUpdateLayer() {}
    virtual void hideUpdateLayer() {}
    virtual void hidePocketPowerupsLayer() {}
    virtual void menuAddCurrency() {}
    virtual void menuRestartMainMenu() {}
    virtual void menuExtras() {}
    virtual void menuNews() {}
    /// Whether the extras button is shown; no screen shows it unless it says so.
    virtual bool shouldShowExtrasButton() { return false; }
};

}  // namespace zl
