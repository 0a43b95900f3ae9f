/*
 * Builds the platform object from its definition and picks one collision value out of the nested
 * physics blocks.
 */
#include "world/ZL2GameObject.h"

#include "platform/base/Dictionary.h"
#include "world/GameObjectDef.h"

namespace zl {

GameObject* ZL2GameObject::gameObjectWithDefinition(Dictionary* entry) {
    return createAutoreleased<ZL2GameObject>([&](ZL2GameObject& o) { return o.initWithDefinition(entry); });
}

bool ZL2GameObject::initWithDefinition(Dictionary* entry) {
    if (!GameObject::initWithDefinition(entry)) return false;
    // Each level may be missing or of another type; the chain then ends in null and fromTop_ stays
    // null, while the object still initialises.
    const Dictionary* physics = dynamic_cast<const Dictionary*>(getDefinition()->objectForKey("physics"));
    const Dictionary* shape = physics ? physics->dictionaryForKey("shape") : nullptr;
    const Dictionary* collision = shape ? shape->dictionaryForKey("collision") : nullptr;
    if (collision) fromTop_ = collision->objectForKey("from-top");
    return true;
}

}  // namespace zl
