// SendEvent: sends an event by name, without data. Keys: "event" (name), "to" (recipient
// word: "all" (default), "pattern", "self", "children", "target", "spawner", "parent", "isa",
// "objects"), "type" (the type the "objects" recipients are of).
//   all      every object of every active pattern, then the notification "Event:<name>"
//            with this action as its object (also when no pattern is active);
//   pattern  every object of the acting object's pattern;
//   isa      the acting object, to the handlers its definition's "isa" parent declared
//            (the definition this SendEvent was declared in), so a chain of them climbs up.
#pragma once

#include <string>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Sends one event.
class SendEvent : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(SendEvent)

    /// Recipient numbers of the "to" words.
    enum Recipient { All = 0, ToPattern, Self, Children, Target, Spawner, Parent, Isa, Objects };
    static Recipient recipientForWord(const std::string& word);

    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string event_;
    Recipient to_ = All;
    bool hasType_ = false;
    std::string type_;
};

}  // namespace zl::actions
