// NineSliceSprite: a picture split into a 3 × 3 grid and stretched to any size — the corners
// keep their size, the edges stretch in one direction and the centre in both (frames of
// buttons, panels and bars).
//
// The grid is built in pixels of the picture: a grid of the target size times the content
// scale factor, drawn at scale 1 / content scale factor, shows the corners at one texel per
// screen pixel. adaptiveScale9 shrinks the scale further when the target is smaller than the
// two corners together, so that they meet in the middle instead of overlapping.
//
// Insets (the width of the left and right columns, the height of the top and bottom rows):
// half the picture for an atlas frame; a quarter of the texture's pixels, taken as points,
// for a picture file; or given explicitly.
#pragma once

#include <array>
#include <string>

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "platform/base/RefPtr.h"
#include "platform/media/SpriteFrame.h"
#include "platform/media/Texture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace zl {

/// A stretchable nine-slice picture.
class NineSliceSprite : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(NineSliceSprite)

    static constexpr int kVertexCount = 24;  // three rows of eight
    static constexpr int kIndexCount = 54;   // six triangles per row

    /// A sprite of the atlas frame `frameName`; null when there is no such frame.
    static NineSliceSprite* createWithFrameName(const std::string& frameName);
    /// A sprite of the picture file `file` (resolved through the FileSystem); null when it does
    /// not load.
    static NineSliceSprite* createWithFile(const std::string& file);
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame);

    /// Blend function, white, opaque, anchor (0.5, 0.5) and the index array.
    bool init() override;
    /// Insets: half the frame's untrimmed pixels, over the content scale factor.
    bool initWithSpriteFrame(SpriteFrame* frame);
    /// Explicit insets in points.
    bool initWithSpriteFrame(SpriteFrame* frame, float insetWidth, float insetHeight);
    bool initWithFrameName(const std::string& frameName);
    bool initWithFrameName(const std::string& frameName, float insetWidth, float insetHeight);
    /// Insets: a quarter of the texture's pixel width and height, as points.
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, float insetWidth, float insetHeight);
    bool initWithTexture(Texture* texture);

    /// The picture named by the item (an atlas frame, else the file at the delegate's path),
    /// fitted to the item's size with adaptiveScale9; an item whose picture does not load stays
    /// empty.
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;

    // --- Texture ----------------------------------------------------------------------------------
    Texture* getTexture() const { return texture_.get(); }
    /// Sets the texture; the blend function follows its alpha (straight alpha here).
    void setTexture(Texture* texture);
    /// The part of the texture shown, in points (× the content scale factor for pixels).
    void setTextureRect(const Rect& points);
    void setTextureRectInPixels(const Rect& pixels);
    const Rect& getTextureRect() const { return textureRect_; }
    const Rect& getTextureRectInPixels() const { return textureRectInPixels_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // --- Size ------------------------------------------------------------------------------------
    /// The inset in points, and in pixels (× the content scale factor).
    const Size& getInset() const { return inset_; }
    const Size& getInsetInPixels() const { return insetInPixels_; }
    void setInset(const Size& points);
    /// The grid is built at `size`, which becomes the content size.
    void scale9(const Size& size);
    /// Shows the sprite at `target` points on screen, corners at one texel per pixel unless
    /// the target is smaller than the corners: see the file comment.
    void adaptiveScale9(const Size& target);
    const Size& getTargetSize() const { return targetSize_; }
    /// The size the grid was last built for.
    const Size& getGridSize() const { return gridSize_; }

    /// The vertices (positions in node space, texture coordinates, colours) as drawn.
    const std::array<Vertex, kVertexCount>& getVertices() const { return vertices_; }
    static const std::array<uint16_t, kIndexCount>& indices();

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    /// A new sprite (count 1) with the same picture, insets and properties, at the same target.
    Ref* copy() const override;

private:
    void updateTextureCoordinates();
    void updateVertices();
    void updateColors();

    Size inset_;
    Size targetSize_;
    Size insetInPixels_;
    Size gridSize_;
    std::array<Vertex, kVertexCount> vertices_{};
    std::array<Vertex, 36> cellQuads_{};  // the nine cells as drawn, rebuilt in draw
    RefPtr<Texture> texture_;
    Rect textureRect_;
    Rect textureRectInPixels_;
    BlendFunc blendFunc_;
    float u_[4] = {}, v_[4] = {};  // column and row texture coordinates
};

}  // namespace zl
