// GameobjectDefCache: every object definition by type name, built on first request and kept
// for the rest of the process, so that each file is read once however many objects use it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/RefPtr.h"
#include "world/GameObjectDef.h"

namespace zl {

/// The process's cache of object definitions.
class GameobjectDefCache {
public:
    static GameobjectDefCache* sharedInstance();

    /// The definition of `type`, built and stored on a miss. Never null: a type without a
    /// file gives a definition without keys.
    GameObjectDef* objectDefForType(const std::string& type);
    /// True while `type` is being loaded (its "isa" chain is being followed): a definition
    /// that names it as its parent would loop back on itself.
    bool isLoading(std::string_view type) const;
    /// Number of cached definitions.
    size_t count() const { return definitions_.size(); }
    /// Forgets every definition (tests that load several fixture sets; the game never does).
    void removeAllDefinitions() { definitions_.clear(); }

private:
    GameobjectDefCache() = default;

    std::unordered_map<std::string, RefPtr<GameObjectDef>> definitions_;
    std::vector<std::string> loading_;  // the chain being loaded, outermost first
};

}  // namespace zl
