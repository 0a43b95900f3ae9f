/*
 * Places a particle effect relative to an object and restarts it, and also stops, restarts or
 * preloads effects. PlayParticle asks the shared cache for an emitter, falls back to building one
 * from the particle file, attaches it to the chosen parent, and resets it once it is fully placed.
 * Preloading goes to that same cache, so it should run before the first play.
 */
#include "scripting/presentation/ParticleActions.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/Particle.h"
#include "world/ParticleCache.h"
#include "world/Pattern.h"

namespace zl::actions {

bool PlayParticle::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    particle_ = definition->valueForKey("particle")->text();
    hasGroup_ = definition->containsKey("group");
    group_ = definition->valueForKey("group")->text();
    const std::string childTo = definition->valueForKey("child-to")->text();
    // Any text other than "self" or "parent", a misspelling included, means the pattern.
    childTo_ = childTo == "self" ? ChildTo::Self : childTo == "parent" ? ChildTo::Parent : ChildTo::Pattern;
    positionType_ = Particle::positionTypeNamed(definition->valueForKey("position-type")->text());
    if (const Dictionary* offset = definition->dictionaryForKey("offset"))
        offset_ = Vec2(offset->floatForKey("x"), offset->floatForKey("y"));
    return true;
}

void PlayParticle::update(float) {
    GameObject* object = getGameObject();
    if (!object) return;
    RefPtr<ParticleEmitter> emitter = ParticleCache::sharedInstance()->particleForFile(particle_);
    // Remembered because it later decides whether the emitter removes itself when finished.
    const bool pooled = emitter != nullptr;
    if (!emitter) emitter = GameObject::particleWithFile(particle_);
    if (!emitter) return;
    // A node can have just one parent, so the emitter is detached from any earlier one before
    // addChild. Passing false detaches it without the cleanup step.
    emitter->removeFromParentAndCleanup(false);

    switch (childTo_) {
        case ChildTo::Self:
            // The negative z puts the effect behind the object's own content.
            object->addChild(emitter.get(), -1);
            emitter->setPosition(Vec2());
            break;
        case ChildTo::Parent:
            // With no parent the effect is dropped without being started; the pattern case below
            // does the same.
            if (!object->getParent()) return;
            object->getParent()->addChild(emitter.get());
            // The offset is added after the switch: an object at (100, 50) with offset (0, 20)
            // puts the effect at (100, 70).
            emitter->setPosition(object->getPosition());
            break;
        case ChildTo::Pattern: {
            Pattern* pattern = object->getPattern();
            if (!pattern) return;
            // An explicit "group" wins, even an empty one; otherwise the object's own group is
            // used, or an empty name if it has none.
            const std::string group = hasGroup_ ? group_ : (object->group() ? *object->group() : std::string());
            pattern->addChild(emitter.get(), group);
            // In the object's own layer the effect goes one step above it. With an explicit group
            // the layer's order is left as it is.
            if (!hasGroup_ && emitter->getParent()) emitter->getParent()->reorderChild(emitter.get(), object->getZOrder() + 1);
            emitter->setPosition(object->getPatternPosition() + offset_);
            break;
        }
    }
    emitter->setPositionType(positionType_);
    // Emission is halted while the emitter is set up, and resetSystem at the end starts it anew
    // from its final position.
    emitter->stopSystem();
    if (!pooled) emitter->setAutoRemoveOnFinish(true);
    emitter->setPosition(emitter->getPosition() + offset_);
    // Dropping the old schedule first lets the new priority take effect on an emitter that was
    // already scheduled.
    emitter->unscheduleUpdate();
    emitter->scheduleUpdateWithPriority(1);  // after the objects' own updates
    emitter->resetSystem();
}

void StopParticle::update(float) {
    GameObject* object = getGameObject();
    // Does nothing when the visual node is not itself an emitter; effects started by PlayParticle
    // are separate nodes and are not reached from here.
    if (auto* emitter = object ? dynamic_cast<ParticleEmitter*>(object->getVisualNode()) : nullptr) emitter->stopSystem();
}

void ResetParticle::update(float) {
    GameObject* object = getGameObject();
    if (auto* emitter = object ? dynamic_cast<ParticleEmitter*>(object->getVisualNode()) : nullptr) emitter->resetSystem();
}

bool PreloadParticle::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    particle_ = definition->valueForKey("particle")->text();
    count_ = definition->intForKey("count");
    return true;
}

void PreloadParticle::update(float) { ParticleCache::sharedInstance()->preloadParticleForFile(particle_, count_); }

}  // namespace zl::actions
