// QLBLayer: a layer that belongs to a run's game scene (the menu layers and the in-run
// interface). The game scene owns the layer, so the layer only points back at it.
#pragma once

#include "platform/scene/Layer.h"

namespace zl {

class Game;  // the game scene (world/); only ever handled by pointer here

/// A layer with a non-owning pointer to its game scene.
class QLBLayer : public Layer {
public:
    /// A new autoreleased layer for `game` (which may be null), or null when it fails to init.
    static QLBLayer* layerWithGame(Game* game);
    /// Initialises the layer and keeps `game` (not retained: the game owns this layer).
    virtual bool initWithGame(Game* game);

    Game* getGame() const { return game_; }

protected:
    Game* game_ = nullptr;
};

}  // namespace zl
