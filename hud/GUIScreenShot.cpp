/*
 * Creates a render texture of the layout's size at init and, on entry, draws the scene second from
 * the top of the stack into it and adopts the resulting sprite as a child.
 */
#include "hud/GUIScreenShot.h"

#include "gui/QLBGUILayout.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace zl {

bool GUIScreenShot::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                              QLBGUILoadLayoutDelegate*) {
    if (!Node::init()) return false;
    const Size size = layout ? layout->sizeWithDescription(item, layout->getContentSize()) : Size();
    setContentSize(size);
    // Without a positive size texture_ stays null, and onEnter then adds no picture.
    if (size.width > 0 && size.height > 0) texture_ = RenderTexture::create(size.width, size.height);
    return true;
}

void GUIScreenShot::onEnter() {
    SceneManager& scenes = SceneManager::shared();
    // Keeps the time spent drawing the picture out of the next frame's time step.
    scenes.setNextDeltaTimeZero(true);
    const auto& stack = scenes.getScenesStack();
    // With two scenes this is index 0; a lone scene has nothing beneath it.
    Scene* beneath = stack.size() >= 2 ? stack[stack.size() - 2].get() : nullptr;
    if (texture_ && beneath && scenes.getRenderer()) {
        texture_->renderNode(*scenes.getRenderer(), beneath, Color4B{0, 0, 0, 255});
        if (SpriteNode* sprite = texture_->getSprite()) {
            // Holds the sprite while it has no parent, since removal could otherwise release its
            // last reference before addChild.
            RefPtr<SpriteNode> keep(sprite);
            sprite->setAnchorPoint(Vec2(0, 1));
            sprite->removeFromParentAndCleanup(false);
            addChild(sprite);
        }
    }
    // Comes last so that the sprite is already a child when the base class enters the children.
    Node::onEnter();
}

}  // namespace zl
