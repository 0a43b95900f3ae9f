// Scene: the root of what the scene manager shows. It is the window's size, centred on its
// anchor for scaling and rotating, and placed by its lower-left corner.
#pragma once

#include "platform/scene/Node.h"

namespace zl {

/// A root node the size of the window, run by the SceneManager.
class Scene : public Node {
public:
    static Scene* create();
    Scene();
    /// Takes the window size (SceneManager::getWinSize) as content size.
    bool init() override;

    /// A dialog pushed over a screen draws that screen behind itself (frozen: the screen below
    /// has left the stage, so nothing of it moves or answers touches). Off by default.
    void setShowsSceneBelow(bool shows) { showsSceneBelow_ = shows; }
    bool showsSceneBelow() const { return showsSceneBelow_; }

private:
    bool showsSceneBelow_ = false;
};

}  // namespace zl
