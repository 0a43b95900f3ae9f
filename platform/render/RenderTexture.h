// RenderTexture: a texture that nodes are drawn into, shown by a sprite of its own.
//
// Between begin and end, whatever is visited with the renderer begin returns lands in the
// texture (points × the content scale, y up from its bottom edge), over the clear colour when
// one is given. The texture's sprite is the render texture's child, centred on its position,
// and can be drawn anywhere like any sprite.
//
// On renderers that draw into textures (the software one and the GPU ones) the pixels stay in
// an SDL target texture that stands in for the texture's upload. Where that is not possible,
// drawing goes through a software renderer onto the texture's own pixels, which every renderer
// then uploads again.
#pragma once

#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/media/Texture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/SpriteNode.h"

namespace zl {

/// A texture to draw nodes into.
class RenderTexture : public Node {
public:
    /// A transparent texture of `width` × `height` points at the texture store's content scale.
    static RenderTexture* create(float width, float height);
    ~RenderTexture() override;

    bool initWithSize(float width, float height);

    /// Starts drawing into the texture; returns the renderer to visit nodes with.
    Renderer& begin(Renderer& renderer);
    /// The same, first filling the texture with `clearColor`.
    Renderer& beginWithClear(Renderer& renderer, const Color4B& clearColor);
    /// Stops drawing into the texture.
    void end();
    /// Draws `node` (visited as if the texture were the screen) into the texture over
    /// `clearColor`: a node, or a whole scene.
    void renderNode(Renderer& renderer, Node* node, const Color4B& clearColor);

    Texture* getTexture() const { return texture_.get(); }
    /// The sprite that shows the texture.
    SpriteNode* getSprite() const { return sprite_.get(); }
    /// Copies the pixels into the texture's surface (a target keeps them apart until then).
    bool readBack(Renderer& renderer);
    /// Writes the pixels as a PNG; false with one log line.
    bool saveToFile(Renderer& renderer, const std::string& path);

private:
    bool ensureTarget(Renderer& renderer);

    RefPtr<Texture> texture_;
    RefPtr<SpriteNode> sprite_;
    float scale_ = 1;
    SDL_Renderer* targetOwner_ = nullptr;  // the renderer owning target_
    SDL_Texture* target_ = nullptr;        // owned by that renderer through the upload record
    std::unique_ptr<Renderer> fallback_;  // draws onto the texture's pixels
    Renderer* active_ = nullptr;          // the renderer between begin and end
};

}  // namespace zl
