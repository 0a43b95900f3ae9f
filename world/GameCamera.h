// GameCamera: scrolls the world. Every frame it moves toward the average position of its
// targets (normally the player) plus an offset, closing dt x speed of the remaining gap, held
// inside its bounds when they are in use, and applies its position to the world's camera so
// the world is drawn shifted by -position (in the world's scaled coordinates).
//
// It runs at the lowest update priority, right after the action manager at the start of a
// frame. Scripts pause and resume the tracking through "QLB_Camera_Pause_Target_Tracking" and
// "QLB_Camera_Resume_Target_Tracking".
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace zl {

class Array;
class GameCameraBounds;
class GameObject;
class World;

/// The camera of a run (singleton).
class GameCamera : public Node {
public:
    /// The update priority of the camera step: before every other update.
    static constexpr int kCameraPriority = -0x7FFFFFFF - 1;

    /// The singleton, created (and observing the tracking notifications) on first use.
    static GameCamera* sharedInstance();
    GameCamera();
    ~GameCamera() override;

    /// Follows `world` (null: follows nothing): lists emptied, bounds unlimited, zoom and speed
    /// reset, the per-frame step scheduled and the position applied.
    void setupWithWorld(World* world);
    /// The per-frame step (seconds).
    void update(float dt) override;

    /// The lower-left corner of the view in world points; setting applies at once.
    Vec2 getPosition() const { return position_; }
    void setPosition(const Vec2& position) override;
    float getZoom() const { return zoom_; }
    void setZoom(float zoom);

    void addTargetObject(GameObject* object);
    void removeTargetObject(GameObject* object);
    /// Empties the targets and puts target and position back to (0, 0).
    void removeAllTargetObjects();
    /// Sets the targets aside (the camera stops) / brings them back in the same order.
    void pauseTrackingAllTargets();
    void resumeTrackingAllTargets();
    Array* getTargets() const { return targets_.get(); }

    /// The view position that centres the targets' average on the window.
    Vec2 getCameraTargetPosition() const;
    /// The view rectangle: origin at the position, the window's size.
    Rect currentView() const;
    /// Whether the world rectangle `r` (scaled world coordinates) intersects the view.
    bool rectIsOnCamera(const Rect& r) const;

    Vec2 getTarget() const { return target_; }
    void setTarget(const Vec2& target) { target_ = target; }
    World* getWorld() const;
    void setWorld(World* world);
    GameCameraBounds* getBounds() const { return bounds_.get(); }
    void setBounds(GameCameraBounds* bounds);
    bool getUseBounds() const { return useBounds_; }
    void setUseBounds(bool use) { useBounds_ = use; }
    float getCameraSpeed() const { return speed_; }
    void setCameraSpeed(float speed) { speed_ = speed; }
    Vec2 getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }

private:
    void updateCamera();
    float worldScale() const;

    RefPtr<Array> pausedTargets_;
    Vec2 position_;
    float zoom_ = 1.0e-7f;
    RefPtr<Array> targets_;
    Vec2 target_;
    WeakRef<World> world_;
    RefPtr<GameCameraBounds> bounds_;
    bool useBounds_ = false;
    float speed_ = 10.0f;
    Vec2 offset_;
};

}  // namespace zl
