/*
 * Passes each Box2D contact callback to the game objects of the two bodies, A first and then B,
 * each with the other side as its argument. Begin and end also notify the world once per side,
 * straight after that side's object; the two solve callbacks go to the objects alone.
 */
#include "world/QLBContactListener.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "world/GameObject.h"
#include "world/World.h"

namespace zl {

namespace {

GameObject* objectA(b2Contact* c) { return GameObject::fromBody(c->GetFixtureA()->GetBody()); }
GameObject* objectB(b2Contact* c) { return GameObject::fromBody(c->GetFixtureB()->GetBody()); }

}  // namespace

void QLBContactListener::BeginContact(b2Contact* contact) {
    GameObject* a = objectA(contact);
    GameObject* b = objectB(contact);
    if (a) a->beginContact(contact, b);
    // Not covered by the null test above: the world gets this call even when a or b is null, so it
    // has to cope with either.
    world_->noteContactBeganFor(a, b);
    if (b) b->beginContact(contact, a);
    world_->noteContactBeganFor(b, a);
}

void QLBContactListener::EndContact(b2Contact* contact) {
    GameObject* a = objectA(contact);
    GameObject* b = objectB(contact);
    if (a) a->endContact(contact, b);
    world_->noteContactEndedFor(a, b);
    if (b) b->endContact(contact, a);
    world_->noteContactEndedFor(b, a);
}

void QLBContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    GameObject* a = objectA(contact);
    GameObject* b = objectB(contact);
    if (a) a->preSolveContact(contact, b);
    if (b) b->preSolveContact(contact, a);
}

void QLBContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    GameObject* a = objectA(contact);
    GameObject* b = objectB(contact);
    if (a) a->postSolveContact(contact, b);
    if (b) b->postSolveContact(contact, a);
}

}  // namespace zl
