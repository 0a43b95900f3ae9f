/*
 * Plays the interface's part of an automatic run. install() gives ScreenAutopilot one chooser per
 * panel, each returning the name of the button to tap or an empty string to wait. The tilt lesson
 * and the boost offer are handled apart: update() watches for them during a run and taps them by
 * simulated touch after a reading time. The per-frame part starts when the launch options ask for
 * the autopilot.
 */
#include "hud/HudAutopilot.h"

#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInventory.h"
#include "gui/QLBBounceButton.h"
#include "gui/ScreenAutopilot.h"
#include "hud/GUIShieldButton.h"
#include "hud/GUIToasterManager.h"
#include "hud/GUIToasterNotifications.h"
#include "hud/NewTeachingLayer.h"
#include "hud/PauseMenuLayer.h"
#include "hud/UILayer.h"
#include "platform/base/RefPtr.h"
#include "platform/base/Trace.h"
#include "platform/input/TouchInput.h"
#include "platform/loop/LaunchOptions.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/SceneManager.h"
#include "progress/PlayerScore.h"
#include "world/Autopilot.h"
#include "world/Game.h"

namespace zl {

namespace {

RefPtr<HudAutopilot>& processPilot() {
    static RefPtr<HudAutopilot> pilot;
    return pilot;
}

// A node's own flag is not enough: one hidden ancestor hides it as well.
bool shownOnScreen(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

std::string tapAlways(const char* name) { return name; }

// A touch that begins and ends at `centre` (world points), as a finger's tap.
void tapAt(int finger, const Vec2& centre, const std::string& what) {
    // Callers give world points while the touch input is fed UI coordinates, so the point is
    // converted once and used for both begin and end.
    const Vec2 pixels = SceneManager::shared().convertToUI(centre);
    TouchInput::shared().begin(finger, pixels);
    TouchInput::shared().end(finger, pixels);
    if (Trace::shared().isOpen()) Trace::shared().record("autopilot", {{"tap", what}});
}

}  // namespace

void HudAutopilot::install() {
    ScreenAutopilot::add(UILayer::kLayoutFile, [](Node* shown) {
        // The chooser receives the loaded layout, whose parent is the HUD layer; under any other
        // parent it chooses nothing.
        auto* hud = shown ? dynamic_cast<UILayer*>(shown->getParent()) : nullptr;
        return hud ? chooseOnHud(*hud) : std::string();
    });
    ScreenAutopilot::add(UILayer::kSaveMePanel, &HudAutopilot::chooseOnSaveMe);
    ScreenAutopilot::add(UILayer::kBuyGemsPanel, [](Node*) { return tapAlways("close"); });
    ScreenAutopilot::add("widget-ingame-buygems-sale", [](Node*) { return tapAlways("close"); });
    for (const char* panel : {"widget-howtoplay", "widget-howtoplay-adventures", "widget-howtoplay-megamode"})
        ScreenAutopilot::add(panel, [](Node*) { return tapAlways("howto-ok"); });
    ScreenAutopilot::add(PauseMenuLayer::kLayoutFile, [](Node*) { return tapAlways("play"); });
    addLaunchOptionsStep(&HudAutopilot::applyLaunchOptions);
}

bool HudAutopilot::applyLaunchOptions(const LaunchOptions& options) {
    if (!options.autopilot) return true;
    // The pilot is created once and kept for the process. Applying the options again reuses it,
    // and start() ignores a second call.
    if (!processPilot()) processPilot() = RefPtr<HudAutopilot>::adopt(new HudAutopilot());
    processPilot()->start();
    Autopilot::setShieldPress(&HudAutopilot::pressShield);
    return true;
}

std::string HudAutopilot::chooseOnHud(UILayer& hud) {
    auto* lesson = dynamic_cast<NewTeachingLayer*>(hud.getChildByTag(UILayer::kTeachingTag));
    if (!lesson) return {};
    if (auto* button = dynamic_cast<QLBBounceButton*>(lesson->getControl())) return button->getName();
    return {};  // the save-me lesson: the panel's own chooser answers it
}

std::string HudAutopilot::chooseOnSaveMe(Node* panel) {
    // A player answers once the panel has slid in and rested a moment, so it can be read.
    static int framesAtRest = 0;
    static uint64_t lastFrame = 0;  // a frame without the panel starts the count again
    const uint64_t frame = SceneManager::shared().getTotalFrames();
    UILayer* hud = UILayer::instance();
    const bool atRest = panel && hud && panel->getPosition().distance(hud->getSaveMeHome()) <= 0.5f;
    // Counts consecutive frames at rest, within half a point of home. Calls at frames 100 and 101
    // give 1 and 2; if the next call comes at frame 150, the gap exceeds one frame and the count
    // is 1 again. A moving panel sets it to 0.
    framesAtRest = atRest && frame <= lastFrame + 1 ? framesAtRest + 1 : (atRest ? 1 : 0);
    lastFrame = frame;
    if (framesAtRest < kReadFrames) return {};
    // Having exactly the price is enough to pay; with fewer gems the panel is skipped.
    const bool pays = VGSInventory::amountOfCurrency(goods::kGems) >= PlayerScore::instance()->getGemsToSaveMe();
    return pays ? "button_saveme_gem" : "SkipButton";
}

bool HudAutopilot::pressShield() {
    UILayer* hud = UILayer::instance();
    GUIShieldButton* shield = hud ? hud->getShieldButton() : nullptr;
    // A press needs an enabled, visible button and no lesson on the HUD, whose own chooser would
    // be tapping at that time. False tells the caller that nothing was pressed.
    if (!shield || !shield->getEnable() || !shownOnScreen(shield) || hud->getChildByTag(UILayer::kTeachingTag)) return false;
    return ScreenAutopilot::tap(shield->getName());
}

void HudAutopilot::start() {
    if (running_) return;
    running_ = true;
    Scheduler::shared().scheduleUpdate(this, Autopilot::kUpdatePriority + 1, false, [this](float dt) { update(dt); });
}

void HudAutopilot::stop() {
    if (!running_) return;
    running_ = false;
    Scheduler::shared().unscheduleUpdate(this);
}

void HudAutopilot::update(float dt) {
    // Outside a run the toasts are not asked for: made before the first scene has loaded the
    // atlases, they would have no pictures.
    auto* game = dynamic_cast<Game*>(SceneManager::shared().getRunningScene());
    if (!game) return;
    answerTiltLesson(*game, dt);
    useBoost(dt);
}

void HudAutopilot::answerTiltLesson(Game& game, float dt) {
    NewTeachingLayer* lesson = nullptr;
    for (const RefPtr<Node>& child : game.getChildren()) {
        auto* layer = dynamic_cast<NewTeachingLayer*>(child.get());
        if (layer && layer->isTiltLesson()) lesson = layer;
    }
    // A lesson still sliding sets the clock back to zero, so the reading time is counted on a
    // lesson that stands still.
    if (!lesson || lesson->isMoving()) {
        learntFor_ = 0;
        return;
    }
    learntFor_ += dt;
    if (learntFor_ < kReadSeconds) return;
    // Reset before the tap, so if the lesson stays up another full reading time passes before the
    // next one.
    learntFor_ = 0;
    tapAt(ScreenAutopilot::kFinger, lesson->convertToWorldSpace(Vec2()) + Vec2(lesson->getContentSize().width / 2,
                                                                             lesson->getContentSize().height / 2),
          "tilt-lesson");
}

void HudAutopilot::useBoost(float dt) {
    GUIToasterNotifications* toasts = GUIToasterManager::instance()->getToasters();
    QLBGUILayout* boosts = toasts ? toasts->toastNamed(GUIToasterNotifications::kBoostsToast) : nullptr;
    QLBBounceButton* boost = nullptr;
    // The offer has to be the toast now showing, not merely queued. The time spent sliding in
    // counts too, as the toast is current from the start of its slide.
    if (boosts && toasts->getCurrentToast() == boosts) {
        boost = ScreenAutopilot::findButton(boosts, "consume-boost");
        // The mega start is preferred; the multiplier is taken when no mega start button is found.
        if (!boost) boost = ScreenAutopilot::findButton(boosts, "consume-multiplier");
    }
    if (!boost) {
        shownFor_ = 0;
        return;
    }
    shownFor_ += dt;
    if (shownFor_ < kReadSeconds) return;
    shownFor_ = 0;
    const Size size = boost->getContentSize();
    tapAt(kToastFinger, boost->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)), boost->getName());
}

}  // namespace zl
