/*
 * Two maps are kept apart here, one of built definitions and one of raw property lists, and each
 * is filled on a miss. While a definition is being built, its type name sits on a stack that
 * isLoading searches. Preloading fills only the file map and builds nothing.
 */
#include "world/GameobjectDefCache.h"

#include <algorithm>

namespace zl {

GameobjectDefCache* GameobjectDefCache::sharedInstance() {
    static GameobjectDefCache* cache = new GameobjectDefCache();
    return cache;
}

GameObjectDef* GameobjectDefCache::objectDefForType(const std::string& type) {
    if (auto it = definitions_.find(type); it != definitions_.end()) return it->second.get();
    // The type enters the map only once it is built, so until then a nested request would miss as
    // well; this entry is what lets isLoading report the loop.
    loading_.push_back(type);
    RefPtr<GameObjectDef> def = GameObjectDef::gameObjectDefWithType(type);
    loading_.pop_back();
    // Taken before the move below, after which def no longer holds the definition.
    GameObjectDef* result = def.get();
    definitions_.emplace(type, std::move(def));
    return result;
}

Dictionary* GameobjectDefCache::definitionFileForType(const std::string& type) {
    if (auto it = files_.find(type); it != files_.end()) return it->second.get();
    // A type without a file says so once; the cache then remembers that it has none.
    Dictionary* file = Dictionary::createWithContentsOfRequiredFile(type + ".plist", "Object definition");
    return files_.emplace(type, RefPtr<Dictionary>(file)).first->second.get();
}

void GameobjectDefCache::preloadDefinitionFiles(const std::vector<std::string>& types) {
    for (const std::string& type : types) definitionFileForType(type);
}

bool GameobjectDefCache::isLoading(std::string_view type) const {
    return std::find(loading_.begin(), loading_.end(), type) != loading_.end();
}

}  // namespace zl
