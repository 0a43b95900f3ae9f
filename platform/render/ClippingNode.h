// ClippingNode: shows its children only where its stencil node draws (or, inverted, only
// where it does not).
//
// SDL_Renderer has no stencil buffer, so the clip is made from two off-screen pictures of the
// whole target: the children drawn over transparency, and the stencil drawn the same way.
// Both are read back and combined on the CPU: a pixel of the children stays where the
// stencil's alpha passes the threshold (above it; with a threshold of 1 or more, wherever the
// stencil drew at all), inverted or not, and the result is uploaded and blended over the
// target. Cost per visible clipping node and frame: two off-screen passes over the full
// target, two read-backs, one pass over every pixel and one upload (on a 640 × 960 target
// about 2.5 MB each way), so use clipping nodes sparingly. Without render targets the
// children are drawn unclipped, with one log line.
#pragma once

#include <vector>

#include <SDL_render.h>

struct SDL_Surface;

#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace zl {

/// A node that clips its children to a stencil node.
class ClippingNode : public Node {
public:
    /// A clipping node without a stencil (children are drawn unclipped until one is set).
    static ClippingNode* create();
    /// A clipping node with `stencil` (retained; visited with this node's transform).
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(Node* stencil);
    /// Stencil alpha (0-1) a pixel must exceed to count; 1 (the default) counts every drawn pixel.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    /// Inverted: children show where the stencil does not draw.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    bool ensureTargets(Renderer& renderer);
    void releaseTargets();

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;

    // Off-screen pictures, kept between frames for one renderer and target size.
    SDL_Renderer* owner_ = nullptr;
    int pixelsWide_ = 0, pixelsHigh_ = 0;
    SDL_Texture* contentTarget_ = nullptr;
    SDL_Texture* stencilTarget_ = nullptr;
    SDL_Texture* result_ = nullptr;  // streaming
    SDL_Surface* contentPixels_ = nullptr;  // read-backs, kept with the targets
    SDL_Surface* maskPixels_ = nullptr;
};

}  // namespace zl
