/*
 * Holds the process's one RunHooks object, built on first use with no hook installed.
 */
#include "world/RunHooks.h"

namespace zl {

RunHooks& RunHooks::shared() {
    static RunHooks hooks;
    return hooks;
}

}  // namespace zl
