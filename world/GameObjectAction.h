// The three bases of the behaviour actions. An action is a node action that content builds by
// class name from an action definition (a Dictionary whose "action" names the class), kept in
// an object's event table and run on the object each time the event it is bound to is sent.
//
// - GameObjectAction: what every behaviour action carries beside its engine action: the
//   object it runs on, the definition it was declared in, and the data of the last event
//   that came with data ("onContactsBegan").
// - GameObjectActionInstant: an instant node action; one run calls update(1) once, in the
//   action manager's next pass.
// - GameObjectActionInterval: an interval node action of "duration" seconds.
//
// They live with the game objects (world/) because objects build and feed actions; the
// action classes themselves (scripting/) are created by name through ObjFromName.
#pragma once

#include <type_traits>

#include "gui/ObjFromName.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/NodeAction.h"
#include "world/GameObjectDef.h"

namespace zl {

class GameObject;
class Node;

/// The scripting side of a behaviour action.
class GameObjectAction {
public:
    virtual ~GameObjectAction() = default;

    /// Reads the action's keys from `definition`; `def` is the definition it was declared in.
    /// This base does nothing and returns true.
    virtual bool initWithDef(Dictionary* definition, GameObjectDef* def) { return true; }
    /// Hook for actions that react to new event data (the event runner stores it itself).
    virtual void setEventData(Dictionary* data) {}
    /// The registered class name (traces and logs).
    virtual const char* actionClassName() const { return "GameObjectAction"; }

    /// The object the action runs on: set each time it starts; null once that object is gone.
    GameObject* getGameObject() const { return gameObject_.get(); }
    /// The definition the action was declared in (or the object's own, for actions made at
    /// run time); may be null for an interval action without "duration".
    GameObjectDef* getDefinition() const { return definition_; }
    /// The data of the latest event that carried some, or null.
    Dictionary* getEventData() const { return eventData_.get(); }
    /// Replaces the event data (retained; the previous one released).
    void storeEventData(Dictionary* data);

protected:
    /// Remembers `target` as the acting object (when it is a GameObject) and writes the
    /// "action" trace record. Called by the bases' startWithTarget.
    void bindGameObject(Node* target);

private:
    WeakRef<GameObject> gameObject_;  // first: every step reads it, within one cache line

protected:
    GameObjectDef* definition_ = nullptr;  // definitions live for the process

private:
    RefPtr<Dictionary> eventData_;
};

/// Base of the instant behaviour actions.
class GameObjectActionInstant : public ActionInstant, public GameObjectAction {
public:
    /// Keeps (retains) `def`; returns true.
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void startWithTarget(Node* target) override;

private:
    RefPtr<GameObjectDef> retainedDefinition_;
};

/// Whether action class T starts and stops as GameObjectActionInstant does, which binds the
/// action to its object (writing the "action" trace record) and unbinds it, and nothing else.
template <class T>
constexpr bool actionBindsOnly() {
    if constexpr (std::is_base_of_v<GameObjectActionInstant, T>) {
        return std::is_same_v<decltype(&T::startWithTarget), void (GameObjectActionInstant::*)(Node*)> &&
               std::is_same_v<decltype(&T::stop), void (NodeAction::*)()>;
    } else {
        return false;
    }
}

/// Base of the interval behaviour actions.
class GameObjectActionInterval : public ActionInterval, public GameObjectAction {
public:
    /// Reads "duration" (seconds): when present it becomes the engine duration and `def` is
    /// kept; when absent the duration stays 0 (one step with t = 0). Returns true.
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void startWithTarget(Node* target) override;
};

}  // namespace zl

/// Declares, inside a behaviour action class body, its creator, its registration under its
/// class name, its class name for traces and whether its start and stop only bind it.
#define ZL_ACTION_CLASS(ClassName)                                      \
    ZL_REGISTRABLE_CLASS(ClassName)                                     \
    const char* actionClassName() const override { return #ClassName; } \
    bool bindsOnly() const override { return ::zl::actionBindsOnly<ClassName>(); }
