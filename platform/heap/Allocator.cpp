#include "platform/heap/Allocator.h"

#include <cstdlib>

#ifdef ZL_MIMALLOC
#include <mimalloc.h>
#endif

namespace zl {

std::string allocatorName() {
#ifdef ZL_MIMALLOC
    // Linked is not enough: a library loaded ahead of it could still serve the C allocation calls.
    void* block = std::calloc(1, 16);
    const bool serves = mi_is_in_heap_region(block);
    std::free(block);
    if (serves) {
        const int version = mi_version();  // major * 100 + minor * 10 + patch
        return "mimalloc " + std::to_string(version / 100) + "." + std::to_string(version / 10 % 10) + "." +
               std::to_string(version % 10);
    }
#endif
    return "system malloc";
}

}  // namespace zl
