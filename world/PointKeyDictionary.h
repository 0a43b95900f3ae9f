// PointKeyDictionary: a map from an object, compared by identity, to a value; keys and values
// are retained and entries keep their insertion order. The world keeps its per-step contact
// records in one (object -> Array of records).
#pragma once

#include <utility>
#include <vector>

#include "platform/base/RefPtr.h"

namespace zl {

/// Identity-keyed, insertion-ordered map of retained objects.
class PointKeyDictionary {
public:
    using Entry = std::pair<RefPtr<Ref>, RefPtr<Ref>>;

    /// The value of `key`, or null.
    Ref* objectForPointerKey(const Ref* key) const;
    /// Replaces the value of an existing key or appends a new entry.
    void setObject(Ref* value, Ref* key);
    /// Releases every key and value.
    void clear() { entries_.clear(); }
    size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;  // a handful per step: a linear search is cheapest
};

}  // namespace zl
