// PostNotification: posts a notification for the rest of the game. Keys: "notificationName",
// "userInfo" (any object, optional). The object posted is a new Dictionary
// { "notificationName": name, "userInfo": userInfo }.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// Posts one notification.
class PostNotification : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(PostNotification)

    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string name_;
    RefPtr<Ref> userInfo_;
};

}  // namespace zl::actions
