// Array: an ordered list of retained objects, as content files and scripts hand them around.
#pragma once

#include <string>
#include <vector>

#include "platform/base/RefPtr.h"

namespace zl {

class String;

/// A reference-counted list that retains its elements.
class Array : public Ref {
public:
    using Storage = std::vector<RefPtr<Ref>>;

    /// A new autoreleased empty Array.
    static Array* create();
    /// A new autoreleased Array holding Strings made from `texts`.
    static Array* createWithStrings(const std::vector<std::string>& texts);
    /// Reads a property-list file whose root is an array; null when missing or unreadable.
    /// `path` is resolved through the FileSystem.
    static Array* createWithContentsOfFile(const std::string& path);

    size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    /// The element at `index`, or null when out of range.
    Ref* objectAtIndex(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    /// The element at `index` when it is a String, else the shared empty String.
    const String* stringAtIndex(size_t index) const;
    template <class T>
    T* objectAtIndexAs(size_t index) const { return dynamic_cast<T*>(objectAtIndex(index)); }
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }

    void addObject(Ref* object) { if (object) items_.emplace_back(object); }
    void insertObject(Ref* object, size_t index);
    /// Removes the first element that is `object`; returns whether one was found.
    bool removeObject(const Ref* object);
    void removeObjectAtIndex(size_t index);
    void removeLastObject() { if (!items_.empty()) items_.pop_back(); }
    void removeAllObjects() { items_.clear(); }
    void exchangeObjectAtIndex(size_t a, size_t b);
    /// A new autoreleased, uniformly shuffled copy: each element in order is inserted at a
    /// position drawn from the strong random source. This array is unchanged.
    Array* shuffledCopy() const;

    bool containsObject(const Ref* object) const { return indexOfObject(object) != npos; }
    /// Index of the first element that is `object`, or npos.
    size_t indexOfObject(const Ref* object) const;
    /// True when some element is value-equal to `object` (texts compare by content).
    bool containsEqualObject(const Ref* object) const;

    Storage::const_iterator begin() const { return items_.begin(); }
    Storage::const_iterator end() const { return items_.end(); }

    /// A deep copy: nested containers and texts are copied, other objects shared.
    Ref* copy() const override;
    bool isEqual(const Ref* other) const override;

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    Storage items_;
};

}  // namespace zl
