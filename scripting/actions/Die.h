// Die: kills the acting object; it announces "onDie" at its next update and is removed at
// the one after.
#pragma once

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Ends the acting object's life.
class Die : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(Die)

    void update(float t) override;
};

}  // namespace zl::actions
