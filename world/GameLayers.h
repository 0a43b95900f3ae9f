// GameLayers: what the game scene asks of the layers other modules put over a run (the
// heads-up layer, the pause menu, the help screens). The scene creates them by class name
// through the class factory and plays on without each one that is not there.
#pragma once

namespace zl {

class Game;
class Node;

/// The heads-up layer of a run.
class GameInterfaceLayer {
public:
    virtual ~GameInterfaceLayer() = default;
    virtual void setGame(Game* game) = 0;
    /// Shows the layer when the run starts; isLayerShown tells whether it was.
    virtual void showLayer() = 0;
    virtual bool isLayerShown() const = 0;
    virtual void setLayerShown(bool shown) = 0;
    virtual void pauseLayer() = 0;
    virtual void resumeLayer() = 0;
    /// The save-me after a bought resume, and the save countdown after an ad.
    virtual void performSaveMe() = 0;
    virtual void startSaveCountdown() = 0;
    /// The first-run how-to panels the layer holds (0: playing, 1: adventures, 2: mega mode):
    /// shows one (false when the layer has none such), tells which one a button lies in (-1:
    /// none) and hides one.
    virtual bool showHowToPanel(int panel) { return false; }
    virtual int howToPanelOf(const Node* button) const { return -1; }
    virtual void hideHowToPanel(int panel) {}
};

/// The pause menu of a run.
class GamePauseMenu {
public:
    virtual ~GamePauseMenu() = default;
    virtual void setHomeButtonVisible(bool visible) = 0;
    virtual void setPlayButtonVisible(bool visible) = 0;
    /// Pauses the adventure information panel.
    virtual void pauseAdventureInfo() = 0;
};

/// A first-run help screen added over the game.
class GameHelpScreen {
public:
    virtual ~GameHelpScreen() = default;
    virtual void setGame(Game* game) = 0;
};

}  // namespace zl
