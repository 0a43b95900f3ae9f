// TransitionScene: a scene that stands in for two others while it animates from the one that
// was running (outgoing) to a new one (incoming), then replaces itself with the incoming one.
//
// Life of a transition, as the two scenes see it: when it enters, the outgoing scene gets
// onExitTransitionDidStart and the incoming one onEnter; both keep running (their updates and
// actions go on) and are drawn by the transition. When the subclass's animation calls
// finish(), the transition replaces itself on the next frame; leaving, it gives the outgoing
// scene onExit (and its clean-up, when the change that brought the transition in cleans up)
// and the incoming one onEnterTransitionDidFinish. Touches are not dispatched meanwhile.
#pragma once

#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

namespace zl {

/// Base of the scene transitions.
class TransitionScene : public Scene {
public:
    /// A transition of `duration` seconds to `scene` from the scene running now.
    static TransitionScene* create(float duration, Scene* scene);
    /// False (one log line) without an incoming scene or when it is the one running.
    bool initWithDuration(float duration, Scene* scene);

    /// The animation is over: shows the incoming scene alone and, on the next frame, puts it
    /// in the transition's place.
    void finish();
    /// Shows the incoming scene and hides the outgoing one (the midpoint of a fade).
    void hideOutShowIn();

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    /// Draws the two scenes, the incoming one on top.
    void draw(Renderer& renderer, const AffineTransform& transform) override;
    /// Readies the two scenes it draws, which are not its children.
    void prepareToDraw() override;

private:
    void setNewScene(float dt);

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    bool sendCleanupToScene_ = false;
};

}  // namespace zl
