// GameobjectDefCache: every object definition by type name, built on first request and kept
// for the rest of the process, so that each file is read once however many objects use it;
// the files themselves may be read ahead, before a run, and are kept too.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/Dictionary.h"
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
    /// Forgets every definition and definition file (tests that load several fixture sets;
    /// the game never does).
    void removeAllDefinitions() {
        definitions_.clear();
        files_.clear();
    }

    /// The file "<type>.plist" as read through the content search, read on the first ask and
    /// kept; null when there is none or it does not read.
    Dictionary* definitionFileForType(const std::string& type);
    /// Reads the file of every type in `types` that was not read yet, without building the
    /// definitions (which may tell the game things, as the first enemy's does): a run's start
    /// reads them all, so that no object met during the run reads a file.
    void preloadDefinitionFiles(const std::vector<std::string>& types);

private:
    GameobjectDefCache() = default;

    std::unordered_map<std::string, RefPtr<GameObjectDef>> definitions_;
    std::unordered_map<std::string, RefPtr<Dictionary>> files_;  // by type; null: none or unreadable
    std::vector<std::string> loading_;  // the chain being loaded, outermost first
};

}  // namespace zl
