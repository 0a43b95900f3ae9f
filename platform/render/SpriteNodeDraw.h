// How a SpriteNode turns into a quad: the geometry and texture coordinates of what it shows.
// Kept apart from the sprite's data so that other nodes that show texture rectangles (tiles,
// particles, render textures) build their quads the same way.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/render/Renderer.h"

namespace zl {

class SpriteNode;
class Texture;

/// The four corners (bottom-left, bottom-right, top-left, top-right) of a texture rectangle.
/// `rect` is in the texture's points with y from the top and the picture's upright size;
/// a rotated picture lies a quarter turn clockwise in the texture (covering height × width).
/// `origin` and `size` place the upright picture in node space. Colours are left white.
void makeTextureQuad(const Texture& texture, const Rect& rect, bool rotated, bool flipX, bool flipY,
                     Vec2 origin, Size size, Vertex out[4]);

/// The quad a sprite shows, in its own space, with its displayed colour and opacity.
/// False when the sprite shows nothing (no texture).
bool makeSpriteQuad(const SpriteNode& sprite, Vertex out[4]);

/// Draws `sprite` alone with `transform` (its space to the target).
void drawSpriteNode(const SpriteNode& sprite, Renderer& renderer, const AffineTransform& transform);

}  // namespace zl
