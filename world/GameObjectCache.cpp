/*
 * Turns a definition entry into a new game object whose class depends on the entry's type.
 * setupWithDelegate keeps the delegate's table of class names, and gameObjectWithDefinition looks
 * the type and then its ancestors up in it. With no table installed, a non-null entry goes
 * straight to GameObject's own factory.
 */
#include "world/GameObjectCache.h"

#include "gui/ObjFromName.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/GameObjectDef.h"
#include "world/GameobjectDefCache.h"
#include "world/ZL2GameObject.h"

namespace zl {

namespace {

// The player class lives with the player's behaviours, above this module; it registers
// itself in the class factory under this name.
constexpr char kPlayerClass[] = "ZL2Player";

}  // namespace

GameObjectCache* GameObjectCache::sharedInstance() {
    static GameObjectCache* cache = new GameObjectCache();
    return cache;
}

void GameObjectCache::setupWithDelegate(GameObjectCacheDelegate* delegate) {
    delegate_ = delegate;
    loaders_ = delegate ? delegate->customGameObjectLoaders() : nullptr;
}

GameObject* GameObjectCache::gameObjectWithDefinition(Dictionary* entry) {
    if (!entry) return nullptr;
    const std::string& type = entry->valueForKey("type")->text();
    const String* loader = nullptr;
    if (loaders_) {
        // The nearest definition wins: if only a type's grandparent has a loader, the third pass
        // finds it and ends the walk.
        for (GameObjectDef* def = GameobjectDefCache::sharedInstance()->objectDefForType(type); def && !loader;
             def = def->getParent()) {
            // A table value that is not a String casts to null, so the walk goes on to the parent
            // as if there were no entry.
            loader = dynamic_cast<const String*>(loaders_->objectForKey(def->getType()));
        }
    }
    if (!loader) return GameObject::gameObjectWithDefinition(entry);
    if (loader->text() == "ZL2GameObject") return ZL2GameObject::gameObjectWithDefinition(entry);
    if (loader->text() == kPlayerClass) {
        GameObject* player = dynamic_cast<GameObject*>(ObjFromName::Create(kPlayerClass));
        if (!player) {
            log("Object of type %s needs the class %s, which is not registered", type.c_str(), kPlayerClass);
            return nullptr;
        }
        // Created autoreleased: a failed initialisation leaves it to the pool.
        return player->initWithDefinition(entry) ? player : nullptr;
    }
    // A loader with any other name yields null; it does not fall back to a plain object.
    return nullptr;
}

}  // namespace zl
