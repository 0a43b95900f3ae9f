// DrawNode: filled shapes in node space (polygons, dots, segments, rectangles), kept as
// triangles and drawn in one batch. Clipping nodes use it for their stencils.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace zl {

/// A node that draws the filled shapes added to it.
class DrawNode : public Node {
public:
    static DrawNode* create();

    /// A filled circle of `radius` points around `center`.
    void drawDot(const Vec2& center, float radius, const Color4F& color);
    /// A filled convex polygon, with an outline of `borderWidth` points when that is > 0.
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    /// A filled axis-aligned rectangle between two corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// A line from `from` to `to`, `radius` points either side.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    /// Forgets every shape.
    void clear() { triangles_.clear(); }
    /// Number of triangles held.
    size_t triangleCount() const { return triangles_.size() / 3; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4B& color);

    std::vector<Vertex> triangles_;  // three vertices per triangle
    BlendFunc blendFunc_{0x0302, 0x0303};  // source alpha, one minus source alpha
};

}  // namespace zl
