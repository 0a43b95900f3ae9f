// ZL2GameObject: a platform. Beside the plain object it keeps the "from-top" value of its
// collider's "collision" block, which the player reads to let itself through from below.
#pragma once

#include "platform/base/RefPtr.h"
#include "world/GameObject.h"

namespace zl {

/// A platform object.
class ZL2GameObject : public GameObject {
public:
    /// A new autoreleased platform for `entry`, or null.
    static GameObject* gameObjectWithDefinition(Dictionary* entry);
    bool initWithDefinition(Dictionary* entry) override;
    /// physics → shape → collision → "from-top" of the definition, or null.
    Ref* getFromTop() const { return fromTop_.get(); }

private:
    RefPtr<Ref> fromTop_;
};

}  // namespace zl
