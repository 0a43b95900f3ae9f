/*
 * Finds an entry by comparing key addresses, so two equal but distinct objects are separate keys.
 */
#include "world/PointKeyDictionary.h"

namespace zl {

Ref* PointKeyDictionary::objectForPointerKey(const Ref* key) const {
    for (const Entry& e : entries_)
        if (e.first.get() == key) return e.second.get();
    return nullptr;
}

void PointKeyDictionary::setObject(Ref* value, Ref* key) {
    // A null key is ignored, while a null value is stored and then reads back like a missing key.
    if (!key) return;
    for (Entry& e : entries_) {
        if (e.first.get() == key) {
            e.second = value;
            return;
        }
    }
    entries_.emplace_back(RefPtr<Ref>(key), RefPtr<Ref>(value));
}

}  // namespace zl
