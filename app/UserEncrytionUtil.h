// UserEncrytionUtil: reading an obscured value from any KeyValueStore with any key, the way
// the settings store reads its own.
#pragma once

#include <string>

namespace zl {

class KeyValueStore;

/// Obscured reads from a given store.
class UserEncrytionUtil {
public:
    /// The value stored obscured under `name` in `store`, de-obscured with `key`; "" when the
    /// store is null or holds nothing under the name.
    static std::string getStringForKey(KeyValueStore* store, const std::string& name, const std::string& key);
};

}  // namespace zl
