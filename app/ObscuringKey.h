// ObscuringKey: the key the settings store, the inventory file and the saved script variables
// are XOR-obscured with. It is configuration, read in this one place: the environment variable
// ZORBLIFT2_OBSCURING_KEY when it is set and not empty, else the key the game has always used.
// Obscuring only keeps values from being read at a glance; it is not protection. Changing the
// key makes values saved under the old one unreadable.
#pragma once

#include <string>

namespace zl {

/// The environment variable that overrides the obscuring key.
inline constexpr char kObscuringKeyVariable[] = "ZORBLIFT2_OBSCURING_KEY";
/// The default key (15 ASCII characters).
inline constexpr char kDefaultObscuringKey[] = "Qv7#mZp2Lx9!kRt";

/// The key from `environmentValue` (the variable's value, or null when unset): that value when
/// not empty, else the default.
std::string resolveObscuringKey(const char* environmentValue);
/// The process's obscuring key, read from the environment on first use and kept from then on.
const std::string& obscuringKey();

}  // namespace zl
