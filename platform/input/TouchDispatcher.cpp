// TouchDispatcher: two sorted handler lists and a queue of changes asked mid-dispatch.
//
// While a dispatch runs the lists never change shape, so the loops walk them by index;
// removals only mark a handler (it is skipped at once) and everything else waits in
// `pending_` until the outermost dispatch returns.
#include "platform/input/TouchDispatcher.h"

#include <algorithm>

namespace zl {

// One registration of a delegate. The loops hold plain references to these across delegate calls,
// which works because no handler leaves its list while depth_ is above zero.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    // The cast gives null for a delegate that is not a Ref. Nothing keeps such a delegate alive,
    // so it has to be unregistered before it is destroyed.
    RefPtr<Ref> keepAlive;  // the delegate itself when it is reference counted
    int priority = 0;
    bool targeted = false;
    bool swallows = false;
    // Set only while a dispatch runs. The loops skip a marked handler, and applyPending drops a
    // queued Add that carries the mark.
    bool removed = false;
    // Filled when a touch begins and emptied when it ends or is cancelled. Each claim retains its
    // Touch, so a new Touch cannot turn up at the same address and be mistaken for it.
    std::vector<RefPtr<Touch>> claimed;  // touches this (targeted) delegate took

    bool hasClaimed(const Touch* touch) const {
        return std::any_of(claimed.begin(), claimed.end(), [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    }
    void unclaim(const Touch* touch) {
        std::erase_if(claimed, [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
    }
};

// One request made during a dispatch. Order matters on replay: remove then add leaves the delegate
// registered, add then remove does not.
struct TouchDispatcher::PendingChange {
    enum class Kind { Add, Remove, RemoveAll, SetPriority } kind;
    std::shared_ptr<Handler> handler;   // Add
    TouchDelegate* delegate = nullptr;  // Remove, SetPriority
    int priority = 0;                   // SetPriority
};

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher* dispatcher = new TouchDispatcher();
    return *dispatcher;
}

// Defined here because Handler and PendingChange are incomplete types in the header, and
// destroying the vectors needs their full definitions.
TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate) return;
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->keepAlive = dynamic_cast<Ref*>(delegate);
    handler->priority = priority;
    addHandler(std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->keepAlive = dynamic_cast<Ref*>(delegate);
    handler->priority = priority;
    handler->targeted = true;
    handler->swallows = swallowsTouches;
    addHandler(std::move(handler));
}

// Outside a dispatch the old registration is erased from both lists first, so a delegate has at
// most one handler and can change from standard to targeted. The new handler starts without
// claims, so touches claimed earlier no longer reach the delegate.
void TouchDispatcher::addHandler(std::shared_ptr<Handler> handler) {
    if (depth_ > 0) {
        pending_.push_back({PendingChange::Kind::Add, std::move(handler)});
        return;
    }
    // The new handler already retains a reference-counted delegate, so dropping the old handler
    // cannot destroy it.
    eraseHandlerOf(handler->delegate);
    auto& list = handler->targeted ? targeted_ : standard_;
    insertSorted(list, std::move(handler));
}

// Keeps `list` in ascending priority, which the binary search relies on. Adding priority 5 to 0,
// 5, 5, 10 puts the handler at index 3, just before the 10.
void TouchDispatcher::insertSorted(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> handler) {
    // After every handler of the same priority: equal priorities keep their order of arrival.
    auto at = std::upper_bound(list.begin(), list.end(), handler->priority,
                               [](int priority, const std::shared_ptr<Handler>& h) { return priority < h->priority; });
    list.insert(at, std::move(handler));
}

void TouchDispatcher::eraseHandlerOf(const TouchDelegate* delegate) {
    // Released only after both lists are consistent: dropping the last reference may run the
    // delegate's destructor, which may call back in here.
    std::vector<std::shared_ptr<Handler>> dropped;
    for (auto* list : {&targeted_, &standard_}) {
        for (auto it = list->begin(); it != list->end();) {
            if ((*it)->delegate == delegate) {
                dropped.push_back(std::move(*it));
                it = list->erase(it);
            } else {
                ++it;
            }
        }
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (depth_ == 0) {
        eraseHandlerOf(delegate);
        return;
    }
    // The mark takes effect at once, even for loops already under way further up the stack. The
    // handler itself stays in its slot so that their indexes still fit.
    for (auto* list : {&targeted_, &standard_})
        for (auto& handler : *list)
            if (handler->delegate == delegate) handler->removed = true;
    // An Add queued earlier in this dispatch is cancelled too. One queued after this call has a
    // fresh, unmarked handler and survives, so a delegate can remove and re-add itself within one
    // call.
    for (auto& change : pending_)
        if (change.kind == PendingChange::Kind::Add && change.handler->delegate == delegate) change.handler->removed = true;
    // The queued removal is what later takes the marked handler out of its list and releases the
    // delegate.
    pending_.push_back({PendingChange::Kind::Remove, nullptr, delegate});
}

void TouchDispatcher::removeAllDelegates() {
    if (depth_ == 0) {
        // The lists are emptied before any delegate is released, so a destructor that calls back
        // in here finds no half-destroyed handlers.
        auto targeted = std::move(targeted_);
        auto standard = std::move(standard_);
        targeted_.clear();
        standard_.clear();
        return;  // the moved-out lists release their delegates here
    }
    for (auto* list : {&targeted_, &standard_})
        for (auto& handler : *list) handler->removed = true;
    for (auto& change : pending_)
        if (change.kind == PendingChange::Kind::Add) change.handler->removed = true;
    pending_.push_back({PendingChange::Kind::RemoveAll, nullptr});
}

// Moves the existing handler instead of making a new one, which is how the claims survive. During
// a dispatch the old order stays in force until the end, and an unregistered delegate is ignored.
void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (depth_ > 0) {
        pending_.push_back({PendingChange::Kind::SetPriority, nullptr, delegate, priority});
        return;
    }
    for (auto* list : {&targeted_, &standard_}) {
        auto it = std::find_if(list->begin(), list->end(), [delegate](const auto& h) { return h->delegate == delegate; });
        if (it == list->end()) continue;
        std::shared_ptr<Handler> handler = std::move(*it);
        // The slot was just moved from and holds null. It has to go before insertSorted runs,
        // because the search there dereferences the handlers it compares.
        list->erase(it);
        handler->priority = priority;
        insertSorted(*list, std::move(handler));
        return;
    }
}

// Skips marked handlers, which are still in the lists until the outermost dispatch ends.
TouchDispatcher::Handler* TouchDispatcher::findLive(const TouchDelegate* delegate) const {
    for (auto* list : {&targeted_, &standard_})
        for (const auto& handler : *list)
            if (handler->delegate == delegate && !handler->removed) return handler.get();
    return nullptr;
}

// If a delegate removes and re-adds itself in one touch call, findLive gives null, the queued
// Remove keeps the answer false and the queued Add turns it true.
bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    bool registered = findLive(delegate) != nullptr;
    // Replay the queued changes to answer as the dispatcher will stand after the dispatch.
    for (const auto& change : pending_) {
        switch (change.kind) {
            case PendingChange::Kind::Add:
                if (change.handler->delegate == delegate && !change.handler->removed) registered = true;
                break;
            case PendingChange::Kind::Remove:
                if (change.delegate == delegate) registered = false;
                break;
            case PendingChange::Kind::RemoveAll: registered = false; break;
            case PendingChange::Kind::SetPriority: break;
        }
    }
    return registered;
}

// Must run with depth_ at zero. Otherwise addHandler, setPriority and removeAllDelegates would put
// their changes back in the queue instead of making them.
void TouchDispatcher::applyPending() {
    // Changes may queue more changes only while dispatching, which is over: take the list.
    std::vector<PendingChange> changes = std::move(pending_);
    pending_.clear();
    for (auto& change : changes) {
        switch (change.kind) {
            case PendingChange::Kind::Add:
                if (!change.handler->removed) addHandler(std::move(change.handler));
                break;
            case PendingChange::Kind::Remove: eraseHandlerOf(change.delegate); break;
            case PendingChange::Kind::RemoveAll: removeAllDelegates(); break;
            case PendingChange::Kind::SetPriority:
                setPriority(change.priority, change.delegate);
                break;
        }
    }
}

// The on/off switch is read once on entry, so a delegate that turns dispatching off does not cut
// short the dispatch that called it.
void TouchDispatcher::dispatch(const TouchList& touches, Phase phase) {
    if (!dispatchEvents_ || touches.empty()) return;
    ++depth_;
    TouchList nested;
    // A nested dispatch needs its own list, since the outer one may be in the middle of handing
    // `unswallowed_` to standard delegates.
    TouchList& unswallowed = depth_ == 1 ? unswallowed_ : nested;
    unswallowed.assign(touches.begin(), touches.end());
    if (!targeted_.empty()) {
        // Walks the caller's list while erasing from the copy. With touches A, B and C, where B is
        // swallowed, standard delegates get A and C.
        for (Touch* touch : touches) {
            if (dispatchTargeted(touch, phase)) std::erase(unswallowed, touch);
        }
    }
    if (!standard_.empty() && !unswallowed.empty()) dispatchStandard(unswallowed, phase);
    unswallowed.clear();
    // Only the outermost dispatch applies the queue. Doing so in a nested one would reshape the
    // lists under the outer loops.
    if (--depth_ == 0 && !pending_.empty()) applyPending();
}

// Offers one touch down the priority order and returns true once a handler that swallows has
// claimed it. Claimants that do not swallow let it go on, so several delegates can follow the same
// touch.
bool TouchDispatcher::dispatchTargeted(Touch* touch, Phase phase) {
    for (size_t i = 0; i < targeted_.size(); ++i) {
        Handler& handler = *targeted_[i];
        if (handler.removed) continue;
        bool claimed = false;
        if (phase == Phase::Began) {
            claimed = handler.delegate->ccTouchBegan(touch);
            // A delegate that removed itself inside ccTouchBegan gets no claim recorded, but its
            // answer still counts for swallowing this begin.
            if (claimed && !handler.removed) handler.claimed.emplace_back(touch);
        } else if (handler.hasClaimed(touch)) {
            claimed = true;
            switch (phase) {
                case Phase::Moved: handler.delegate->ccTouchMoved(touch); break;
                case Phase::Ended:
                    // The claim goes before the call, so a dispatch started from inside
                    // ccTouchEnded cannot deliver this touch to the same handler again.
                    handler.unclaim(touch);
                    handler.delegate->ccTouchEnded(touch);
                    break;
                case Phase::Cancelled:
                    handler.unclaim(touch);
                    handler.delegate->ccTouchCancelled(touch);
                    break;
                case Phase::Began: break;
            }
        }
        if (claimed && handler.swallows) return true;
    }
    return false;
}

// Standard delegates have no claims, so one added while a finger is down gets its moves and its
// end without a begin. The removed mark is tested per handler because an earlier delegate in this
// loop may have removed a later one.
void TouchDispatcher::dispatchStandard(const TouchList& touches, Phase phase) {
    for (size_t i = 0; i < standard_.size(); ++i) {
        Handler& handler = *standard_[i];
        if (handler.removed) continue;
        switch (phase) {
            case Phase::Began: handler.delegate->ccTouchesBegan(touches); break;
            case Phase::Moved: handler.delegate->ccTouchesMoved(touches); break;
            case Phase::Ended: handler.delegate->ccTouchesEnded(touches); break;
            case Phase::Cancelled: handler.delegate->ccTouchesCancelled(touches); break;
        }
    }
}

}  // namespace zl
