// GameDelegate: how the game scene reports its loading progress. Every hook does nothing by
// default; a delegate overrides the steps it wants to hear about.
#pragma once

namespace zl {

/// Loading-progress hooks of the game scene, in the order the scene reaches them.
class GameDelegate {
public:
    virtual ~GameDelegate() = default;

    virtual void loadedSounds() {}
    virtual void loadedSpritesheet() {}
    virtual void initializedPlayerSheet() {}
    virtual void initializedBackgroundLayer() {}
    virtual void initializedDecoLayer() {}
    virtual void initializedGameLayer() {}
    virtual void initializedGameOverLayer() {}
    virtual void initializedGameStartLayer() {}
    virtual void initializedGameUILayer() {}
    virtual void initializedPauseMenuLayer() {}
    virtual void initializedBuySaveStarsLayer() {}
    virtual void initializedBuyMPLayer() {}
    virtual void initializedFernlyLayer() {}
    virtual void initializedExtrasLayer() {}
    virtual void initializedGame() {}
    virtual void observersSet() {}
};

}  // namespace zl
