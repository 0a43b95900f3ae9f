// The heap allocator a test program runs on is the one the build chose.
#include <gtest/gtest.h>

#include "platform/heap/Allocator.h"

namespace zl {
namespace {

TEST(Allocator, ServesMallocWhereTheBuildLinksIt) {
#ifdef ZL_MIMALLOC
    // Fails when the linker dropped the library or another malloc is found first.
    EXPECT_EQ(allocatorName().rfind("mimalloc 2.", 0), 0u) << allocatorName();
#else
    EXPECT_EQ(allocatorName(), "system malloc");
#endif
}

}  // namespace
}  // namespace zl
