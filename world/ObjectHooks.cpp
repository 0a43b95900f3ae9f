#include "world/ObjectHooks.h"

namespace zl {

ObjectHooks& ObjectHooks::shared() {
    static ObjectHooks hooks;
    return hooks;
}

}  // namespace zl
