/*
 * Holds the process's one set of hooks, created empty on first use.
 */
#include "bridge/BridgeHooks.h"

namespace zl {

BridgeHooks& BridgeHooks::shared() {
    static BridgeHooks hooks;
    return hooks;
}

}  // namespace zl
