// GameObjectCache: the object factory. It picks the class of a new object by its type: the
// delegate names a class for some types (loaders), and a type without a loader takes the
// loader of its nearest "isa" ancestor that has one; types with none become plain objects.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;
class GameObject;

/// Names the object class for some types: type name -> class name.
class GameObjectCacheDelegate {
public:
    virtual ~GameObjectCacheDelegate() = default;
    /// The loaders, or null for none.
    virtual Dictionary* customGameObjectLoaders() { return nullptr; }
};

/// The process's object factory.
class GameObjectCache {
public:
    static GameObjectCache* sharedInstance();

    /// Installs `delegate` (not retained) and takes its loaders.
    void setupWithDelegate(GameObjectCacheDelegate* delegate);
    GameObjectCacheDelegate* getDelegate() const { return delegate_; }
    /// A new autoreleased, uninitialised object for `entry` of the class its type's chain
    /// names, or null (no entry, or a loader naming a class that cannot be made).
    GameObject* gameObjectWithDefinition(Dictionary* entry);

private:
    GameObjectCache() = default;

    GameObjectCacheDelegate* delegate_ = nullptr;
    RefPtr<Dictionary> loaders_;
};

}  // namespace zl
