/*
 * Stores string-keyed values in insertion order in one vector, with a hash table of positions
 * beside it once there are too many entries for a short scan. Reads and writes find their entry
 * through positionOf; an append adds to the table, while a removal rebuilds it. The typed readers
 * build on objectForKey: they convert the stored text or fall back, and a value of the wrong kind
 * is warned of once per source file and key.
 */
#include "platform/base/Dictionary.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <set>
#include <string>

#include "platform/base/Array.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"

namespace zl {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

size_t Dictionary::positionOf(std::string_view key) const {
    // A few entries (an object's variables, a condition's operands) sit side by side in one
    // block: reading through them beats hashing the key and following the map's buckets.
    if (entries_.size() <= kScannedEntries) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return i;
        return npos;
    }
    // Masking stands in for a modulo and needs a table size that is a power of two.
    const size_t mask = slots_.size() - 1;
    // Linear probing with no bound of its own: it ends because the table is kept at most half
    // full, so a free slot is always reached.
    for (size_t slot = std::hash<std::string_view>{}(key) & mask;; slot = (slot + 1) & mask) {
        const uint32_t at = slots_[slot];
        // Slots hold the position plus one, which leaves 0 to mean free.
        if (at == 0) return npos;
        if (entries_[at - 1].first == key) return at - 1;
    }
}

// Does not look for an equal key, so the caller must pass an entry not yet in the table, and the
// table must have a free slot.
void Dictionary::indexEntry(size_t position) {
    const size_t mask = slots_.size() - 1;
    size_t slot = std::hash<std::string_view>{}(entries_[position].first) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = uint32_t(position + 1);
}

void Dictionary::indexLastEntry() {
    if (entries_.size() <= kScannedEntries) return;
    // True on first outgrowing the scan, when the table is still empty, and whenever it would be
    // over half full: 64 slots serve 32 entries, and the 33rd brings a rebuild with 128.
    if (entries_.size() * 2 > slots_.size()) {
        rebuildIndex();
    } else {
        indexEntry(entries_.size() - 1);
    }
}

namespace {

// The table size for `count` keys: a power of two at least twice the count.
size_t slotsFor(size_t count, size_t scanned) {
    // Doubling keeps a power of two only if the starting size is one, so kScannedEntries must be a
    // power of two as well. With 8 scanned, 20 keys start from 32 and end at 64.
    size_t size = 4 * scanned;
    while (size < count * 2) size *= 2;
    return size;
}

}  // namespace

void Dictionary::reserve(size_t count) {
    entries_.reserve(count);
    // The table is rebuilt as it grows, within this room.
    if (count > kScannedEntries) slots_.reserve(slotsFor(count, kScannedEntries));
}

void Dictionary::rebuildIndex() {
    // Emptied first so that the resize below fills each slot with 0; old positions would otherwise
    // survive in it. Small dictionaries are left with no table.
    slots_.clear();
    if (entries_.size() <= kScannedEntries) return;
    slots_.resize(slotsFor(entries_.size(), kScannedEntries), 0);
    for (size_t i = 0; i < entries_.size(); ++i) indexEntry(i);
}

size_t Dictionary::positionOf(std::string_view key, size_t& hint) const {
    // The hint is only a guess and is checked against the key, so a stale one costs a normal
    // lookup. It is updated on a hit and kept on a miss.
    if (hint < entries_.size() && entries_[hint].first == key) return hint;
    const size_t at = positionOf(key);
    if (at != npos) hint = at;
    return at;
}

Ref* Dictionary::objectForKey(std::string_view key) const {
    const size_t at = positionOf(key);
    return at == npos ? nullptr : entries_[at].second.get();
}

Ref* Dictionary::objectForKey(std::string_view key, size_t& hint) const {
    const size_t at = positionOf(key, hint);
    return at == npos ? nullptr : entries_[at].second.get();
}

