// The event table of a GameObject, shared by its source files (not part of its interface).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/RefPtr.h"
#include "world/GameObject.h"

namespace zl {

// One bound action, with its two faces looked up once when it is added, and its tag, so that
// sending the event need not read the action itself.
struct GameObject::BoundAction {
    RefPtr<Ref> object;
    NodeAction* nodeAction = nullptr;        // null for a factory object that is not an action
    GameObjectAction* scriptAction = nullptr;
    int tag = 0;                             // nodeAction's, given when it was bound
};

// The actions bound to one event name.
struct GameObject::EventActions {
    std::string event;
    std::vector<BoundAction> actions;
};

// The events one definition of the chain declared. The lists are held by pointer so that they
// stay put while the table grows during a sending.
struct GameObject::TypeEvents {
    std::string type;
    std::vector<std::unique_ptr<EventActions>> events;
};

}  // namespace zl
