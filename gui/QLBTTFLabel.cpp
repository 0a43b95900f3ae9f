// QLBTTFLabel: reading the text layer, and rendering the halo.
//
// The halo is drawn on the CPU side: a software renderer over a fresh surface draws the inner
// label, tinted with the outline colour, 24 times around a circle of half the outline's width.
// The copies are blended with the alpha blend rather than added: adding on a transparent
// target keeps the target's alpha at zero here (straight-alpha textures), which would leave
// the halo invisible. The surface becomes a texture every renderer uploads on first use.
#include "gui/QLBTTFLabel.h"

#include <SDL.h>

#include <cmath>

#include "gui/LayoutJson.h"
#include "gui/NodeCopy.h"
#include "platform/base/Log.h"
#include "platform/media/TextureStore.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {

// The inner label drawn around the outline's circle into a new texture of `size` points.
Texture* renderHalo(TextLabel& inner, const Size& size, const QLBTTFFXOutline& outline) {
    const float scale = TextureStore::shared().getContentScale();
    const int w = std::max(1, int(std::lround(size.width * scale)));
    const int h = std::max(1, int(std::lround(size.height * scale)));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("Label halo of %d x %d pixels could not be made: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    {
        std::unique_ptr<Renderer> renderer = Renderer::createForSurface(surface);
        if (!renderer) {
            SDL_FreeSurface(surface);
            return nullptr;
        }
        renderer->setContentScale(scale);
        inner.setColor({outline.color.r, outline.color.g, outline.color.b});
        inner.setBlendFunc(blend::kAlpha);
        inner.setAnchorPoint({0.5f, 0.5f});
        const float radius = outline.width * 0.5f;
        for (int step = 0; step < QLBTTFLabel::kHaloSteps; ++step) {
            const float angle = degreesToRadians(15.0f * float(step));
            inner.setPosition({size.width / 2 + std::sin(angle) * radius, size.height / 2 + std::cos(angle) * radius});
            inner.visit(*renderer, AffineTransform::identity());
        }
        renderer->flush();
    }
    return Texture::createWithSurface(surface, "", scale);
}

bool hasOutlines(const QLBTTFFX* effects) { return effects && !effects->outlines.empty(); }

}  // namespace

QLBTTFLabel* QLBTTFLabel::create(const std::string& text, const std::string& fontFile, float fontSize,
                                 QLBTTFFX* effects) {
    return createAutoreleased<QLBTTFLabel>([&](QLBTTFLabel& label) {
        return label.createTTFlabelWithFX(text, Size(), TextAlignment::Center, VerticalTextAlignment::Top, fontFile,
                                          fontSize, effects);
    });
}

float QLBTTFLabel::fontSizeFor(float styleSize, float scaleY) {
    const float contentScale = SceneManager::shared().getContentScaleFactor();
    return std::round(styleSize * scaleY) / (contentScale > 0 ? contentScale : 1);
}

bool QLBTTFLabel::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                            QLBGUILoadLayoutDelegate* delegate) {
    const LayoutValue& properties = json::member(item, "properties");
    if (!json::has(properties, "textKey")) {
        initWithErrorQLBGUIDescription(item, layout, delegate);
        return true;
    }
    const LayoutValue& layer = json::member(properties, "textKey");
    const LayoutValue& transform = json::member(layer, "transform");
    const float scaleY = float(json::number(transform, "yy"));
    const LayoutValue& style = json::member(json::member(layer, "textStyleRange")[0], "textStyle");
    const float fontSize = fontSizeFor(float(json::number(style, "size")), scaleY);

    RefPtr<QLBTTFFX> effects;
    if (json::flag(properties, "layerFXVisible") && json::has(properties, "layerEffects")) {
        effects = QLBTTFFX::createWithLayerEffects(json::member(properties, "layerEffects"));
        effects->fontFile = kFontFile;
        effects->fontSize = fontSize;
        effects->leading = float(json::number(style, "leading"));
        effects->tracking = float(json::number(style, "tracking"));
    }

    std::string text = json::text(layer, "textKey");
    for (char& c : text)
        if (c == '\r') c = '\n';
    createTTFlabelWithFX(text, Size(), TextAlignment::Center, VerticalTextAlignment::Center, kFontFile, fontSize,
                         effects.get());
    return true;
}

bool QLBTTFLabel::createTTFlabelWithFX(const std::string& text, const Size& dimensions, TextAlignment alignment,
                                       VerticalTextAlignment verticalAlignment, const std::string& fontFile,
                                       float fontSize, QLBTTFFX* effects) {
    // As large as the text and centred, whatever was asked.
    const bool ok = initWithString(text, fontFile, fontSize, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
    // The inner label only draws halos: without outlines it would be let go at once.
    innerLabel_ = hasOutlines(effects) ? TextLabel::create(text, fontFile, fontSize, Size(), TextAlignment::Center) : nullptr;
    effects_ = effects;
    ApplyTTFFX(effects);
    return ok;
}

void QLBTTFLabel::ApplyTTFFX(QLBTTFFX* effects) {
    if (effectSprite_) {
        effectSprite_->removeFromParent();
        effectSprite_ = nullptr;
    }
    if (!innerLabel_) return;
    if (!effects || effects->outlines.empty()) {
        innerLabel_ = nullptr;
        return;
    }
    Size size = innerLabel_->getContentSize();
    for (const QLBTTFFXOutline& outline : effects->outlines) {
        size.width += outline.width;  // the outlines' growth adds up
        size.height += outline.width;
        Texture* texture = renderHalo(*innerLabel_, size, outline);
        if (!texture) continue;
        renderTexture_ = texture;
        SpriteNode* sprite = SpriteNode::createWithTexture(texture);
        if (!sprite) continue;
        sprite->setOpacity(outline.color.a);
        sprite->setVisible(isVisible());
        effectSprite_ = sprite;  // only the last outline's halo is kept
    }
    if (effectSprite_) {
        effectSprite_->setAnchorPoint(getAnchorPoint());
        effectSprite_->setPosition(getPosition());
    }
}

void QLBTTFLabel::setAnchorPoint(const Vec2& anchor) {
    TextLabel::setAnchorPoint(anchor);
    if (effectSprite_) effectSprite_->setAnchorPoint(anchor);
}

void QLBTTFLabel::setString(const std::string& text) {
    TextLabel::setString(text);
    innerLabel_ = nullptr;
    if (effectSprite_) effectSprite_->removeFromParent();
    if (hasOutlines(effects_.get()))
        innerLabel_ = TextLabel::create(getString(), getFontName(), getFontSize(), getDimensions(), getHorizontalAlignment());
    ApplyTTFFX(effects_.get());
    onEnter();
}

void QLBTTFLabel::setPosition(const Vec2& position) {
    TextLabel::setPosition(position);
    if (effectSprite_) effectSprite_->setPosition(position);
}

void QLBTTFLabel::setVisible(bool visible) {
    TextLabel::setVisible(visible);
    if (effectSprite_) effectSprite_->setVisible(visible);
}

void QLBTTFLabel::onEnter() {
    Node* parent = getParent();
    if (!effectSprite_ || effectSprite_->getParent() || !parent) return;
    effectSprite_->setPosition(getPosition());
    parent->addChild(effectSprite_.get(), 0);
    setZOrder(1);
}

Ref* QLBTTFLabel::copy() const {
    auto* label = new QLBTTFLabel();
    label->createTTFlabelWithFX(getString(), getDimensions(), getHorizontalAlignment(), getVerticalAlignment(),
                                getFontName(), getFontSize(), nullptr);
    copyPropertiesFromNode(*label, *this);
    return label;
}

}  // namespace zl
