/*
 * Runs the player's upkeep in one update: the base class first, then velocity and position go into
 * variables, then objects far below are killed. Bounces replace the vertical speed instead of
 * adding to it, so the fall before them does not matter. A platform bounce sets bounced_ and
 * blocks the next one until clearBounced is called. onEnter has to come before the first update,
 * since with a culling distance of 0 everything lower than the player would be killed.
 */
#include "scripting/player/ZL2Player.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>

#include "app/Globals.h"
#include "platform/base/String.h"
#include "platform/scene/SceneManager.h"
#include "world/NodeVariables.h"
#include "world/Pattern.h"
#include "world/PatternLayer.h"
#include "world/World.h"
#include "world/ZLWorld.h"

namespace zl {

GameObject* ZL2Player::gameObjectWithDefinition(Dictionary* entry) {
    auto* player = new ZL2Player();
    if (!player->initWithDefinition(entry)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool ZL2Player::initWithDefinition(Dictionary* entry) {
    if (!ZL2GameObject::initWithDefinition(entry)) return false;
    bounced_ = false;
    return true;
}

// Subtracting m · vy cancels the present vertical speed. With mass 2, vy -3 and impulse.y 10 the
// body receives 16, gains 8 m/s and leaves at 5, which is 10 / 2. The horizontal part adds to the
// present speed. The body must not be null; both callers test it.
void ZL2Player::applyCorrectedImpulse(const Vec2& impulse) {
    b2Body* body = getBody();
    const float vy = body->GetLinearVelocity().y;
    body->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y - body->GetMass() * vy), true);
}

void ZL2Player::bounceOffPlatformWithImpulse(const Vec2& impulse) {
    b2Body* body = getBody();
    if (!body || bounced_ || body->GetLinearVelocity().y > 0) return;
    applyCorrectedImpulse(impulse);
    bounced_ = true;
}

void ZL2Player::bounceOffCollectableWithImpulse(const Vec2& impulse) {
    b2Body* body = getBody();
    if (!body || body->GetMass() <= 0) return;
    // Mass 2 and impulse.y 10 give 5 m/s: a body rising at 4 is lifted to 5, while one rising at 6
    // is left alone so that it is not slowed down.
    if (body->GetLinearVelocity().y <= impulse.y / body->GetMass()) applyCorrectedImpulse(impulse);
}

void ZL2Player::onEnter() {
    ZL2GameObject::onEnter();
    cullingDistance_ = SceneManager::shared().getWinSize().height;
    Globals::sharedInstance()->storeVariableToGlobal(String::create(formatString("%f", cullingDistance_)), "cullingDistance");
    // The run's world keeps its players (and draws them above the other objects of their group).
    if (auto* run = dynamic_cast<ZLWorld*>(getWorld())) {
        run->addPlayer(this);
    } else if (Node* parent = getParent()) {
        parent->reorderChild(this, 1);
    }
}

void ZL2Player::update(float dt) {
    RefPtr<ZL2Player> keep(this);  // a dying player leaves its pattern inside the base update
    ZL2GameObject::update(dt);
    // Without a parent after the base update there is nothing left to report or cull.
    if (!getParent()) return;
    writeMotionVariables();
    if (!getWorld()) {
        unscheduleUpdate();
        return;
    }
    cullObjectsBelow();
}

void ZL2Player::writeMotionVariables() {
    const Vec2 v = getLinearVelocity();
    const Vec2 p = getPosition();
    NodeVariables::setVariableText(*this, formatString("%f", v.x), "linearVelocityX");
    NodeVariables::setVariableText(*this, formatString("%f", v.y), "linearVelocityY");
    NodeVariables::setVariableText(*this, formatString("%f", p.x), "positionX");
    NodeVariables::setVariableText(*this, formatString("%f", p.y), "positionY");
}

void ZL2Player::cullObjectsBelow() {
    // A player at 1000 with a distance of 480 kills objects below 520; one at exactly 520 stays.
    const float limit = getPosition().y - cullingDistance_;
    for (const RefPtr<Pattern>& pattern : getWorld()->getActivePatterns()) {
        PatternLayer* objects = pattern->groupNamed("objects");
        if (!objects) continue;
        for (const RefPtr<Node>& child : objects->getChildren()) {
            auto* object = dynamic_cast<GameObject*>(child.get());
            if (object && object != this && object->getPosition().y < limit) object->kill();
        }
    }
}

// Box2D enables a contact again whenever it updates it, so it has to be switched off each time.
// The begin and end callbacks still arrive for a disabled contact.
void ZL2Player::preSolveContact(b2Contact* contact, GameObject*) { contact->SetEnabled(false); }

}  // namespace zl
