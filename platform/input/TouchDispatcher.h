// TouchDispatcher: hands every touch to the delegates that asked for touches.
//
// Targeted delegates come first, in priority order (lower numbers first; equal priorities in
// the order they were added). When a touch begins, each is asked ccTouchBegan in turn; one
// that answers true claims the touch and from then on gets its moved, ended and cancelled
// calls. A claiming delegate that swallows stops the touch there: later targeted delegates
// and the standard delegates never see it. Standard delegates then get, in priority order,
// the touches nobody swallowed, in every phase.
//
// Delegates added, removed or re-prioritised while a dispatch runs take effect when it is
// over, in the order asked, except that a delegate removed during a dispatch is not called
// again even within it. A delegate that is a Ref is retained while registered, so a delegate
// that removes itself from inside its own call stays alive until the call returns.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDelegate.h"

namespace zl {

/// Routes touches to targeted and standard delegates.
class TouchDispatcher {
public:
    /// The dispatcher of the main loop (created on first use, never destroyed).
    static TouchDispatcher& shared();

    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Registers a delegate that sees every unswallowed touch in batches. Registering a
    /// delegate again replaces its earlier registration.
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    /// Registers a delegate that claims single touches; with `swallowsTouches` a claimed touch
    /// goes no further. Registering a delegate again replaces its earlier registration.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    /// Unregisters `delegate`; it gets no further calls, not even for touches it claimed.
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    /// Moves `delegate` to `priority` (after the delegates already there); its claims stay.
    void setPriority(int priority, TouchDelegate* delegate);
    /// True while `delegate` is registered (a removal asked during a dispatch counts at once).
    bool isRegistered(const TouchDelegate* delegate) const;

    /// false: touches are dropped without reaching anyone (scene transitions turn this off).
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    /// Dispatches one phase of `touches` (the touch input calls these).
    void touchesBegan(const TouchList& touches) { dispatch(touches, Phase::Began); }
    void touchesMoved(const TouchList& touches) { dispatch(touches, Phase::Moved); }
    void touchesEnded(const TouchList& touches) { dispatch(touches, Phase::Ended); }
    void touchesCancelled(const TouchList& touches) { dispatch(touches, Phase::Cancelled); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;
    struct PendingChange;

    void dispatch(const TouchList& touches, Phase phase);
    bool dispatchTargeted(Touch* touch, Phase phase);
    void dispatchStandard(const TouchList& touches, Phase phase);
    void addHandler(std::shared_ptr<Handler> handler);
    void insertSorted(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> handler);
    void eraseHandlerOf(const TouchDelegate* delegate);
    void applyPending();
    Handler* findLive(const TouchDelegate* delegate) const;

    std::vector<std::shared_ptr<Handler>> targeted_;
    std::vector<std::shared_ptr<Handler>> standard_;
    std::vector<PendingChange> pending_;  // changes asked during a dispatch, in order
    TouchList unswallowed_;               // scratch of the outermost dispatch
    int depth_ = 0;                       // > 0 while dispatching (nested dispatches allowed)
    bool dispatchEvents_ = true;
};

}  // namespace zl
