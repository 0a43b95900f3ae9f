// Sequence: runs its member actions one after the other. Keys: "actions" (Array of action
// definitions). Every run builds the members afresh (with the Sequence's definition) and
// hands one engine sequence of them to the object; the Sequence itself is done at once.
#pragma once

#include "platform/base/Array.h"
#include "platform/base/RefPtr.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Members in order: interval members take their time, instant ones none.
class Sequence : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(Sequence)

    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    RefPtr<Array> members_;
};

}  // namespace zl::actions
