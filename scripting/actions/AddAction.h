// AddAction: binds one more action to an event of the acting object at run time. Keys:
// "event" (name), "new-action" (action definition). Each run adds another action, built with
// the object's own definition, which runs whenever that event is next sent.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Adds a handler.
class AddAction : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(AddAction)

    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string event_;
    RefPtr<Dictionary> newAction_;
};

}  // namespace zl::actions
