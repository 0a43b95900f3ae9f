// TouchInput: one dispatch per platform event; the Touch lives until its finger lifts.
#include "platform/input/TouchInput.h"

#include <vector>

#include "platform/input/InputRecorder.h"
#include "platform/input/TouchDispatcher.h"

namespace zl {

TouchInput& TouchInput::shared() {
    static TouchInput* input = new TouchInput();
    return *input;
}

void TouchInput::begin(int id, const Vec2& pixels) {
    if (touches_.count(id)) return;
    RefPtr<Touch> touch = RefPtr<Touch>::adopt(new Touch());
    touch->setTouchInfo(id, pixels);
    touches_.emplace(id, touch);
    send(touch.get(), Phase::Began);
}

void TouchInput::move(int id, const Vec2& pixels) { finishOrMove(id, pixels, Phase::Moved); }
void TouchInput::end(int id, const Vec2& pixels) { finishOrMove(id, pixels, Phase::Ended); }
void TouchInput::cancel(int id, const Vec2& pixels) { finishOrMove(id, pixels, Phase::Cancelled); }

void TouchInput::finishOrMove(int id, const Vec2& pixels, Phase phase) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;  // held across the dispatch even once forgotten
    touch->setTouchInfo(id, pixels);
    if (phase != Phase::Moved) touches_.erase(it);
    send(touch.get(), phase);
}

void TouchInput::send(Touch* touch, Phase phase) {
    // The member list saves an allocation per event; a delegate that feeds input from inside
    // its own touch call gets a list of its own.
    TouchList nested;
    TouchList& batch = sending_ ? nested : batch_;
    const bool outer = !sending_;
    sending_ = true;
    batch.assign(1, touch);
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    if (InputRecorder::shared().isOpen()) {
        static constexpr const char* kPhaseNames[] = {"began", "moved", "ended", "cancelled"};
        InputRecorder::shared().touch(kPhaseNames[static_cast<int>(phase)], touch->getID(), touch->getLocationInView());
    }
    switch (phase) {
        case Phase::Began: dispatcher.touchesBegan(batch); break;
        case Phase::Moved: dispatcher.touchesMoved(batch); break;
        case Phase::Ended: dispatcher.touchesEnded(batch); break;
        case Phase::Cancelled: dispatcher.touchesCancelled(batch); break;
    }
    batch.clear();
    if (outer) sending_ = false;
}

void TouchInput::cancelAll() {
    std::vector<std::pair<int, Vec2>> down;
    for (const auto& [id, touch] : touches_) down.emplace_back(id, touch->getLocationInView());
    for (const auto& [id, pixels] : down) cancel(id, pixels);
}

}  // namespace zl
