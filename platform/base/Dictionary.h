// Dictionary: a map from text keys to retained objects that keeps the order in which keys
// were first inserted. Content relies on that order ("the dictionary's key order"): a
// property-list file reads back in the order its keys stand in the file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Prefetch.h"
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
    /// The same for a file the game was asked to use (a theme's layer, an object's definition):
    /// a missing file also says so, in one line naming `what` ("Theme layer") and the path, the
    /// first time it is asked for.
    static Dictionary* createWithContentsOfRequiredFile(const std::string& path, const char* what);
    /// Writes this dictionary as an XML property list to `fullPath` (atomically, keeping
    /// the previous good copy). Returns false, with one log line, when it cannot.
    bool writeToFile(const std::string& fullPath) const;

    size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    /// Makes room for `count` keys in all, so that filling it allocates nothing more.
    void reserve(size_t count);

    /// The object under `key`, or null.
    Ref* objectForKey(std::string_view key) const;
    /// The same, trying first the position in `hint` (where `key` stood last time, in this or
    /// another dictionary of the same keys), which is then set to where it stands: callers
    /// that read one name of thousands of alike dictionaries every frame read one entry.
    Ref* objectForKey(std::string_view key, size_t& hint) const;
    template <class T>
    T* objectForKeyAs(std::string_view key) const { return dynamic_cast<T*>(objectForKey(key)); }
    /// The String under `key`, or the empty text when absent; a container under the key also
    /// reads as empty, and says so in one warning (see sourceFile).
    const String* valueForKey(std::string_view key) const;
    /// The Dictionary or Array under `key`, or null when absent or of another kind; in a
    /// dictionary read from a file, another kind says so in one warning.
    Dictionary* dictionaryForKey(std::string_view key) const;
    Array* arrayForKey(std::string_view key) const;

    // Typed reads for content values. An absent key gives `fallback`; so does a value of the
    // wrong kind ("fast" or a dictionary where a number belongs), which says so in one warning.
    /// A number: a text strtod reads whole.
    double numberForKey(std::string_view key, double fallback = 0) const;
    float floatForKey(std::string_view key, float fallback = 0) const;
    /// A whole number (clamped to int's range).
    int intForKey(std::string_view key, int fallback = 0) const;
    /// A truth value: "1", "0", "true" or "false".
    bool boolForKey(std::string_view key, bool fallback = false) const;

    /// The file this dictionary was read from ("" for one made at run time). A wrong-kind
    /// warning names it and the key, once per file and key; one made at run time is named by
    /// its key alone, once per key. Once, because the same key of a definition is read again
    /// for every object made from it.
    const std::string& sourceFile() const;
    /// Marks this dictionary and every dictionary inside it (through arrays too) as read from
    /// `file`.
    void setSourceFile(const std::string& file);
    /// The same for every dictionary in `root` (an array read from `file`, say).
    static void setSourceFileOf(Ref* root, const std::string& file);
    /// Says in one warning (as the typed reads do) that the value under `key` is not
    /// `expected` ("a point \"{x,y}\""), for readers of their own formats; `consequence` says
    /// what the reader does instead ("it reads as {0,0}").
    void reportWrongValue(std::string_view key, const char* expected, const std::string& consequence) const {
        reportWrongKind(key, objectForKey(key), expected, consequence);
    }
    /// Forgets which file and key pairs were warned of, so each is said once more (a linter's
    /// run reports every problem of its pack, however often it runs in one process).
    static void forgetReportedWrongKinds();
    /// Takes `other`'s file (a dictionary merged from it).
    void shareSourceFile(const Dictionary& other) { source_ = other.source_; }
    bool containsKey(std::string_view key) const { return positionOf(key) != npos; }
    /// Ask for the memory a look-up will read, ahead of it (hints: they read nothing they
    /// name). First the entries (as far as a look-up scans them), later the values they hold.
    void prefetchEntries() const {
        prefetchBytes(entries_.data(), std::min(entries_.size(), kScannedEntries) * sizeof(Entry));
    }
    void prefetchValues() const {
        const size_t scanned = std::min(entries_.size(), kScannedEntries);
        for (size_t i = 0; i < scanned; ++i) __builtin_prefetch(entries_[i].second.get());
    }

    /// Stores `object` (retained) under `key`. A key already present keeps its place in the
    /// order; a null object removes the key.
    void setObject(Ref* object, const std::string& key);
    /// setObject with a position hint, as objectForKey takes one.
    void setObject(Ref* object, const std::string& key, size_t& hint);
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
    size_t positionOf(std::string_view key, size_t& hint) const;
    // Enters entries_[position] into slots_ (which has room).
    void indexEntry(size_t position);
    // Enters the last entry, growing the table when it would be more than half full.
    void indexLastEntry();
    void rebuildIndex();

    // Sets `source` on `value` when it is a dictionary, and on every dictionary inside it.
    static void markSource(Ref* value, const std::string* source);
    // One warning for a value of the wrong kind under `key`; `consequence` says what the read
    // does instead ("it reads as 0").
    void reportWrongKind(std::string_view key, const Ref* found, const char* expected, const std::string& consequence) const;

    Storage entries_;
    // Past kScannedEntries, keys are found through an open-addressing table of positions in
    // entries_ (position + 1; 0 is a free slot), a power of two in size and at most half full:
    // one block, where a map of texts would allocate and free a node per key.
    std::vector<uint32_t> slots_;
    const std::string* source_ = nullptr;            // interned file name; null: made at run time
};

}  // namespace zl
