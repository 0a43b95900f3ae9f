// GameNode: marks the visual nodes that game objects build from their "node" block (Sprite,
// Particle), so that actions can tell an object's own visual from other children.
#pragma once

namespace zl {

/// The interface of an object's visual node (no operations of its own).
class GameNode {
public:
    virtual ~GameNode() = default;
};

}  // namespace zl