namespace {

// The file names dictionaries point at: interned, so that every dictionary of a file holds
// one pointer, and never freed (dictionaries may outlive any owner of the names).
const std::string* internSourceFile(const std::string& file) {
    static std::mutex mutex;
    static auto* names = new std::set<std::string>();
    const std::lock_guard<std::mutex> lock(mutex);
    // Set nodes do not move, so this address stays valid as more names are added.
    return &*names->insert(file).first;
}

const std::string& noSourceFile() {
    static const std::string none;
    return none;
}

std::string describeValue(const Ref* value) {
    if (dynamic_cast<const Dictionary*>(value)) return "a dictionary";
    if (dynamic_cast<const Array*>(value)) return "an array";
    if (auto* text = dynamic_cast<const String*>(value)) {
        constexpr size_t kShown = 40;  // a long text (embedded data) is cut short in the line
        const std::string& t = text->text();
        return "\"" + (t.size() > kShown ? t.substr(0, kShown) + "..." : t) + "\"";
    }
    return "a value of another kind";
}

}  // namespace

namespace {

// The file and key pairs already warned of, for the life of the process (or until forgotten).
std::mutex& reportedMutex() {
    static std::mutex mutex;
    return mutex;
}
// Comparing file names by pointer works because they are interned. Dictionaries without a source
// share the null pointer, and so share one warning per key.
std::set<std::pair<const std::string*, std::string>>& reportedWrongKinds() {
    static std::set<std::pair<const std::string*, std::string>> reported;
    return reported;
}

}  // namespace

void Dictionary::forgetReportedWrongKinds() {
    const std::lock_guard<std::mutex> lock(reportedMutex());
    reportedWrongKinds().clear();
}

void Dictionary::reportWrongKind(std::string_view key, const Ref* found, const char* expected,
                                 const std::string& consequence) const {
    {
        // Held only for the check, so the line is formatted and logged outside the lock.
        const std::lock_guard<std::mutex> lock(reportedMutex());
        if (!reportedWrongKinds().emplace(source_, std::string(key)).second) return;
    }
    const std::string where = source_ ? *source_ + ": content value" : std::string("Content value");
    // The key is printed with an explicit length because a string_view need not end in a null
    // character.
    logLine(formatString("%s \"%.*s\" is %s where %s belongs; %s", where.c_str(), int(key.size()), key.data(),
                         describeValue(found).c_str(), expected, consequence.c_str()),
            LogLevel::Warning);
}

// A missing key gives the empty text silently, and so does an object that is neither text nor
// container; a dictionary or array in its place is also reported.
const String* Dictionary::valueForKey(std::string_view key) const {
    Ref* found = objectForKey(key);
    if (auto* s = dynamic_cast<const String*>(found)) return s;
    if (dynamic_cast<const Dictionary*>(found) || dynamic_cast<const Array*>(found))
        reportWrongKind(key, found, "a text or number", "it reads as empty (0, false)");
    return String::empty();
}

Dictionary* Dictionary::dictionaryForKey(std::string_view key) const {
    Ref* found = objectForKey(key);
    auto* dictionary = dynamic_cast<Dictionary*>(found);
    // A missing key is not reported, nor is a wrong kind in a dictionary without a source file;
    // either way the result is null.
    if (!dictionary && found && source_) reportWrongKind(key, found, "a dictionary", "it is left out");
    return dictionary;
}

Array* Dictionary::arrayForKey(std::string_view key) const {
    Ref* found = objectForKey(key);
    auto* array = dynamic_cast<Array*>(found);
    if (!array && found && source_) reportWrongKind(key, found, "an array", "it is left out");
    return array;
}

// A missing key returns the fallback silently; a value that does not read as a number returns it
// with a warning.
double Dictionary::numberForKey(std::string_view key, double fallback) const {
    const Ref* found = objectForKey(key);
    if (!found) return fallback;
    auto* text = dynamic_cast<const String*>(found);
    double value = 0;
    if (text && text->readsAsNumber(&value)) return value;
    reportWrongKind(key, found, "a number", "it reads as " + formatString("%g", fallback));
    return fallback;
}

float Dictionary::floatForKey(std::string_view key, float fallback) const {
    return static_cast<float>(numberForKey(key, fallback));
}

int Dictionary::intForKey(std::string_view key, int fallback) const {
    const Ref* found = objectForKey(key);
    if (!found) return fallback;
    auto* text = dynamic_cast<const String*>(found);
    long long value = 0;
    // Read as a wider integer and clamped before the cast, so with a 32-bit int the text
    // 3000000000 gives 2147483647.
    if (text && text->readsAsInteger(&value))
        return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    reportWrongKind(key, found, "a whole number", "it reads as " + std::to_string(fallback));
    return fallback;
}

