// GameObjectDef: the definition of one object type, read from "<type>.plist" through the
// content search. A definition may extend a parent type ("isa"); the chain is merged once,
// root first, into the composite dictionary that objects of the type read their keys from.
// Definitions are made and cached by GameobjectDefCache and live until the process ends.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;

/// One object type's definition and its merged "isa" chain.
class GameObjectDef : public Ref {
public:
    /// A new autoreleased definition initialised with initWithType.
    static GameObjectDef* gameObjectDefWithType(const std::string& type);
    /// Reads the type's file, loads its parent through the cache and builds the composite.
    /// Always true: a type without a file gives a definition without keys.
    bool initWithType(const std::string& type);

    /// The composite's value for `key`, else the parent's; null at the end of the chain.
    Ref* objectForKey(std::string_view key) const;
    /// Rebuilds the composite from the chain, root ancestor first, this definition last.
    void buildCompositeDef();
    /// Merges `source` into `target`: nested dictionaries merge key by key at every depth
    /// (target gets its own new dictionaries), every other value replaces the target's and is
    /// shared, not copied. `source` is never modified.
    static void addSourceDef(const Dictionary* source, Dictionary* target);

    const std::string& getType() const { return type_; }
    /// The "isa" definition, or null.
    GameObjectDef* getParent() const { return parent_.get(); }
    /// The file's root dictionary, or null when the file could not be read.
    Dictionary* getOwnDictionary() const { return own_.get(); }
    /// The merged chain, or null when there is no own dictionary.
    Dictionary* getCompositeDictionary() const { return composite_.get(); }
    /// True when `type` names this definition or one of its ancestors.
    bool isOfType(std::string_view type) const;

private:
    std::string type_;
    RefPtr<GameObjectDef> parent_;
    RefPtr<Dictionary> own_;
    RefPtr<Dictionary> composite_;
};

}  // namespace zl
