// Tick: the built-in "onTick" action of every object: it drops a target that has died.
#pragma once

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Keeps an object from targeting dead objects.
class Tick : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(Tick)

    void update(float t) override;
};

}  // namespace zl::actions
