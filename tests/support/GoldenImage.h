// Golden images: a drawn picture compared with a PNG kept under tests/fixtures, within a small
// tolerance per channel. Setting ZL_REGENERATE_GOLDEN=1 writes the pictures instead (the tests
// are then skipped); look at every rewritten picture before keeping it.
#pragma once

#include <string>

struct SDL_Surface;

namespace zl::test {

/// Checks `actual` (ARGB8888) against the PNG at `goldenPath`: a pixel counts as wrong when a
/// channel differs by more than 8 steps. A differing picture is saved as
/// "<temp>/zl-actual-<name>.png" and named in the failure. The caller keeps `actual`.
void expectGoldenImage(SDL_Surface* actual, const std::string& goldenPath, const std::string& name);

}  // namespace zl::test
