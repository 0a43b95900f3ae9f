/*
 * Lets both picture classes share one description reader and one copying routine, so a sprite and
 * a rendered shape load and copy alike and differ only in their type.
 */
#include "gui/QLBSprite.h"

#include "gui/NodeCopy.h"

namespace zl {

bool QLBSprite::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                          QLBGUILoadLayoutDelegate* delegate) {
    return initSpriteWithQLBGUIDescription(*this, item, layout, delegate);
}

// Takes plain SpriteNode references because QLBRenderedShape does not derive from QLBSprite.
// `target` is initialised here, so pass a newly made sprite.
void QLBSprite::copySpriteLooks(SpriteNode& target, const SpriteNode& source) {
    target.init();
    // A source without a texture has no picture to pass on; the target then stays as init left it
    // and still gets the other properties.
    if (source.getTexture()) target.setDisplayFrame(source.getDisplayFrame());
    target.setFlipX(source.isFlipX());
    target.setFlipY(source.isFlipY());
    target.setBlendFunc(source.getBlendFunc());
    target.setColor(source.getColor());
    target.setOpacity(source.getOpacity());
    copyPropertiesFromNode(target, source);
}

Ref* QLBSprite::copy() const {
    auto* sprite = new QLBSprite();
    copySpriteLooks(*sprite, *this);
    return sprite;
}

bool QLBRenderedShape::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                 QLBGUILoadLayoutDelegate* delegate) {
    return initSpriteWithQLBGUIDescription(*this, item, layout, delegate);
}

Ref* QLBRenderedShape::copy() const {
    auto* sprite = new QLBRenderedShape();
    QLBSprite::copySpriteLooks(*sprite, *this);
    return sprite;
}

}  // namespace zl
