/*
 * Reads a name and an optional payload at load time, then wraps both in a new Dictionary for each
 * run and posts it through the shared NotificationHub.
 */
#include "scripting/actions/PostNotification.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"

namespace zl::actions {

bool PostNotification::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    name_ = definition->valueForKey("notificationName")->text();
    userInfo_ = definition->objectForKey("userInfo");
    return true;
}

void PostNotification::update(float t) {
    Dictionary* info = Dictionary::create();
    info->setString(name_, "notificationName");
    // Without a payload the key is left out, so a receiver must allow for its absence.
    if (userInfo_) info->setObject(userInfo_.get(), "userInfo");
    NotificationHub::shared().postNotification(name_, info);
}

}  // namespace zl::actions
