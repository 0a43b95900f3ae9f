// Allocator: which heap allocator the program runs on.
//
// Non-sanitized builds link a size-class allocator in place of the C library's malloc, for
// every allocation of the process (the libraries' included). Blocks of one size then sit side
// by side in pages of their own, in the order they were made, so a frame that walks thousands
// of game objects walks each kind of their parts in order instead of hopping between the
// scattered leftovers of their creation, and large worlds stay in the cache. Sanitized builds
// keep the C library's malloc, which the sanitizers replace. ZL_MIMALLOC is defined for the
// programs that link it.
#pragma once

#include <string>

namespace zl {

/// "mimalloc <major.minor.patch>" when it serves this program's malloc, else "system malloc".
std::string allocatorName();

}  // namespace zl
