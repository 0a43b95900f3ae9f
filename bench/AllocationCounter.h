// Counts every heap allocation of the benchmark program that includes it, so a benchmark can
// report allocations per frame beside its times. Include it in exactly one source file of a
// program: it replaces the global operator new and delete.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace zl::bench {

/// Allocations made so far by the program (every operator new, array forms included).
inline std::atomic<long> gAllocations{0};

}  // namespace zl::bench

// Every allocation of the program goes through here; malloc and free are the pair beneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    zl::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
