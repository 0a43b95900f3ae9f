// DrawNode: shapes cut into triangles when added, so drawing only copies them.
#include "platform/render/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace zl {

namespace {

// Each channel is clamped before scaling, so a value outside 0-1 cannot wrap round in the byte.
// Rounding is to the nearest step: 0.5 gives 127.5, stored as 128.
Color4B toBytes(const Color4F& c) {
    auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

constexpr int kCircleSegments = 64;  // smooth at the sizes stencils use

}  // namespace

DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>([](DrawNode& n) { return n.init(); });
}

// Appends exactly three vertices and shares none with neighbouring triangles. triangleCount() and
// the runs in draw() rely on the list length staying a multiple of three.
void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4B& color) {
    triangles_.push_back({a, color, {}});
    triangles_.push_back({b, color, {}});
    triangles_.push_back({c, color, {}});
}

// A fan of 64 triangles round the centre, starting at angle 0. Each one begins at the rim point
// where the last ended, so the slices meet without gaps.
void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    const Color4B c = toBytes(color);
    Vec2 previous{center.x + radius, center.y};
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float angle = 2 * 3.14159265358979f * i / kCircleSegments;
        const Vec2 next{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
        addTriangle(center, previous, next, c);
        previous = next;
    }
}

// The fill is a fan from points[0], which is why the outline must be convex: four points give the
// triangles 0-1-2 and 0-2-3. Fewer than three points add nothing, not even a border.
void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (count < 3) return;
    const Color4B c = toBytes(fill);
    // A fill whose alpha rounds to 0 adds no triangles, which leaves an outline-only polygon
    // cheap.
    if (c.a > 0) {
        for (int i = 1; i + 1 < count; ++i) addTriangle(points[0], points[i], points[i + 1], c);
    }
    if (borderWidth > 0) {
        // The modulo closes the outline: with four points the last segment runs from point 3 to
        // point 0. Half the width goes to either side, so the border is centred on the edge and
        // half of it lies outside the fill.
        for (int i = 0; i < count; ++i) drawSegment(points[i], points[(i + 1) % count], borderWidth / 2, border);
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(corners, 4, color, 0, color);
}

// The side vector is the direction turned a quarter and scaled to the radius. From (0,0) to (10,0)
// with radius 2 it is (0,2), giving a rectangle from (0,-2) to (10,2) with flat ends.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Vec2 along = (to - from).normalized();
    // Without a direction there is no side to widen towards, so equal end points draw nothing.
    if (along == Vec2{}) return;
    const Vec2 side = Vec2{-along.y, along.x} * radius;
    const Color4B c = toBytes(color);
    addTriangle(from - side, from + side, to + side, c);
    addTriangle(from - side, to + side, to - side, c);
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
    // The renderer takes 16-bit indices: send the triangles in runs that fit them.
    static constexpr int kRun = 3 * 16384;
    // Built once and shared by all draw nodes. Vertices are used in stored order, so index i is
    // simply i; the highest, 49151, fits 16 bits.
    static const std::vector<uint16_t> sequence = [] {
        std::vector<uint16_t> s(kRun);
        for (int i = 0; i < kRun; ++i) s[i] = uint16_t(i);
        return s;
    }();
    const int total = int(triangles_.size());
    for (int first = 0; first < total; first += kRun) {
        // A run is a multiple of three, so no triangle is split between calls: 60000 vertices go
        // out as 49152 and 10848.
        const int n = std::min(kRun, total - first);
        renderer.drawTriangles(nullptr, blendFunc_, transform, triangles_.data() + first, n, sequence.data(), n);
    }
}

}  // namespace zl
