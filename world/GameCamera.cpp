/*
 * Eases a view origin toward the mean position of a list of objects and hands it to the world
 * through setCameraEye(). update() takes the goal from getCameraTargetPosition(), adds the offset,
 * clamps it when bounds are on and moves position_ part of the way; setPosition() then passes the
 * result on through updateCamera(). Whether there is anything to follow rests on world_ and
 * targets_, so a pause only has to move the list into pausedTargets_. setupWithWorld() replaces
 * both lists, so targets have to be added after it.
 */
#include "world/GameCamera.h"

#include <limits>

#include "platform/base/Array.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/SceneManager.h"
#include "world/GameCameraBounds.h"
#include "world/GameObject.h"
#include "world/World.h"

namespace zl {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vec2 worldPositionOf(const GameObject& object) {
    const Node* parent = object.getParent();
    return parent ? parent->convertToWorldSpace(object.getPosition()) : object.getPosition();
}

}  // namespace

GameCamera* GameCamera::sharedInstance() {
    static GameCamera* camera = [] {
        GameCamera* c = new GameCamera();  // lives for the process
        c->init();
        c->onEnter();  // a camera outside the scene graph still runs its update
        NotificationHub& hub = NotificationHub::shared();
        hub.addObserver(c, "QLB_Camera_Pause_Target_Tracking", [c](Ref*) { c->pauseTrackingAllTargets(); });
        hub.addObserver(c, "QLB_Camera_Resume_Target_Tracking", [c](Ref*) { c->resumeTrackingAllTargets(); });
        return c;
    }();
    return camera;
}

// Both lists exist from the start, because update() and the target methods use them without a null
// check.
GameCamera::GameCamera() : pausedTargets_(RefPtr<Array>::adopt(new Array())), targets_(RefPtr<Array>::adopt(new Array())) {}

// The observers capture a raw pointer to this camera, so they must not outlast it.
GameCamera::~GameCamera() { NotificationHub::shared().removeAllObservers(this); }

void GameCamera::setupWithWorld(World* world) {
    world_ = world;
    targets_ = Array::create();
    pausedTargets_ = Array::create();
    bounds_ = GameCameraBounds::cameraWithBounds(kInfinity, kInfinity, kInfinity, kInfinity);
    zoom_ = 1.0e-7f;
    speed_ = 10.0f;
    unscheduleUpdate();
    scheduleUpdateWithPriority(kCameraPriority);
    updateCamera();
}

void GameCamera::update(float dt) {
    if (!world_ || targets_->empty()) return;
    target_ = getCameraTargetPosition() + offset_;
    // The clamp acts on the goal, not on the position: with maxX 500 a goal of 620 becomes 500,
    // and a view already outside glides back instead of jumping.
    if (useBounds_ && bounds_) {
        if (target_.x < bounds_->minX) target_.x = bounds_->minX;
        if (target_.x > bounds_->maxX) target_.x = bounds_->maxX;
        if (target_.y < bounds_->minY) target_.y = bounds_->minY;
        if (target_.y > bounds_->maxY) target_.y = bounds_->maxY;
    }
    // A zero gap would make 1 / distance below infinite, so equality returns early.
    if (target_ == position_) {
        setPosition(target_);
        return;
    }
    // Closes dt x speed of the remaining gap: a sixth of it per frame at 60 fps and speed 10.
    const Vec2 gap = target_ - position_;
    const float distance = gap.length();
    // The distance cancels out: for a gap of (30, 40), dt 0.02 and speed 10 the step is (0.6, 0.8)
    // * 10 = (6, 8).
    setPosition(position_ + gap * (1.0f / distance) * (dt * distance * speed_));
}

void GameCamera::setPosition(const Vec2& position) {
    position_ = position;
    updateCamera();
}

void GameCamera::setZoom(float zoom) {
    zoom_ = zoom;
    updateCamera();
}

void GameCamera::addTargetObject(GameObject* object) {
    if (object) targets_->addObject(object);
}

void GameCamera::removeTargetObject(GameObject* object) { targets_->removeObject(object); }

void GameCamera::removeAllTargetObjects() {
    targets_->removeAllObjects();
    target_ = Vec2();
    setPosition(Vec2());
}

void GameCamera::pauseTrackingAllTargets() {
    pausedTargets_->removeAllObjects();
    for (const RefPtr<Ref>& t : *targets_) pausedTargets_->addObject(t.get());
    targets_->removeAllObjects();
}

void GameCamera::resumeTrackingAllTargets() {
    // Targets added during the pause are dropped here; the list set aside replaces them.
    targets_->removeAllObjects();
    for (const RefPtr<Ref>& t : *pausedTargets_) targets_->addObject(t.get());
    pausedTargets_->removeAllObjects();
}

Vec2 GameCamera::getCameraTargetPosition() const {
    const Size window = SceneManager::shared().getWinSize();
    const float s = worldScale();
    Vec2 sum;
    for (const RefPtr<Ref>& t : *targets_) sum = sum + worldPositionOf(*static_cast<GameObject*>(t.get()));
    const Vec2 p = targets_->empty() ? Vec2() : sum * (1.0f / static_cast<float>(targets_->count()));
    // With a mean x of 400, a window 320 wide and scale 0.5 this gives (400 - 160) / 0.5 = 480.
    return Vec2((p.x - window.width / 2) / s, (p.y - window.height / 2) / s);
}

Rect GameCamera::currentView() const {
    const Size window = SceneManager::shared().getWinSize();
    return Rect(position_, window);
}

bool GameCamera::rectIsOnCamera(const Rect& r) const {
    const float s = worldScale();
    const Rect scaled(r.origin * (1.0f / s), r.size * (1.0f / s));
    return scaled.intersectsRect(currentView());
}

World* GameCamera::getWorld() const { return world_.get(); }

void GameCamera::setWorld(World* world) { world_ = world; }

void GameCamera::setBounds(GameCameraBounds* bounds) { bounds_ = bounds; }

void GameCamera::updateCamera() {
    if (World* world = world_.get()) world->setCameraEye(position_, zoom_);
}

float GameCamera::worldScale() const {
    const World* world = world_.get();
    const float s = world ? world->getScale() : 1.0f;
    // Callers divide by the result, so a scale of 0 is read as 1.
    return s != 0 ? s : 1.0f;
}

}  // namespace zl
