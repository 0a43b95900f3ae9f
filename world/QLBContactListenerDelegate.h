// QLBContactListenerDelegate: what an object is told about its contacts during a physics
// step. The world's contact listener calls these with the Box2D contact and the object on the
// other side (null when that body carries no object). They run inside the step: they may
// send events and write variables, never create or destroy bodies.
#pragma once

class b2Contact;

namespace zl {

class GameObject;

/// Receives the contacts of one object; every operation does nothing unless overridden.
class QLBContactListenerDelegate {
public:
    virtual ~QLBContactListenerDelegate() = default;
    virtual void beginContact(b2Contact* contact, GameObject* other) {}
    virtual void endContact(b2Contact* contact, GameObject* other) {}
    virtual void preSolveContact(b2Contact* contact, GameObject* other) {}
    virtual void postSolveContact(b2Contact* contact, GameObject* other) {}
};

}  // namespace zl
