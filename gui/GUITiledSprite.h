// GUITiledSprite: repeats a picture over a rectangle without stretching it. Tiles start at the
// lower-left corner; the last column and row are cut at the right and top edges (and their
// texture coordinates with them), so the picture is clipped rather than squeezed.
#pragma once

#include <vector>

#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "platform/base/RefPtr.h"
#include "platform/media/Texture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace zl {

class SpriteNode;

/// A picture repeated over a rectangle.
class GUITiledSprite : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(GUITiledSprite)

    /// Tiles beyond this many are left out (16-bit indices).
    static constexpr int kMaxTiles = 65536 / 4 - 1;

    /// Tiles `sprite`'s picture over `width` × `height` points; null when it shows nothing.
    static GUITiledSprite* createWithSprite(SpriteNode* sprite, float width, float height);

    /// The picture named by the item (atlas frame, else file), tiled over the item's size.
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;
    /// Tiles the picture `sprite` shows (its texture and texture rectangle) over w × h points.
    bool initWithSprite(SpriteNode* sprite, float width, float height);
    /// Tiles `rect` (points of `texture`, y from the top) over w × h points.
    bool initWithTexture(Texture* texture, const Rect& rect, float width, float height);

    int getTileCount() const { return tileCount_; }
    const Size& getTileSize() const { return tileSize_; }
    Texture* getTexture() const { return texture_.get(); }
    /// Four vertices per tile: bottom-left, bottom-right, top-left, top-right.
    const std::vector<Vertex>& getVertices() const { return vertices_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    /// A new tiled sprite (count 1) over the same picture and size, with the same properties.
    Ref* copy() const override;

private:
    int tileCount_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    RefPtr<Texture> texture_;
    Rect textureRect_;
    Size tileSize_;
};

}  // namespace zl
