/*
 * Gives a node the size of the window and connects it to touch and accelerometer input while it is
 * running. The setters record what is wanted and act at once only on a running layer; onEnter()
 * and onExit() apply the same flags, which keep their values, so a layer that enters again is
 * registered again.
 */
#include "platform/scene/Layer.h"

#include "platform/input/TouchDispatcher.h"
#include "platform/scene/SceneManager.h"

namespace zl {

Layer* Layer::create() {
    return createAutoreleased<Layer>([](Layer& layer) { return layer.init(); });
}

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() {
    // The accelerometer does not retain its delegates: never leave one dangling.
    Accelerometer::shared().removeDelegate(this);
}

bool Layer::init() {
    setContentSize(SceneManager::shared().getWinSize());
    return true;
}

// touchPriority_ counts only for targeted delivery; in AllAtOnce mode the layer is added with 0.
void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::AllAtOnce)
        TouchDispatcher::shared().addStandardDelegate(this, 0);
    else
        TouchDispatcher::shared().addTargetedDelegate(this, touchPriority_, true);
}

// The flag is stored before the running test, so a layer enabled early is registered later by
// onEnter().
void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        TouchDispatcher::shared().removeDelegate(this);
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    // The new mode is already stored, so switching off and on registers the layer under it. When
    // not running, this merely flips the flag twice.
    if (touchEnabled_) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchEnabled_) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (accelerometerEnabled_ == enabled) return;
    accelerometerEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        Accelerometer::shared().addDelegate(this);
    else
        Accelerometer::shared().removeDelegate(this);
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
    if (accelerometerEnabled_) Accelerometer::shared().addDelegate(this);
}

void Layer::onExit() {
    if (touchEnabled_) TouchDispatcher::shared().removeDelegate(this);
    if (accelerometerEnabled_) Accelerometer::shared().removeDelegate(this);
    Node::onExit();
}

}  // namespace zl
