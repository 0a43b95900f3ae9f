/*
 * Builds layers tied to a game, storing the pointer only once the base layer has initialised.
 */
#include "app/QLBLayer.h"

namespace zl {

QLBLayer* QLBLayer::layerWithGame(Game* game) {
    return createAutoreleased<QLBLayer>([game](QLBLayer& layer) { return layer.initWithGame(game); });
}

bool QLBLayer::initWithGame(Game* game) {
    if (!Layer::init()) return false;
    game_ = game;
    return true;
}

}  // namespace zl
