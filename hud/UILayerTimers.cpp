// The power-up timers of the heads-up layer: one bar per running power-up, stacked upward from
// the template's place; a repeated power-up restarts its bar, an ended one slides away and
// those above it move down.
#include <algorithm>

#include "app/NotificationNames.h"
#include "hud/GUIPowerupTimer.h"
#include "hud/UILayer.h"
#include "hud/UiTrace.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/IntervalActions.h"
#include "progress/Adventures.h"
#include "progress/PlayerScore.h"

namespace zl {

namespace {
constexpr float kSlide = 0.3f;  // seconds
// Marks a bar's slide, so that a newer slide can stop it by tag and leave the bar's other actions
// running.
constexpr int kMoveTag = 0x7002;
}  // namespace

float UILayer::timerHeight() const { return timerTemplate_ ? timerTemplate_->getContentSize().height : 0; }

// Takes the user info nested in the notification; an object of another type, a missing or empty
// sku, or an absent template or container ends the call with nothing shown.
void UILayer::onPowerupStarted(Ref* object) {
    auto* notice = dynamic_cast<Dictionary*>(object);
    Dictionary* info = notice ? notice->dictionaryForKey(notification_key::userInfo) : nullptr;
    const String* sku = info ? info->valueForKey(notification_key::sku) : nullptr;
    if (!sku || sku->text().empty() || !timerTemplate_ || !timerContainer_) return;
    // Bars are matched by sku, so timers_ holds at most one per power-up. A bar already sliding
    // away has left the list, so the same power-up then gets a fresh bar.
    for (const RefPtr<GUIPowerupTimer>& timer : timers_) {
        if (timer->getSku() != sku->text()) continue;
        GUIPowerupTimer* running = timer.get();
        // The callback holds a plain pointer; hidePowerUpTimer looks it up in timers_ before using
        // it. A restart skips showPowerUpTimer, so it adds nothing to the score's count and posts
        // no adventure notification.
        running->resetTimerWithDescription(info, [this, running] { hidePowerUpTimer(running); });
        ui_trace::record(sku->text(), "start", sku->text());
        return;
    }
    // The copy comes with a reference that adopt takes over; if the start below fails, this
    // pointer's release on return drops the copy.
    auto timer = RefPtr<GUIPowerupTimer>::adopt(static_cast<GUIPowerupTimer*>(timerTemplate_->copy()));
    GUIPowerupTimer* started = timer.get();
    // A power-up without an icon gets no bar: one that never ran would stand in the stack for good.
    if (!started->startWithDescription(info, [this, started] { hidePowerUpTimer(started); })) return;
    showPowerUpTimer(started);
}

void UILayer::showPowerUpTimer(GUIPowerupTimer* timer) {
    const float height = timerHeight();
    // Worked out before the bar joins timers_, so the size is the new bar's index: with height 40,
    // origin y 100 and two bars showing, it goes to y 180.
    const Vec2 target(timerOrigin_.x, timerOrigin_.y + height * timers_.size());
    timer->setPosition(Vec2(target.x, -height));
    timer->setVisible(true);
    timers_.emplace_back(timer);
    timerContainer_->addChild(timer);
    timer->runAction(EaseExponentialOut::create(MoveTo::create(kSlide, target)))->setTag(kMoveTag);
    PlayerScore* score = PlayerScore::instance();
    score->setPowerupTimes(score->getPowerupTimes() + 1);
    Adventures::postAdventuresNotification("collect", "powerup", "", "1");
    ui_trace::record(timer->getSku(), "start", timer->getSku());
}

void UILayer::hidePowerUpTimer(GUIPowerupTimer* timer) {
    auto found = std::find_if(timers_.begin(), timers_.end(), [timer](const RefPtr<GUIPowerupTimer>& t) { return t.get() == timer; });
    // A second call for the same bar stops here, before another slide or trace record.
    if (found == timers_.end()) return;
    // Keeps the bar retained once it is out of the list; the callback's copy does so until the
    // slide has finished.
    RefPtr<GUIPowerupTimer> leaving = *found;
    const size_t index = static_cast<size_t>(found - timers_.begin());
    timers_.erase(found);
    ui_trace::record(timer->getSku(), "end", timer->getSku());
    const float height = timerHeight();
    // A bar that ends while still sliding in would otherwise have two moves setting its position.
    timer->stopActionByTag(kMoveTag);
    timer->runAction(Sequence::create({EaseExponentialIn::create(MoveTo::create(kSlide, Vec2(timer->getPositionX(), -height))),
                                       CallFunc::create([this, leaving] { removeTimer(leaving.get()); })}));
    // After the erase, index names the bar that stood just above. With height 40 and origin y 100,
    // ending the lowest bar moves the one at 140 to 100.
    for (size_t i = index; i < timers_.size(); ++i) {
        GUIPowerupTimer* above = timers_[i].get();
        above->stopActionByTag(kMoveTag);
        const Vec2 place(above->getPositionX(), timerOrigin_.y + above->getContentSize().height * i);
        NodeAction* move = above->runAction(EaseExponentialInOut::create(MoveTo::create(kSlide, place)));
        move->setTag(kMoveTag);
    }
}

void UILayer::removeTimer(GUIPowerupTimer* timer) {
    if (timer && timer->getParent()) timer->removeFromParent();
}

}  // namespace zl
