/*
 * Implements the longer list operations over one vector of retaining pointers, so inserting an
 * element retains it and erasing it releases it. Insertion refuses null, which lets copying and
 * comparing use each element unchecked. An index out of range is clamped on insertion and ignored
 * by removal and exchange.
 */
#include "platform/base/Array.h"

#include <algorithm>
#include <utility>

#include "platform/base/String.h"
#include "platform/base/StrongRandom.h"

namespace zl {

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createWithStrings(const std::vector<std::string>& texts) {
    Array* a = create();
    for (const std::string& t : texts) a->items_.push_back(RefPtr<Ref>::adopt(new String(t)));
    return a;
}

const String* Array::stringAtIndex(size_t index) const {
    auto* s = dynamic_cast<const String*>(objectAtIndex(index));
    return s ? s : String::empty();
}

void Array::insertObject(Ref* object, size_t index) {
    if (!object) return;
    // An index past the end appends.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Ref>(object));
}

bool Array::removeObject(const Ref* object) {
    const size_t at = indexOfObject(object);
    if (at == npos) return false;
    removeObjectAtIndex(at);
    return true;
}

void Array::removeObjectAtIndex(size_t index) {
    if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

Array* Array::shuffledCopy() const {
    Array* result = Array::create();
    for (const RefPtr<Ref>& item : items_) {
        const uint32_t draw = StrongRandom::shared().next();
        // The modulus counts the place after the last element too: with two elements placed, a
        // draw of 7 gives 7 % 3 = 1, between them.
        result->insertObject(item.get(), draw % (result->count() + 1));
    }
    return result;
}

void Array::exchangeObjectAtIndex(size_t a, size_t b) {
    if (a < items_.size() && b < items_.size()) std::swap(items_[a], items_[b]);
}

// Compares identity, not content; containsEqualObject is the one that compares by value.
size_t Array::indexOfObject(const Ref* object) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == object) return i;
    return npos;
}

bool Array::containsEqualObject(const Ref* object) const {
    return std::any_of(items_.begin(), items_.end(), [&](const RefPtr<Ref>& item) { return item->isEqual(object); });
}

// The caller owns the returned reference, unlike the autoreleased result of create.
Ref* Array::copy() const {
    auto* out = new Array();
    out->items_.reserve(items_.size());
    for (const RefPtr<Ref>& item : items_) {
        Ref* copied = item->copy();
        // An element whose copy() gives null is shared with this array instead.
        out->items_.push_back(copied ? RefPtr<Ref>::adopt(copied) : item);
    }
    return out;
}

bool Array::isEqual(const Ref* other) const {
    auto* a = dynamic_cast<const Array*>(other);
    if (!a || a->items_.size() != items_.size()) return false;
    for (size_t i = 0; i < items_.size(); ++i)
        if (!items_[i]->isEqual(a->items_[i].get())) return false;
    return true;
}

}  // namespace zl
