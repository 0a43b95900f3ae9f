// Prefetch: asking for memory ahead of its use, so that a pass over thousands of objects spread
// over the heap waits on memory about as long as one over a few. A hint: it reads nothing, never
// faults, and a stale address costs only a wasted request.
#pragma once

#include <cstddef>

namespace zl {

inline constexpr size_t kCacheLineBytes = 64;

/// Asks for the `bytes` bytes at `begin`: one request each 64 bytes from `begin` on. The last
/// line of an unaligned block is left out on purpose: measured, asking for every line of every
/// block made the frame's passes slower.
inline void prefetchBytes(const void* begin, size_t bytes) {
    const char* at = static_cast<const char*>(begin);
    for (size_t offset = 0; offset < bytes; offset += kCacheLineBytes) __builtin_prefetch(at + offset);
}

}  // namespace zl
