// TouchDelegate: what the touch dispatcher calls. A delegate registers either as targeted
// (one touch at a time: it claims a touch by answering true to ccTouchBegan and then follows
// only the touches it claimed) or as standard (it sees every touch no targeted delegate
// swallowed, in batches). Each kind overrides only the calls it uses.
#pragma once

#include <vector>

namespace zl {

class Touch;

/// The touches of one dispatch (not owned; valid for the call only, the Touch objects for as
/// long as their finger is down).
using TouchList = std::vector<Touch*>;

/// Receives touches from the TouchDispatcher.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    // Targeted delegates.
    /// Answers whether this delegate claims `touch`; only claimed touches come back below.
    virtual bool ccTouchBegan(Touch* touch) { return false; }
    virtual void ccTouchMoved(Touch* touch) {}
    virtual void ccTouchEnded(Touch* touch) {}
    virtual void ccTouchCancelled(Touch* touch) {}

    // Standard delegates.
    virtual void ccTouchesBegan(const TouchList& touches) {}
    virtual void ccTouchesMoved(const TouchList& touches) {}
    virtual void ccTouchesEnded(const TouchList& touches) {}
    virtual void ccTouchesCancelled(const TouchList& touches) {}
};

}  // namespace zl
