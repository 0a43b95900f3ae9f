// QLBScene: the base of every screen. Entering a screen clears the adventures' per-game
// counters; leaving it drops every notification observation it registered (screens register
// on enter and rely on this for removal) and the textures nothing uses any more.
#pragma once

#include <functional>

#include "app/MenuDelegate.h"
#include "platform/scene/Scene.h"

namespace zl {

/// A screen scene that answers menu commands.
class QLBScene : public Scene, public MenuDelegate {
public:
    /// Run on every screen entry; the adventures install their per-game reset here.
    using EnterHook = std::function<void()>;

    static QLBScene* create();

    bool init() override;
    /// The scene's enter, then the per-game reset hook.
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    /// Removes this scene's observations, purges unused textures, then the scene's exit.
    void onExit() override;
    void onExitTransitionDidStart() override;

    void hideScene() { setVisible(false); }
    void showScene() { setVisible(true); }
    /// Nothing on this platform.
    void displayConnected() {}

    /// Installs the hook every screen entry runs (empty: none).
    static void setPerGameResetHook(EnterHook hook);
};

}  // namespace zl
