/*
 * Looks a value up by its obscured name, so `key` must be the one both name and value were stored
 * with.
 */
#include "app/UserEncrytionUtil.h"

#include "app/EncrytionUtil.h"
#include "platform/io/KeyValueStore.h"

namespace zl {

std::string UserEncrytionUtil::getStringForKey(KeyValueStore* store, const std::string& name, const std::string& key) {
    if (!store) return {};
    const std::string stored = store->getStringForKey(EncrytionUtil::Encryt(name, key));
    if (stored.empty()) return {};
    return EncrytionUtil::Decrpt(stored, key);
}

}  // namespace zl
