// Dictionary: a map from text keys to retained objects that keeps the order in which keys
// were first inserted. Content relies on that order ("the dictionary's key order"): a
// property-list file reads back in the order its keys stand in the file.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/RefPtr.h"

namespace zl {

class Array;
class String;

/// A reference-counted, insertion-ordered map from text keys to objects.
class Dictionary : public Ref {
public:
    using Entry = std::pair<std::string, RefPtr<Ref>>;
    using Storage = std::vector<Entry>;

    /// A new autoreleased empty Dictionary.
    static Dictionary* create();
    /// Reads a property-list file whose root is a dictionary; null when missing or unreadable
    /// (one log line names the file and the problem). `path` is resolved through the FileSystem.
    static Dictionary* createWithContentsOfFile(const std::string& path);
    /// Writes this dictionary as an XML property list to `fullPath` (atomically, keeping
    /// the previous good copy). Returns false, with one log line, when it cannot.
    bool writeToFile(const std::string& fullPath) const;

    size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    /// The object under `key`, or null.
    Ref* objectForKey(std::string_view key) const;
    template <class T>
    T* objectForKeyAs(std::string_view key) const { return dynamic_cast<T*>(objectForKey(key)); }
    /// The String under `key`, or the empty text when absent; a container under the key also
    /// reads as empty, and the first time per key name says so in one log line.
    const String* valueForKey(std::string_view key) const;
    /// The Dictionary or Array under `key`, or null when absent or of another kind.
    Dictionary* dictionaryForKey(std::string_view key) const;
    Array* arrayForKey(std::string_view key) const;
    bool containsKey(std::string_view key) const { return positionOf(key) != npos; }

    /// Stores `object` (retained) under `key`. A key already present keeps its place in the
    /// order; a null object removes the key.
    void setObject(Ref* object, const std::string& key);
    /// Stores a new String holding `text`.
    void setString(const std::string& text, const std::string& key);
    void removeObjectForKey(std::string_view key);
    void removeAllObjects();

    /// The keys in order.
    std::vector<std::string> allKeys() const;
    Storage::const_iterator begin() const { return entries_.begin(); }
    Storage::const_iterator end() const { return entries_.end(); }

    /// A deep copy: nested containers and texts are copied, other objects shared.
    Ref* copy() const override;
    bool isEqual(const Ref* other) const override;

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kScannedEntries = 8;  // up to this many, look-ups read the entries in turn
    size_t positionOf(std::string_view key) const;

    Storage entries_;
    std::unordered_map<std::string, size_t> index_;  // key -> position in entries_
};

}  // namespace zl
