// Layer: a window-sized node that can take touches and accelerometer samples.
//
// Input registration follows the layer's life in the scene: it registers when it enters and
// unregisters when it leaves, so a layer that is switched on while off-screen starts getting
// input only once it shows. By default a touch-enabled layer is a standard delegate (all
// touches at once); in one-by-one mode it is a targeted delegate with its touch priority that
// swallows what it claims. Subclasses that want other terms override registerWithTouchDispatcher.
#pragma once

#include "platform/input/Accelerometer.h"
#include "platform/input/TouchDelegate.h"
#include "platform/scene/Node.h"

namespace zl {

/// How a layer takes touches.
enum class TouchMode {
    AllAtOnce,  // a standard delegate: every unswallowed touch, in batches
    OneByOne,   // a targeted delegate: claims single touches and swallows them
};

/// A window-sized node with touch and accelerometer input.
class Layer : public Node, public TouchDelegate, public AccelerometerDelegate {
public:
    static Layer* create();
    Layer();
    ~Layer() override;
    /// Takes the window size (SceneManager::getWinSize) as content size.
    bool init() override;

    /// Whether the layer takes touches (from its next enter, or at once while running).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// Switches between standard and targeted registration (re-registers while running).
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    /// The targeted priority used in one-by-one mode (lower numbers are asked first).
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    /// Registers with the touch dispatcher as the mode says; subclasses override to register
    /// on their own terms.
    virtual void registerWithTouchDispatcher();

    /// Whether the layer receives accelerometer samples while running.
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
    void didAccelerate(const Acceleration& sample) override {}

    void onEnter() override;
    void onExit() override;

private:
    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
};

}  // namespace zl
