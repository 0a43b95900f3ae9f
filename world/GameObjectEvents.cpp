// GameObject: the event table, sending events to the bound actions, and contacts as events.
//
// The table groups actions by the type name of the definition that declared them, then by
// event name, in the order they were added. Sending an event runs the list of one type (the
// object's own unless told otherwise) on the object; an action whose tag the action manager
// still runs on the object is not started again, so an "onTick" action runs once per frame
// however often "onTick" is sent. Each action gets the next tag of its object when it is
// added, so tags are unique per object and start at 1.
// Cost: "onTick" and "onTickLate" go to every object every frame, so the object keeps its own
// lists of those two and finds them without a search until its table changes.
#include "gui/ObjFromName.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/scene/ActionManager.h"
#include "world/GameObject.h"
#include "world/GameObjectAction.h"
#include "world/GameObjectDef.h"
#include "world/GameObjectEventTable.h"
#include "world/NodeVariables.h"

namespace zl {

// --- Sending -----------------------------------------------------------------------------------

void GameObject::sendEvent(std::string_view name) { sendEvent(name, false, nullptr, type_); }

void GameObject::sendEvent(std::string_view name, bool toChildren) { sendEvent(name, toChildren, nullptr, type_); }

void GameObject::sendEvent(std::string_view name, Dictionary* data) { sendEvent(name, false, data, type_); }

void GameObject::sendEvent(std::string_view name, bool toChildren, Dictionary* data) {
    sendEvent(name, toChildren, data, type_);
}

void GameObject::sendEvent(std::string_view name, bool toChildren, Dictionary* data, std::string_view typeName) {
    RefPtr<Node> keep(this);  // a handler may remove this object from its parent
    if (toChildren) {
        for (size_t i = 0; i < getChildrenCount(); ++i) {
            RefPtr<Node> child = getChildren()[i];
            if (GameObject* object = dynamic_cast<GameObject*>(child.get())) object->sendEvent(name, true, data);
        }
    }
    Trace& trace = Trace::shared();
    if (trace.isOpen()) {
        std::vector<TraceField> fields{{"object", traceId_}, {"type", type_}, {"event", std::string(name)}};
        if (typeName != type_) fields.emplace_back("isa", std::string(typeName));
        trace.record("event", fields);
    }
    // The own type comes as a view of type_ itself: the same address spares the comparison.
    const bool own = (typeName.data() == type_.data() && typeName.size() == type_.size()) || typeName == type_;
    EventActions* list = own ? findOwnEventActions(name) : findEventActions(typeName, name);
    if (!list) return;
    ++sendingDepth_;
    runBoundActions(*list, data);
    --sendingDepth_;
}

void GameObject::runBoundActions(EventActions& list, Dictionary* data) {
    ActionManager& manager = ActionManager::shared();
    // By index, re-reading the size: the list may grow (or be emptied) while it runs. Nothing
    // of an entry is used once its action is run, so none is held: the action manager holds
    // an action while it starts. An action that rests in the manager since its last run is
    // woken there without being read.
    for (size_t i = 0; i < list.actions.size(); ++i) {
        const BoundAction& bound = list.actions[i];
        NodeAction* action = bound.nodeAction;
        const int tag = bound.tag;
        if (data && bound.scriptAction) bound.scriptAction->storeEventData(data);
        if (action) manager.addActionUnlessTagRuns(action, tag, this, !isRunning());
    }
}

void GameObject::sendEventToChildren(std::string_view name) {
    for (size_t i = 0; i < getChildrenCount(); ++i) {
        RefPtr<Node> child = getChildren()[i];
        if (GameObject* object = dynamic_cast<GameObject*>(child.get())) object->sendEvent(name);
    }
}

GameObject::EventActions* GameObject::findEventActions(std::string_view typeName, std::string_view eventName) const {
    for (const TypeEvents& types : eventTable_) {
        if (types.type != typeName) continue;
        for (const std::unique_ptr<EventActions>& list : types.events) {
            if (list->event == eventName) return list.get();
        }
        return nullptr;
    }
    return nullptr;
}

GameObject::EventActions* GameObject::findOwnEventActions(std::string_view eventName) {
    const bool tick = eventName == event::onTick;
    if (!tick && eventName != event::onTickLate) return findEventActions(type_, eventName);
    if (!frameListsKnown_) {
        tickList_ = findEventActions(type_, event::onTick);
        tickLateList_ = findEventActions(type_, event::onTickLate);
        frameListsKnown_ = true;
    }
    return tick ? tickList_ : tickLateList_;
}

bool GameObject::removeActionForEvent(std::string_view typeName, std::string_view eventName, const Ref* action) {
    EventActions* list = findEventActions(typeName, eventName);
    if (!list) return false;
    auto& actions = list->actions;
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if (it->object.get() != action) continue;
        if (it->nodeAction) ActionManager::shared().letGo(it->nodeAction);
        actions.erase(it);
        return true;
    }
    return false;
}

std::vector<Ref*> GameObject::actionsForEvent(std::string_view typeName, std::string_view eventName) const {
    std::vector<Ref*> actions;
    if (const EventActions* list = findEventActions(typeName, eventName)) {
        for (const BoundAction& bound : list->actions) actions.push_back(bound.object.get());
    }
    return actions;
}

