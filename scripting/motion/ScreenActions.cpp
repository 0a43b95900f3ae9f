/*
 * Compares an object's visual with the camera's view and moves the object when it crosses an edge.
 * Both actions take the view afresh at each run and must reconcile its units with the world's
 * scale: ScreenWrap divides sizes down to unscaled units, while ConstrainToScreen multiplies the
 * view's origin up to scaled ones.
 */
#include "scripting/motion/ScreenActions.h"

#include <cctype>
#include <cstdlib>

#include "gui/NodeGeometry.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/GameCamera.h"
#include "world/GameObject.h"
#include "world/Sprite.h"
#include "world/World.h"

namespace zl::actions {

// --- ScreenWrap -------------------------------------------------------------------------------

bool ScreenWrap::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    left_ = definition->boolForKey("left");
    right_ = definition->boolForKey("right");
    top_ = definition->boolForKey("top");
    bottom_ = definition->boolForKey("bottom");
    return true;
}

void ScreenWrap::update(float) {
    GameObject* object = getGameObject();
    Node* visual = object ? object->getVisualNode() : nullptr;
    if (!visual) return;
    const float s = object->getWorld() ? object->getWorld()->getScale() : 1.0f;
    // A zero scale would make the divisions below meaningless.
    if (s == 0) return;
    const Rect o = NodeGeometry::worldRect(*visual);
    Rect v = GameCamera::sharedInstance()->currentView();
    // Only the size is divided, as the origin is already unscaled. At scale 2, a view 480 wide
    // starting at 100 ends at 340.
    v.size = Size(v.size.width / s, v.size.height / s);
    const Size size(o.size.width / s, o.size.height / s);
    Vec2 p = object->getPosition();
    // The whole rectangle must be past the edge before it wraps. Half the size is then added
    // beyond the opposite edge, so a visual centred on its object starts just out of view and can
    // move in.
    if (left_ && (o.getMaxX()) / s < v.getMinX()) p.x = v.getMaxX() + size.width / 2;
    if (right_ && o.getMinX() / s > v.getMaxX()) p.x = v.getMinX() - size.width / 2;
    if (top_ && o.getMinY() / s > v.getMaxY()) p.y = v.getMinY() - size.height / 2;
    if (bottom_ && o.getMaxY() / s < v.getMinY()) p.y = v.getMaxY() + size.height / 2;
    if (p != object->getPosition()) object->setPosition(p);
}

// --- ConstrainToScreen ------------------------------------------------------------------------

bool ConstrainToScreen::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (!definition) return true;
    top_ = definition->valueForKey("TopOffset")->text();
    bottom_ = definition->valueForKey("BottomOffset")->text();
    left_ = definition->valueForKey("LeftOffset")->text();
    right_ = definition->valueForKey("RightOffset")->text();
    return true;
}

std::optional<float> ConstrainToScreen::offsetFromText(const std::string& text, float viewLength) {
    if (text.empty()) return std::nullopt;
    // For a view side of 480, "10%" gives 48, while "25" gives 25 whatever the side.
    if (text.back() == '%') return std::strtof(text.c_str(), nullptr) * 0.01f * viewLength;
    for (char c : text) {
        // The cast matters: isalpha is undefined for negative char values.
        if (std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return std::strtof(text.c_str(), nullptr);
}

void ConstrainToScreen::update(float) {
    GameObject* object = getGameObject();
    Sprite* visual = object ? dynamic_cast<Sprite*>(object->getVisualNode()) : nullptr;
    auto* parent = object ? dynamic_cast<GameObject*>(object->getParent()) : nullptr;
    if (!visual || !parent) return;
    const float s = object->getWorld() ? object->getWorld()->getScale() : 1.0f;
    // Each run starts from the parent's origin, not from the last held position, so the marker
    // returns to its parent once that is back in view.
    Vec2 p = parent->convertToWorldSpace(Vec2());
    // The anchor splits the size around the position: a share of a.y lies below it and 1 - a.y
    // above.
    const Vec2 a = visual->getAnchorPoint();
    const Size size = visual->getContentSize() * s;
    Rect v = GameCamera::sharedInstance()->currentView();
    v.origin = v.origin * s;
    if (auto offset = offsetFromText(top_, v.size.height)) {
        // With the view's top at 320, its height 320 and an offset of "10%", the limit is 288; a
        // marker 40 high anchored at 0.5 is held at 268 or lower.
        const float limit = v.getMaxY() - *offset;
        if (p.y + (1 - a.y) * size.height > limit) p.y = limit - (1 - a.y) * size.height;
    }
    // Bottom is applied after top, and right after left, so the later side wins when the marker
    // cannot satisfy both.
    if (auto offset = offsetFromText(bottom_, v.size.height)) {
        const float limit = v.getMinY() + *offset;
        if (p.y - a.y * size.height < limit) p.y = limit + a.y * size.height;
    }
    if (auto offset = offsetFromText(left_, v.size.width)) {
        const float limit = v.getMinX() + *offset;
        if (p.x - a.x * size.width < limit) p.x = limit + a.x * size.width;
    }
    if (auto offset = offsetFromText(right_, v.size.width)) {
        const float limit = v.getMaxX() - *offset;
        if (p.x + (1 - a.x) * size.width > limit) p.x = limit - (1 - a.x) * size.width;
    }
    object->setPosition(parent->convertToNodeSpace(p));
}

}  // namespace zl::actions