bool Dictionary::boolForKey(std::string_view key, bool fallback) const {
    const Ref* found = objectForKey(key);
    if (!found) return fallback;
    auto* text = dynamic_cast<const String*>(found);
    bool value = false;
    if (text && text->readsAsBool(&value)) return value;
    reportWrongKind(key, found, "true or false", fallback ? "it reads as true" : "it reads as false");
    return fallback;
}

const std::string& Dictionary::sourceFile() const { return source_ ? *source_ : noSourceFile(); }

void Dictionary::setSourceFile(const std::string& file) { markSource(this, internSourceFile(file)); }

void Dictionary::setSourceFileOf(Ref* root, const std::string& file) { markSource(root, internSourceFile(file)); }

// Walks down through nested dictionaries and arrays, replacing any source set earlier; other
// values are passed over. The pointer is stored as it is, so it must be an interned one, and the
// containers must not form a cycle.
void Dictionary::markSource(Ref* value, const std::string* source) {
    if (auto* dictionary = dynamic_cast<Dictionary*>(value)) {
        dictionary->source_ = source;
        for (const Entry& entry : dictionary->entries_) markSource(entry.second.get(), source);
    } else if (auto* array = dynamic_cast<Array*>(value)) {
        for (const RefPtr<Ref>& item : *array) markSource(item.get(), source);
    }
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    // Storing null means removing the key, which keeps null values out of the entries.
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    if (const size_t at = positionOf(key); at != npos) {
        // Replacing in place leaves the position unchanged, so the table needs no update.
        entries_[at].second = object;
        return;
    }
    entries_.emplace_back(key, RefPtr<Ref>(object));
    indexLastEntry();
}

void Dictionary::setObject(Ref* object, const std::string& key, size_t& hint) {
    if (object) {
        if (const size_t at = positionOf(key, hint); at != npos) {
            entries_[at].second = object;
            return;
        }
    }
    // Handles null and new keys; the hint is not moved to a newly added entry.
    setObject(object, key);
}

void Dictionary::setString(const std::string& text, const std::string& key) {
    // The temporary pointer owns the new String's first reference and drops it after the call,
    // leaving the dictionary's own.
    setObject(RefPtr<String>::adopt(new String(text)).get(), key);
}

void Dictionary::removeObjectForKey(std::string_view key) {
    const size_t at = positionOf(key);
    if (at == npos) return;
    // Keep the removed value alive until the bookkeeping is consistent again: its
    // destructor may call back into code that reads this dictionary.
    RefPtr<Ref> removed = std::move(entries_[at].second);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // The erase moved each later entry down by one, so their stored positions no longer match.
    rebuildIndex();
}

void Dictionary::removeAllObjects() {
    // The entries are swapped out first and released on return, so a destructor that reads this
    // dictionary finds it already empty.
    Storage old;
    old.swap(entries_);
    slots_.clear();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) keys.push_back(e.first);
    return keys;
}

// Nested values are copied where their copy() gives an object and shared where it gives null. The
// caller owns the result, which keeps the source file.
Ref* Dictionary::copy() const {
    auto* out = new Dictionary();
    out->source_ = source_;
    out->entries_.reserve(entries_.size());
    for (const auto& [key, value] : entries_) {
        Ref* copied = value->copy();
        out->entries_.emplace_back(key, copied ? RefPtr<Ref>::adopt(copied) : value);
    }
    out->slots_ = slots_;  // the same keys in the same places
    return out;
}

// Order and source file do not count. Keys are unique, so equal sizes and a match for each key
// here leave no room for extra keys in the other.
bool Dictionary::isEqual(const Ref* other) const {
    auto* d = dynamic_cast<const Dictionary*>(other);
    if (!d || d->entries_.size() != entries_.size()) return false;
    for (const auto& [key, value] : entries_) {
        Ref* theirs = d->objectForKey(key);
        if (!theirs || !value->isEqual(theirs)) return false;
    }
    return true;
}

}  // namespace zl
