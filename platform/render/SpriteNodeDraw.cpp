// Drawing of SpriteNode: one quad per sprite, batched by the renderer.
#include "platform/render/SpriteNodeDraw.h"

#include <utility>

#include "platform/media/SpriteFrame.h"
#include "platform/media/Texture.h"
#include "platform/scene/SpriteNode.h"

namespace zl {

void makeTextureQuad(const Texture& texture, const Rect& rect, bool rotated, bool flipX, bool flipY,
                     Vec2 origin, Size size, Vertex out[4]) {
    const float scale = texture.getContentScale();
    const float w = float(texture.getPixelsWide()), h = float(texture.getPixelsHigh());
    // The rectangle the picture covers in the texture, in pixels.
    const float storedW = rotated ? rect.size.height : rect.size.width;
    const float storedH = rotated ? rect.size.width : rect.size.height;
    float left = rect.origin.x * scale / w, right = (rect.origin.x + storedW) * scale / w;
    float top = rect.origin.y * scale / h, bottom = (rect.origin.y + storedH) * scale / h;

    out[0].position = origin;
    out[1].position = {origin.x + size.width, origin.y};
    out[2].position = {origin.x, origin.y + size.height};
    out[3].position = {origin.x + size.width, origin.y + size.height};
    if (!rotated) {
        if (flipX) std::swap(left, right);
        if (flipY) std::swap(top, bottom);
        out[0].texCoord = {left, bottom};
        out[1].texCoord = {right, bottom};
        out[2].texCoord = {left, top};
        out[3].texCoord = {right, top};
    } else {
        // Turned a quarter clockwise: the picture's left edge runs along the stored top edge.
        if (flipX) std::swap(top, bottom);
        if (flipY) std::swap(left, right);
        out[0].texCoord = {left, top};
        out[1].texCoord = {left, bottom};
        out[2].texCoord = {right, top};
        out[3].texCoord = {right, bottom};
    }
    for (int i = 0; i < 4; ++i) out[i].color = Color4B{255, 255, 255, 255};
}

bool makeSpriteQuad(const SpriteNode& sprite, Vertex out[4]) {
    Texture* texture = sprite.getTexture();
    if (!texture) return false;
    // The frame rectangle holds the picture's upright size (as atlases give it); the sprite
    // knows where the trimmed picture sits in its content box, mirroring applied.
    const Rect& rect = sprite.getTextureRect();
    makeTextureQuad(*texture, rect, sprite.isTextureRectRotated(), sprite.isFlipX(), sprite.isFlipY(),
                    sprite.getOffsetPosition(), rect.size, out);
    const Color3B& c = sprite.getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, sprite.getDisplayedOpacity()};
    for (int i = 0; i < 4; ++i) out[i].color = color;
    return true;
}

void drawSpriteNode(const SpriteNode& sprite, Renderer& renderer, const AffineTransform& transform) {
    Vertex quad[4];
    if (!makeSpriteQuad(sprite, quad)) return;
    renderer.drawQuads(sprite.getTexture(), sprite.getBlendFunc(), transform, quad, 1);
}

void SpriteNode::draw(Renderer& renderer, const AffineTransform& transform) {
    drawSpriteNode(*this, renderer, transform);
}

}  // namespace zl
