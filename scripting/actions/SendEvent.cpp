/*
 * Sends one named event to a recipient chosen in the definition. initWithDef turns the "to" word
 * into a Recipient through the word table, so update only has to switch on a number. Recipients
 * are looked up anew at each run, starting from the acting object, and a missing one means that
 * nothing is sent to it.
 */
#include "scripting/actions/SendEvent.h"

#include <string_view>
#include <utility>

#include "app/NotificationNames.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "world/GameObject.h"
#include "world/GameObjectDef.h"
#include "world/Pattern.h"
#include "world/World.h"

namespace zl::actions {

namespace {

constexpr std::pair<std::string_view, SendEvent::Recipient> kRecipientWords[] = {
    {"all", SendEvent::All},         {"pattern", SendEvent::ToPattern}, {"self", SendEvent::Self},
    {"children", SendEvent::Children}, {"target", SendEvent::Target},   {"spawner", SendEvent::Spawner},
    {"parent", SendEvent::Parent},   {"isa", SendEvent::Isa},           {"objects", SendEvent::Objects},
};

}  // namespace

SendEvent::Recipient SendEvent::recipientForWord(const std::string& word) {
    for (const auto& [name, recipient] : kRecipientWords) {
        if (name == word) return recipient;
    }
    // An unknown word gives the widest recipient, so a misspelt "to" reaches all active patterns.
    return All;
}

bool SendEvent::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    event_ = definition->valueForKey("event")->text();
    to_ = recipientForWord(definition->valueForKey("to")->text());
    // Remembered apart from the text, because an absent "type" and an empty one would otherwise
    // look alike; without the key the "objects" case sends nothing.
    hasType_ = definition->containsKey("type");
    type_ = definition->valueForKey("type")->text();
    return true;
}

void SendEvent::update(float t) {
    GameObject* object = getGameObject();
    if (!object) return;
    // A handler may drop the last other reference to the object, so this one keeps it alive until
    // the switch is done.
    RefPtr<Node> keep(object);
    switch (to_) {
        case All:
            if (World* world = object->getWorld()) world->sendEvent(event_);
            // Outside the world test on purpose of order: the world's objects get the event first,
            // and the notification follows even without a world.
            NotificationHub::shared().postNotification(std::string(notification::EventPrefix) + event_, this);
            break;
        case ToPattern:
            if (Pattern* pattern = object->getPattern()) pattern->sendEvent(event_);
            break;
        case Self: object->sendEvent(event_); break;
        case Children: object->sendEventToChildren(event_); break;
        case Target:
            if (GameObject* target = object->getTarget()) target->sendEvent(event_);
            break;
        case Spawner:
            if (GameObject* spawner = object->getSpawner()) spawner->sendEvent(event_);
            break;
        case Parent:
            // The scene parent can be a node that is not a GameObject; the cast then gives null
            // and nothing is sent.
            if (GameObject* parent = dynamic_cast<GameObject*>(object->getParent())) parent->sendEvent(event_);
            break;
        case Isa:
            // The definition is the one this action was declared in, not the object's own. If C
            // has the parent B and B the parent A, an action declared in B sends to A's handlers
            // even when the object is a C. Using the object's type here would send it to B again
            // and never climb.
            if (definition_ && definition_->getParent())
                object->sendEvent(event_, false, nullptr, definition_->getParent()->getType());
            break;
        case Objects:
            if (!hasType_) break;
            if (World* world = object->getWorld()) {
                // Held in a RefPtr so that the array outlives whatever the handlers do during the
                // loop.
                RefPtr<Array> objects = world->gameObjectsOfType(type_);
                for (const RefPtr<Ref>& item : *objects) static_cast<GameObject*>(item.get())->sendEvent(event_);
            }
            break;
    }
}

}  // namespace zl::actions
