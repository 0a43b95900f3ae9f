#include "platform/base/Dictionary.h"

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
    auto it = index_.find(std::string(key));
    return it == index_.end() ? npos : it->second;
}

Ref* Dictionary::objectForKey(std::string_view key) const {
    const size_t at = positionOf(key);
    return at == npos ? nullptr : entries_[at].second.get();
}

namespace {

// Says once per key that a container stands where a text was read: the reader falls back on
// the empty text (0, false), which would otherwise pass without a word. Once, because the same
// key is read again every time an object of the type is made.
void reportContainerForText(std::string_view key, const Ref* found) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!reported.insert(std::string(key)).second) return;
    log("Content value \"%.*s\" is %s where a text or number belongs; it reads as empty (0, false)",
        int(key.size()), key.data(), dynamic_cast<const Dictionary*>(found) ? "a dictionary" : "an array");
}

}  // namespace

const String* Dictionary::valueForKey(std::string_view key) const {
    Ref* found = objectForKey(key);
    if (auto* s = dynamic_cast<const String*>(found)) return s;
    if (dynamic_cast<const Dictionary*>(found) || dynamic_cast<const Array*>(found)) reportContainerForText(key, found);
    return String::empty();
}

Dictionary* Dictionary::dictionaryForKey(std::string_view key) const { return objectForKeyAs<Dictionary>(key); }
Array* Dictionary::arrayForKey(std::string_view key) const { return objectForKeyAs<Array>(key); }

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    if (const size_t at = positionOf(key); at != npos) {
        entries_[at].second = object;
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, RefPtr<Ref>(object));
}

void Dictionary::setString(const std::string& text, const std::string& key) {
    setObject(RefPtr<String>::adopt(new String(text)).get(), key);
}

void Dictionary::removeObjectForKey(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return;
    const size_t at = it->second;
    index_.erase(it);
    // Keep the removed value alive until the bookkeeping is consistent again: its
    // destructor may call back into code that reads this dictionary.
    RefPtr<Ref> removed = std::move(entries_[at].second);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
        if (i > at) --i;
}

void Dictionary::removeAllObjects() {
    Storage old;
    old.swap(entries_);
    index_.clear();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& e : entries_) keys.push_back(e.first);
    return keys;
}

Ref* Dictionary::copy() const {
    auto* out = new Dictionary();
    out->entries_.reserve(entries_.size());
    for (const auto& [key, value] : entries_) {
        Ref* copied = value->copy();
        out->index_.emplace(key, out->entries_.size());
        out->entries_.emplace_back(key, copied ? RefPtr<Ref>::adopt(copied) : value);
    }
    return out;
}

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
