// SceneManager: the running scene, the scene stack, and one frame of the game.
//
// Scene changes asked for during a frame (run, push, pop, replace) take effect in the next
// call of mainLoop, after that frame's updates: the scene going away gets its exit calls
// first, then the new one enters. So a launch hook that runs its first scene returns before
// that scene's onEnter, and whatever the hook sets up afterwards is in place when it does.
// A transition scene (TransitionFade) stands in the stack while it plays and replaces itself
// with the scene it brings in when it is done.
//
// One frame (mainLoop) does, in order: the work other threads handed to the main thread; the
// scheduler's update with the frame's time unless paused (node actions, then per-frame
// updates by priority, then timed callbacks); the pending scene change; drawing the running
// scene and then the notification node, when a renderer is installed; the trace's frame
// number and the clock; last, the release of everything autoreleased during the frame.
//
// Every change of the running scene writes a trace record {"kind":"scene","name":<the class of
// the scene now running>,"change":"replace"|"push"|"pop"}, the first scene included (as a
// replace). A transition writes nothing of its own: the scene it brings in is recorded, with
// the change that asked for the transition, once the transition has put it in its place.
//
// Sizes: the window size is the design size of the View in points; pixels are points times
// the content scale factor. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"
#include "platform/scene/View.h"

namespace zl {

class Node;
class Renderer;

/// Runs scenes and frames.
class SceneManager {
public:
    /// The scene manager of the program (created on first use, never destroyed).
    static SceneManager& shared();

    // --- Scenes ------------------------------------------------------------------------------
    /// Starts the first scene (it enters on the next frame). Refused, with a log line, while a
    /// scene is already on the stack: use replaceScene.
    void runWithScene(Scene* scene);
    /// Puts `scene` over the running one, which leaves without clean-up (it comes back on pop).
    void pushScene(Scene* scene);
    /// Takes the top scene off and returns to the one below; with one scene left, ends.
    void popScene();
    /// Pops every scene above the first one.
    void popToRootScene() { popToSceneStackLevel(1); }
    /// Pops until `level` scenes are left (0 ends); the popped ones are cleaned up.
    void popToSceneStackLevel(size_t level);
    /// Puts `scene` in place of the running one, which is cleaned up when it leaves. With no
    /// scene yet, the same as runWithScene.
    void replaceScene(Scene* scene);
    /// Takes `scene`, which must not be the top one, out of the stack and cleans it up (a
    /// finished run left under the screens after it). Nothing for a scene not on the stack.
    void removeSceneFromStack(Scene* scene);
    /// Ends the program: the next mainLoop takes every scene down, and hasEnded() turns true.
    void end();
    bool hasEnded() const { return ended_; }
    /// True from end() until the frame that takes the scenes down (which draws nothing).
    bool isEnding() const { return endRequested_; }

    /// The scene now shown (null before the first frame).
    Scene* getRunningScene() const { return runningScene_.get(); }
    /// The scene that enters on the next frame, or null.
    Scene* getNextScene() const { return nextScene_.get(); }
    /// The stack, bottom first; the last is running or about to run.
    const std::vector<RefPtr<Scene>>& getScenesStack() const { return stack_; }
    /// Whether the scene leaving in the pending change will be cleaned up (replace and pop
    /// clean up; push does not).
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // --- Frames ------------------------------------------------------------------------------
    /// Runs one frame of `dt` seconds (negative or not finite counts as 0).
    void mainLoop(float dt);
    /// The loop's stop and restart (backgrounding): while stopped, mainLoop does nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// The time between frames the drivers pace to, seconds (1/60 by default).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    /// Stops updates and actions (the scheduler); frames, drawing and input go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// The next frame's updates see a time step of 0 (after a long stall such as a capture).
    void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }
    /// The time step the current (or last) frame's updates saw, seconds.
    float getDeltaTime() const { return deltaTime_; }
    /// Frames run so far.
    uint64_t getTotalFrames() const { return totalFrames_; }
    /// The frame-statistics display (stored only: there is none on the desktop).
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // --- The node above every scene ----------------------------------------------------------
    /// Installs `node` (retained) as the overlay drawn above every scene and visited every
    /// frame; it enters at once unless already running. The one it replaces leaves.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notificationNode_.get(); }

    // --- Drawing -----------------------------------------------------------------------------
    /// The renderer frames draw through (not owned); none: frames do not draw. A frame only
    /// visits: clearing and showing the target are up to whoever installed the renderer.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // --- Window and coordinates --------------------------------------------------------------
    View& getView() { return view_; }
    const View& getView() const { return view_; }
    /// The window in points: the View's design size after its policy.
    Size getWinSize() const { return view_.getDesignResolutionSize(); }
    Size getWinSizeInPixels() const { return getWinSize() * contentScaleFactor_; }
    /// The part of the window in view, in points, and its lower-left corner.
    Size getVisibleSize() const { return view_.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }
    /// Pixels of art per point (2 for the game); the texture store follows it.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    /// Window pixels (y down) to points (y up), and back.
    Vec2 convertToGL(const Vec2& pixels) const { return view_.convertToGL(pixels); }
    Vec2 convertToUI(const Vec2& points) const { return view_.convertToUI(points); }

    /// The class name of `scene` as the trace writes it ("MainMenuScene"; no namespace).
    static std::string sceneClassName(const Scene& scene);

    /// Back to the state of a fresh process: every scene and the overlay leave and are cleaned
    /// up, the View, scale, counters and flags return to their defaults (tests, shutdown).
    void reset();

private:
    SceneManager() = default;
    void setNextScene();
    void takeDown();
    void draw();
    /// Calls `visit` on each scene a frame draws, bottom first, then on the overlay.
    template <typename Visit>
    void forEachDrawnNode(const Visit& visit);

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<Node> notificationNode_;
    Renderer* renderer_ = nullptr;
    View view_;
    float contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60;
    float deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
    bool sendCleanupToScene_ = false;
    const char* pendingChange_ = "replace";     // what the pending change is, for the trace
    const char* transitionChange_ = "replace";  // what brought the running transition in
    bool paused_ = false;
    bool animating_ = true;
    bool nextDeltaTimeZero_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
    bool displayStats_ = false;
};

}  // namespace zl
