/*
 * Holds one process-wide pointer, null until install sets it.
 */
#include "app/PlatformSide.h"

namespace zl {

namespace {
// Returns the pointer by reference so that install can assign through it.
PlatformSide*& installedSide() {
    static PlatformSide* side = nullptr;
    return side;
}
}  // namespace

void PlatformSide::install(PlatformSide* side) { installedSide() = side; }
PlatformSide* PlatformSide::installed() { return installedSide(); }

}  // namespace zl
