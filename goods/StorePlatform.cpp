/*
 * Keeps one process-wide implementation pointer, null until install is called, and replaced by
 * each later call.
 */
#include "goods/StorePlatform.h"

namespace zl {

namespace {
StorePlatform*& installedPlatform() {
    static StorePlatform* platform = nullptr;
    return platform;
}
}  // namespace

void StorePlatform::install(StorePlatform* platform) { installedPlatform() = platform; }
StorePlatform* StorePlatform::installed() { return installedPlatform(); }

}  // namespace zl
