/*
 * Maps object types to the names of the classes that load them.
 */
#include "world/ZL2GameObjectCache.h"

#include "platform/base/Dictionary.h"

namespace zl {

ZL2GameObjectCache::~ZL2GameObjectCache() = default;

Dictionary* ZL2GameObjectCache::customGameObjectLoaders() {
    // Built on the first call and kept by loaders_ afterwards.
    if (!loaders_) {
        loaders_ = Dictionary::create();
        loaders_->setString("ZL2GameObject", "platform");
        loaders_->setString("ZL2Player", "player");
    }
    return loaders_.get();
}

}  // namespace zl
