// TouchInput: turns the platform's finger events (an id and a window position in pixels,
// y down) into Touch objects and hands them to the TouchDispatcher. It keeps one Touch per
// finger from its begin to its end or cancel, so delegates see the same object throughout.
// The desktop drivers feed the mouse as finger 0.
#pragma once

#include <unordered_map>

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDelegate.h"

namespace zl {

/// The fingers currently down, by id.
class TouchInput {
public:
    /// The touch input of the main loop (created on first use, never destroyed).
    static TouchInput& shared();

    /// A finger landed at `pixels`. A second begin for a finger already down is ignored.
    void begin(int id, const Vec2& pixels);
    /// A finger moved; ignored for a finger that is not down.
    void move(int id, const Vec2& pixels);
    /// A finger lifted; ignored for a finger that is not down.
    void end(int id, const Vec2& pixels);
    /// The platform took a finger away (focus lost); ignored for a finger that is not down.
    void cancel(int id, const Vec2& pixels);
    /// Cancels every finger still down, where it last was.
    void cancelAll();

    /// Fingers currently down.
    size_t activeCount() const { return touches_.size(); }
    bool isDown(int id) const { return touches_.count(id) != 0; }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void finishOrMove(int id, const Vec2& pixels, Phase phase);
    void send(Touch* touch, Phase phase);

    std::unordered_map<int, RefPtr<Touch>> touches_;
    TouchList batch_;       // the one-touch list handed to the dispatcher
    bool sending_ = false;  // a dispatch from here is running
};

}  // namespace zl
