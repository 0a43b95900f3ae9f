// Wait: does nothing for "duration" seconds (a pause inside a Sequence).
#pragma once

#include "world/GameObjectAction.h"

namespace zl::actions {

/// A pause.
class Wait : public GameObjectActionInterval {
public:
    ZL_ACTION_CLASS(Wait)
};

}  // namespace zl::actions
