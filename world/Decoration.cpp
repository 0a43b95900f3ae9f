/*
 * Turns stored settings into one placed picture, in two stages. The factories only record names,
 * mode and flags; loadSprite later makes the sprite, scales it to the window and has
 * updatePosition choose its x. The sprite pointer marks the loaded state: loadSprite returns when
 * it is set, updatePosition returns when it is empty, and unloadSprite clears it so that loading
 * can happen again. The height is not chosen here, so whatever y the sprite has been given
 * survives each new placement.
 */
#include "world/Decoration.h"

#include "platform/base/Random48.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"
#include "world/Theme.h"

namespace zl {

namespace {

// Additive drawing: (source alpha, one).
constexpr BlendFunc kAdditive{0x0302, 1};

}  // namespace

Decoration* Decoration::decorationWithFrameName(const std::string& picture, const std::string& atlas, DecoLayer1* layer,
                                                bool scaleToFill, int mode, bool additive, bool randomFlip,
                                                const std::string& sku) {
    return createAutoreleased<Decoration>([&](Decoration& d) {
        return d.initWithFrameName(picture, atlas, layer, scaleToFill, mode, additive, randomFlip, sku);
    });
}

bool Decoration::initWithFrameName(const std::string& picture, const std::string& atlas, DecoLayer1* layer,
                                   bool scaleToFill, int mode, bool additive, bool randomFlip, const std::string& sku) {
    picture_ = picture;
    atlas_ = atlas;
    layer_ = layer;
    scaleToFill_ = scaleToFill;
    mode_ = mode;
    additive_ = additive;
    randomFlip_ = randomFlip;
    sku_ = sku;
    return true;
}

Decoration* Decoration::decorationWithDecoration(const Decoration* other) {
    return decorationWithFrameName(other->picture_, other->atlas_, other->layer_, other->scaleToFill_, other->mode_,
                                   other->additive_, other->randomFlip_, other->sku_);
}

Decoration::~Decoration() = default;

void Decoration::loadSprite() {
    if (sprite_) return;
    const std::string path = FileSystem::shared().fullPathForFilename(Theme::payloadPath(sku_, picture_));
    Texture* texture = TextureStore::shared().addImage(path);
    // A picture that cannot be loaded still gets a blank sprite, so the decoration exists and can
    // be positioned like the others.
    SpriteNode* sprite = texture ? SpriteNode::createWithTexture(texture) : SpriteNode::create();
    if (!sprite) return;
    sprite_ = sprite;
    if (additive_) sprite->setBlendFunc(kAdditive);
    const float window = SceneManager::shared().getWinSize().width;
    const float width = sprite->getContentSize().width;
    // In a window 640 wide, a picture 512 wide gets scale 640 / 512 = 1.25 when it fills, and 640
    // / 320 = 2 otherwise. The width test keeps a sprite of zero width from being divided by.
    sprite->setScale(scaleToFill_ && width > 0 ? window / width : window / 320.0f);
    updatePosition();
}

void Decoration::unloadSprite() {
    sprite_.reset();
    FrameAtlasStore::shared().removeSpriteFrameByName(picture_);
}

void Decoration::loadAtlas() {
    FrameAtlasStore& frames = FrameAtlasStore::shared();
    if (!frames.findSpriteFrame(picture_)) frames.addSpriteFramesWithFile(Theme::payloadPath(sku_, atlas_));
}

void Decoration::updatePosition() {
    if (!sprite_) return;
    const float window = SceneManager::shared().getWinSize().width;
    Random48& random = Random48::shared();
    const float y = sprite_->getPositionY();
    switch (mode_) {
        case kRandomX:
            if (randomFlip_) sprite_->setFlipX((random.lrand48() & 1) != 0);
            // A window 320 wide gives whole x values from 0 to 319. The lower limit of 1 keeps the
            // modulus from being zero.
            sprite_->setPosition(static_cast<float>(random.lrand48() % static_cast<long>(window > 1 ? window : 1)), y);
            sprite_->setAnchorPoint(Vec2(0, 0));
            break;
        case kCentre:
            sprite_->setPosition(window * 0.5f, y);
            sprite_->setAnchorPoint(Vec2(0, 0));
            break;
        default: {
            // Modes other than the two above land here. One random bit picks the edge, and the
            // anchor follows it, so the picture lies inside the window: at the right edge x is the
            // window width and the anchor is 1. The flip is not drawn separately; it mirrors the
            // picture on the left edge.
            const bool right = (random.lrand48() & 1) != 0;
            sprite_->setPosition(right ? window : 0, y);
            sprite_->setAnchorPoint(Vec2(right ? 1.0f : 0.0f, 0));
            if (randomFlip_) sprite_->setFlipX(!right);
            break;
        }
    }
}

}  // namespace zl
