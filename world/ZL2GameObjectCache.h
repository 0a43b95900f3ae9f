// ZL2GameObjectCache: the game's object-factory delegate: platforms and the player get their
// own classes.
#pragma once

#include "platform/base/RefPtr.h"
#include "world/GameObjectCache.h"

namespace zl {

/// The delegate the game installs in the object factory at start-up.
class ZL2GameObjectCache : public GameObjectCacheDelegate {
public:
    /// { "platform": "ZL2GameObject", "player": "ZL2Player" } (the same dictionary every time).
    Dictionary* customGameObjectLoaders() override;
    ~ZL2GameObjectCache() override;

private:
    RefPtr<Dictionary> loaders_;
};

}  // namespace zl