// --- Building and binding ----------------------------------------------------------------------

Ref* GameObject::actionForDef(Dictionary* actionDef, GameObjectDef* def) {
    if (!actionDef) return nullptr;
    const String* name = actionDef->valueForKey("action");
    Ref* object = ObjFromName::Create(name->text());
    if (!object) {
        log("Object of type %s could not load action: %s", type_.c_str(), name->getCString());
        return nullptr;
    }
    // The result of initWithDef is not used: the action is returned in any case.
    if (GameObjectAction* action = dynamic_cast<GameObjectAction*>(object)) action->initWithDef(actionDef, def);
    return object;
}

void GameObject::runActionForDef(Dictionary* actionDef) {
    if (!actionDef) return;
    if (NodeAction* action = dynamic_cast<NodeAction*>(actionForDef(actionDef, definition_.get()))) runAction(action);
}

void GameObject::addAction(Dictionary* actionDef, std::string_view eventName) {
    addAction(actionDef, eventName, definition_.get());
}

void GameObject::addAction(Dictionary* actionDef, std::string_view eventName, GameObjectDef* def) {
    if (!def) def = definition_.get();
    forgetFrameEventLists();
    const std::string& typeName = def ? def->getType() : type_;
    TypeEvents* types = nullptr;
    for (TypeEvents& t : eventTable_) {
        if (t.type == typeName) types = &t;
    }
    if (!types) {
        eventTable_.push_back(TypeEvents{typeName, {}});
        types = &eventTable_.back();
    }
    EventActions* list = nullptr;
    for (const std::unique_ptr<EventActions>& l : types->events) {
        if (l->event == eventName) list = l.get();
    }
    if (!list) {
        types->events.push_back(std::make_unique<EventActions>(EventActions{std::string(eventName), {}}));
        list = types->events.back().get();
    }
    Ref* object = actionForDef(actionDef, def);
    if (!object) return;
    BoundAction bound{object, dynamic_cast<NodeAction*>(object), dynamic_cast<GameObjectAction*>(object)};
    ++actionCounter_;
    bound.tag = static_cast<int>(actionCounter_);
    if (bound.nodeAction) {
        bound.nodeAction->setTag(bound.tag);
        // Sent again and again: the action manager keeps it between runs.
        bound.nodeAction->setRunsRepeatedly(true);
    }
    list->actions.push_back(std::move(bound));
}

void GameObject::bindEvents() {
    // Every object keeps itself from targeting dead objects.
    static Dictionary* tick = [] {
        Dictionary* d = new Dictionary();  // kept for the process
        d->setString("Tick", "action");
        return d;
    }();
    addAction(tick, event::onTick, definition_.get());
    for (GameObjectDef* def = definition_.get(); def; def = def->getParent()) {
        const Dictionary* composite = def->getCompositeDictionary();
        const Dictionary* events = composite ? composite->dictionaryForKey("events") : nullptr;
        if (!events) continue;
        for (const auto& [eventName, value] : *events) {
            const Array* list = dynamic_cast<const Array*>(value.get());
            if (!list) continue;
            for (const RefPtr<Ref>& item : *list) {
                if (Dictionary* actionDef = dynamic_cast<Dictionary*>(item.get())) addAction(actionDef, eventName, def);
            }
        }
    }
}

void GameObject::removeAllActions() {
    ActionManager& manager = ActionManager::shared();
    for (TypeEvents& types : eventTable_) {
        for (const std::unique_ptr<EventActions>& list : types.events) {
            for (const BoundAction& bound : list->actions) {
                if (bound.nodeAction) manager.letGo(bound.nodeAction);
            }
            list->actions.clear();
        }
    }
    // A sending under way still walks its list: the lists themselves go once it is over.
    if (sendingDepth_ == 0) eventTable_.clear();
    forgetFrameEventLists();
}

// --- Contacts ----------------------------------------------------------------------------------

void GameObject::sendContactEvents(const char* plain, const char* withType, const char* withTarget,
                                   const char* withSpawner, const GameObject* other) {
    sendEvent(plain);
    if (!other) return;
    std::string name;
    for (const GameObjectDef* def = other->getDefinition(); def; def = def->getParent()) {
        name.assign(withType).append(def->getType());
        sendEvent(name);
    }
    if (other == getTarget()) sendEvent(withTarget);
    if (other == getSpawner()) sendEvent(withSpawner);
}

void GameObject::beginContact(b2Contact* contact, GameObject* other) {
    RefPtr<Node> keep(this);
    sendContactEvents(event::onBeginContact, event::onBeginContactWith, event::onBeginContactWithTarget,
                      event::onBeginContactWithSpawner, other);
    if (other) other->modifyHealth(-NodeVariables::intForKey(*this, "contact-damage"));
    modifyHealth(-NodeVariables::intForKey(*this, "contact-self-damage"));
}

void GameObject::endContact(b2Contact* contact, GameObject* other) {
    RefPtr<Node> keep(this);
    sendContactEvents(event::onEndContact, event::onEndContactWith, event::onEndContactWithTarget,
                      event::onEndContactWithSpawner, other);
}

}  // namespace zl
