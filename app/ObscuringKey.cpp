#include "app/ObscuringKey.h"

#include <cstdlib>

namespace zl {

std::string resolveObscuringKey(const char* environmentValue) {
    if (environmentValue && *environmentValue) return environmentValue;
    return kDefaultObscuringKey;
}

const std::string& obscuringKey() {
    // Read once: a key that changed while running would make this run's own saves unreadable.
    static const std::string key = resolveObscuringKey(std::getenv(kObscuringKeyVariable));
    return key;
}

}  // namespace zl
