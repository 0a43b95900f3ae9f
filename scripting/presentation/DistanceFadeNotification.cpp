/*
 * Turns a marker's distance from its parent object into sprite opacity, and runs one follow-up
 * action. The definition supplies the two distances and the action, and update reads the position
 * afresh on each run, so it has to run repeatedly for the fade to follow movement. Objects without
 * a Sprite visual, or whose parent is not a GameObject, are left alone.
 */
#include "scripting/presentation/DistanceFadeNotification.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameObject.h"
#include "world/Sprite.h"

namespace zl::actions {

bool DistanceFadeNotification::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    transparentDistance_ = definition->floatForKey("transparentDistance");
    opaqueDistance_ = definition->floatForKey("opaqueDistance");
    onOpaque_ = definition->dictionaryForKey("onOpaque");
    return true;
}

void DistanceFadeNotification::update(float) {
    GameObject* object = getGameObject();
    auto* sprite = object ? dynamic_cast<Sprite*>(object->getVisualNode()) : nullptr;
    if (!sprite || !dynamic_cast<GameObject*>(object->getParent())) return;
    const float d = object->getPosition().length();
    if (d > transparentDistance_) {
        sprite->setOpacity(0);
    } else if (d < opaqueDistance_) {
        sprite->setOpacity(255);
        // The flag is set before the action runs and is not cleared again, so leaving and
        // re-entering the opaque range does not repeat it.
        if (!notified_) {
            notified_ = true;
            object->runActionForDef(onOpaque_.get());
        }
    } else {
        const float span = transparentDistance_ - opaqueDistance_;
        // With distances 100 and 300, d = 150 gives a share of 0.25 and an opacity of 191. Equal
        // distances would divide by zero, so the share is then 0, fully opaque.
        const float share = span > 0 ? (d - opaqueDistance_) / span : 0;
        sprite->setOpacity(static_cast<uint8_t>(255 - share * 255));
    }
}

}  // namespace zl::actions
