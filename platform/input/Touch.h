// Touch: one finger on the screen, from the moment it lands until it lifts.
//
// The dispatcher keeps one Touch per finger id and updates it as the finger moves, so a
// delegate may hold on to it between its began and ended calls. Locations are kept as the
// window reported them (pixels, y down) and read in points with y up through the scene
// manager's View, which is what nodes and hit tests use.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace zl {

class Node;

/// One finger: its id and its current, previous and first locations.
class Touch : public Ref {
public:
    /// A touch that has not landed yet (id 0, every location at the origin).
    Touch() = default;

    /// Moves the touch to `pixels` (window pixels, y down); the first call also fixes the
    /// start location.
    void setTouchInfo(int id, const Vec2& pixels);
    int getID() const { return id_; }

    /// Locations in points, y up (the scene's coordinates).
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    /// Movement since the previous location, in points (y up).
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }
    /// The location in `node`'s own space (origin at its lower-left corner).
    Vec2 getLocationInNode(const Node& node) const;

    /// Locations as the window gave them: pixels, y down.
    const Vec2& getLocationInView() const { return point_; }
    const Vec2& getPreviousLocationInView() const { return previousPoint_; }
    const Vec2& getStartLocationInView() const { return startPoint_; }

private:
    int id_ = 0;
    Vec2 point_, previousPoint_, startPoint_;
    bool startCaptured_ = false;
};

}  // namespace zl
