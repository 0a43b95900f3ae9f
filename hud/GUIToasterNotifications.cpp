/*
 * Turns game notifications into queue entries and plays them one at a time. processNotification()
 * and updateSceneInfo() append to the queue, startNext() takes the front entry and begins its
 * slide, and update() moves the toast on by comparing its position with target_ and home_. There
 * is no separate state variable, so those two points and total_ must stay consistent. The first
 * jump, held in jumped_, links the parts: it lets resting time run inside the game, ends the boost
 * offers for that run and releases the boost events stored in pending_.
 */
#include "hud/GUIToasterNotifications.h"

#include <cstdlib>

#include "app/NotificationNames.h"
#include "bridge/Analytics.h"
#include "goods/VGSInventory.h"
#include "gui/GUIParticleNode.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBGUIItem.h"
#include "gui/QLBTTFLabel.h"
#include "hud/HudLabels.h"
#include "hud/UiTrace.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/render/AtlasParticleSystem.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"
#include "progress/Adventures.h"
#include "progress/Mission.h"
#include "progress/MissionTask.h"
#include "world/Game.h"
#include "world/ZLWorld.h"

namespace zl {

namespace {

// The notifications the toasts answer (each with "notificationName" in its object).
constexpr const char* kToastNotifications[] = {
    notification::QLBGameJumpOff,        notification::QLBNewHighScore,           notification::QLBMegaMode,
    notification::QLB_Mission_Task_Complete, notification::QLB_Mission_Complete, notification::QLBDailyQuest,
    notification::QLBEasterEggCodeWrong, notification::QLBEasterEggCodeCorrect,   notification::QLBEasterEggCodeDisabled,
};
constexpr char kScoreBoost[] = "com.fernwick.zorblift2.boosts.scoreboost";
constexpr char kMegaStart[] = "com.fernwick.zorblift2.boosts.megastart";
constexpr int kMegaStartEvent = 23;  // the platform side's custom event for a mega start

std::string nameOf(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    const String* name = info ? info->valueForKey(notification_key::notificationName) : nullptr;
    return name ? name->text() : std::string();
}

bool isGameScene(Scene* scene) { return dynamic_cast<Game*>(scene) != nullptr; }

// Matches by the start of the key, so "speed" also accepts a longer key that begins with it, and
// the first match in the dictionary's order wins. The fallback serves a missing key or a value
// that is not a String; text that is no number gives 0 from strtof, not the fallback.
float optionNumber(Dictionary* options, const char* prefix, float fallback) {
    if (!options) return fallback;
    for (const auto& [key, value] : *options) {
        auto* text = dynamic_cast<String*>(value.get());
        if (text && key.rfind(prefix, 0) == 0) return std::strtof(text->text().c_str(), nullptr);
    }
    return fallback;
}

}  // namespace

GUIToasterNotifications::~GUIToasterNotifications() { NotificationHub::shared().removeAllObservers(this); }

bool GUIToasterNotifications::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* parent,
                                                        QLBGUILoadLayoutDelegate* delegate) {
    // The base class builds the nested toasts, so it must run before they can be hidden and their
    // labels looked up.
    const bool done = QLBGUILayout::initWithQLBGUIDescription(item, parent, delegate);
    if (Dictionary* items = getItems()) {
        for (const auto& [name, value] : *items) {
            auto* record = dynamic_cast<QLBGUIItem*>(value.get());
            if (auto* toast = record ? dynamic_cast<QLBGUILayout*>(record->getNode()) : nullptr) toast->setVisible(false);
        }
    }
    readOptions();
    jumped_ = inGame_ = suppressed_ = paused_ = false;
    // The high-score toast also shows the answers to the hidden codes. Its loaded caption is kept
    // here so that processNotification() can put it back for a real high score.
    if (QLBGUILayout* toast = toastNamed(kHighScoreToast))
        if (auto* label = dynamic_cast<TextLabel*>(toast->nodeNamed(kHighScoreLabel))) highScoreText_ = label->getString();
    if (QLBGUILayout* toast = toastNamed(kAdventureToast)) adventureLabel_ = toast->nodeNamed("adventure_complete_label");
    return done;
}

// Each current value is passed as its own fallback, so an absent option leaves the default: 0.5 s
// for a slide, 4 s at most and 1.5 s at least.
void GUIToasterNotifications::readOptions() {
    speed_ = optionNumber(getOptions(), "speed", speed_);
    maxTime_ = optionNumber(getOptions(), "maxTime", maxTime_);
    minTime_ = optionNumber(getOptions(), "minTime", minTime_);
}

QLBGUILayout* GUIToasterNotifications::toastNamed(const std::string& name) const {
    return dynamic_cast<QLBGUILayout*>(nodeNamed(name));
}

// --- The slide -----------------------------------------------------------------------------------

ActionInterval* GUIToasterNotifications::toastInForNode(Node* node, float time) {
    // The resting place is read when the action is built, not when it runs, so the node must
    // already stand there. A node 60 high at (160, 40) jumps to (160, -60) and then eases back to
    // (160, 40).
    const Vec2 rest = node->getPosition();
    const Vec2 below(rest.x, -node->getContentSize().height);
    return Sequence::create({MoveTo::create(0, below), EaseExponentialOut::create(MoveTo::create(time, rest))});
}

ActionInterval* GUIToasterNotifications::toastOutForNode(Node* node, float time) {
    return EaseExponentialIn::create(MoveTo::create(time, Vec2(node->getPositionX(), -node->getContentSize().height)));
}

NodeAction* GUIToasterNotifications::toastNode(Node* node, float stayTime, float inTime, float outTime,
                                              FiniteTimeAction* first, FiniteTimeAction* second) {
    std::vector<FiniteTimeAction*> steps = {toastInForNode(node, inTime), DelayTime::create(stayTime),
                                            toastOutForNode(node, outTime)};
    if (first) steps.push_back(first);
    if (second) steps.push_back(second);
    return Sequence::create(steps);
}

void GUIToasterNotifications::moveToastWithLayout(Node* toast) {
    // Callers set target_ first. Nothing waits for this action to finish; update() notices the
    // arrival from the toast's position.
    toast->runAction(EaseExponentialInOut::create(MoveTo::create(speed_, target_)));
}

// --- The queue -----------------------------------------------------------------------------------

void GUIToasterNotifications::scheduleToast(Ref* toast) {
    // The queue holds a reference, so a task stays alive until its turn. Equal entries are not
    // merged: a name scheduled twice is shown twice.
    if (toast) queue_.emplace_back(toast);
}

void GUIToasterNotifications::setHighScoreText(const std::string& text) {
    if (QLBGUILayout* toast = toastNamed(kHighScoreToast)) hud_labels::setText(toast->nodeNamed(kHighScoreLabel), text);
}

void GUIToasterNotifications::processNotification(Ref* object) {
    const std::string name = nameOf(object);
    if (name == notification::QLBGameJumpOff) {
        onJumpOff();
    } else if (name == notification::QLBNewHighScore) {
        setHighScoreText(highScoreText_);
        scheduleToast(String::create(kHighScoreToast));
    } else if (name == notification::QLBMegaMode) {
        scheduleToast(String::create(kMegaModeToast));
    } else if (name == notification::QLBDailyQuest) {
        scheduleToast(String::create(kDailyQuestToast));
    } else if (name == notification::QLB_Mission_Task_Complete) {
        // The static cast holds because nameOf() finds a name in nothing but a Dictionary, and a
        // matching name brought us here.
        auto* info = static_cast<Dictionary*>(object);
        auto* task = dynamic_cast<MissionTask*>(info->objectForKey(notification_key::notification));
        // Tasks that carry an achievement get no toast from here.
        if (task && task->getAchievement().empty()) scheduleToast(task);
    } else if (name == notification::QLBEasterEggCodeWrong || name == notification::QLBEasterEggCodeCorrect ||
               name == notification::QLBEasterEggCodeDisabled) {
        setHighScoreText(name == notification::QLBEasterEggCodeWrong     ? "TRY AGAIN"
                         : name == notification::QLBEasterEggCodeCorrect ? "ASCII MODE ACTIVATED!"
                                                                         : "ASCII MODE DISABLED!");
        scheduleToast(String::create(kHighScoreToast));
    }
}

// Sends the boosts chosen before the jump, in the order they were pressed. The list is emptied
// even without a current world, so old choices cannot leak into a later run.
void GUIToasterNotifications::onJumpOff() {
    jumped_ = true;
    ZLWorld* world = ZLWorld::currentWorld();
    if (world)
        for (const std::string& event : pending_) world->sendEvent(event);
    pending_.clear();
}

QLBGUILayout* GUIToasterNotifications::processNotificationObject(Ref* object) {
    auto* task = dynamic_cast<MissionTask*>(object);
    QLBGUILayout* toast = toastNamed(kAdventureToast);
    if (!task || !toast) return nullptr;
    Mission* mission = Adventures::sharedInstance()->currentMission();
    // Markers count from 1 and tasks from 0: index 1 shows "adventure-02" and hides the other two.
    // Without a current mission the index is -1, which matches no marker, so all three are hidden.
    const int index = mission ? mission->indexOfTask(task) : -1;
    for (int marker = 1; marker <= 3; ++marker)
        if (Node* node = toast->nodeNamed(formatString("adventure-%02d", marker))) node->setVisible(marker == index + 1);
    if (auto* label = dynamic_cast<TextLabel*>(adventureLabel_.get())) {
        const Node* background = toast->nodeNamed("background-adventurecomplete");
        const Size box = background ? background->getContentSize() : toast->getContentSize();
        // The text wraps inside 70% of the panel's width and 80% of its height; a 200 by 50
        // background gives a box of 140 by 40.
        label->setDimensions(Size(0.7f * box.width, 0.8f * box.height));
        label->setVerticalAlignment(VerticalTextAlignment::Center);
        label->setString(task->getDescription());
    }
    return toast;
}

void GUIToasterNotifications::updateSceneInfo() {
    SceneManager& scenes = SceneManager::shared();
    inGame_ = isGameScene(scenes.getRunningScene());
    bool gameAnywhere = inGame_;
    // The stack is searched too, because a screen pushed over a run leaves the Game beneath it.
    // jumped_ therefore survives such a screen, and coming back to the run does not bring the
    // boost offer up again. It is cleared once no Game is left anywhere.
    for (const RefPtr<Scene>& scene : scenes.getScenesStack()) gameAnywhere = gameAnywhere || isGameScene(scene.get());
    if (!gameAnywhere) jumped_ = false;
    if (!inGame_ || jumped_) return;
    QLBGUILayout* boosts = toastNamed(kBoostsToast);
    if (!boosts) return;
    // Ownership is read when the scene is followed, and each button is shown or hidden to match,
    // which also brings back a button that onButton() hid in an earlier run.
    const bool multiplier = VGSInventory::numberOfItem(kScoreBoost) >= 1, megaStart = VGSInventory::numberOfItem(kMegaStart) >= 1;
    if (Node* button = boosts->nodeNamed("consume-multiplier")) button->setVisible(multiplier);
    if (Node* button = boosts->nodeNamed("consume-boost")) button->setVisible(megaStart);
    // An offer with nothing in it would only hide the start of the run.
    if (multiplier || megaStart) scheduleToast(String::create(kBoostsToast));
}

void GUIToasterNotifications::onButton(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    auto* button = info ? dynamic_cast<Node*>(info->objectForKey(notification_key::button)) : nullptr;
    QLBGUILayout* boosts = toastNamed(kBoostsToast);
    // The click notification is not limited to this widget's buttons, so presses outside the boost
    // offer are dropped here.
    if (!button || !boosts || !QLBBounceButton::isButton(button, boosts, true)) return;
    // Any button of the offer other than "consume-multiplier" counts as the mega start, so a
    // further button would need its own case.
    const bool multiplier = info->valueForKey(notification_key::buttonName)->text() == "consume-multiplier";
    const std::string event = multiplier ? "increase-multiplier" : "mega-start";
    Adventures::postAdventuresNotification("use", multiplier ? "scoreboost" : "megastart", "", "1");
    // Hidden at once so that the same offer cannot be pressed twice.
    button->setVisible(false);
    ui_trace::record(event, "start");
    ZLWorld* world = ZLWorld::currentWorld();
    // Before the first jump the event waits in pending_ for onJumpOff(); after it, the world gets
    // the event directly.
    if (jumped_ && world) {
        world->sendEvent(event);
        if (!multiplier) Analytics::trackCustomEvent(kMegaStartEvent);
    } else {
        pending_.push_back(event);
    }
}

// --- Per frame -----------------------------------------------------------------------------------

void GUIToasterNotifications::startNext() {
    // Take a reference before the pop, which may drop the last one held on the object.
    RefPtr<Ref> next = queue_.front();
    queue_.pop_front();
    QLBGUILayout* toast = nullptr;
    if (auto* name = dynamic_cast<String*>(next.get())) {
        toast = toastNamed(name->text());
        currentName_ = name->text();
    } else {
        toast = processNotificationObject(next.get());
        currentName_ = kAdventureToast;
    }
    // An entry with no matching toast is dropped: current_ stays null and update() tries the next
    // entry on the following frame.
    if (!toast) return;
    current_ = toast;
    toast->setVisible(true);
    // The layout position is the resting place. It can be read afresh for each showing because
    // update() puts the toast back there after hiding it.
    home_ = toast->getPosition();
    toast->setPosition(Vec2(home_.x, -toast->getContentSize().height));
    target_ = home_;
    total_ = 0;
    moveToastWithLayout(toast);
    ui_trace::record(currentName_, "start");
}

// Advances the current toast by where it stands. With home at y 40 and a height of 60, it slides
// from -60 to 40, rests while target_ equals home_, then gets -60 as its target. On arriving there
// it is far from home_, which marks it as slid out. Suppression holds back new toasts, while one
// already showing runs to its end.
void GUIToasterNotifications::update(float dt) {
    if (!suppressed_ && !current_ && !queue_.empty()) startNext();
    QLBGUILayout* toast = current_.get();
    if (!toast) return;
    const Vec2 at = toast->getPosition();
    if (at.distance(target_) > kArrived) return;  // sliding
    if (at.distance(home_) > kArrived) {           // slid out
        // Back home while invisible, so the next startNext() reads the right resting place.
        toast->setPosition(home_);
        toast->setVisible(false);
        current_ = nullptr;
        ui_trace::record(currentName_, "end");
        return;
    }
    if (total_ == 0) restartParticles(toast);
    // In a run the clock stands until the first jump, so the boost offer remains for as long as
    // the player waits.
    if (!paused_ && (!inGame_ || jumped_)) total_ += dt;
    // With the default times, a lone toast leaves after 4 s of rest; if another is queued, it
    // leaves after 1.5 s, or at once if it has already rested longer.
    if (total_ >= maxTime_ || (!queue_.empty() && total_ >= minTime_)) {
        target_ = Vec2(home_.x, -toast->getContentSize().height);
        moveToastWithLayout(toast);
    }
}

// Walks the whole subtree, since particle nodes may sit at any depth inside a toast. A particle
// node without a system is passed over.
void GUIToasterNotifications::restartParticles(Node* node) {
    for (const RefPtr<Node>& child : node->getChildren()) {
        if (auto* particles = dynamic_cast<GUIParticleNode*>(child.get()))
            if (AtlasParticleSystem* system = particles->getParticles()) system->resetSystem();
        restartParticles(child.get());
    }
}

// Subscriptions last from enter to exit. onExit() removes them all, so entering again does not
// register a handler twice and leave each toast queued twice.
void GUIToasterNotifications::onEnter() {
    QLBGUILayout::onEnter();
    NotificationHub& hub = NotificationHub::shared();
    for (const char* name : kToastNotifications) hub.addObserver(this, name, [this](Ref* o) { processNotification(o); });
    hub.addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* o) { onButton(o); });
    scheduleUpdate();
}

void GUIToasterNotifications::onExit() {
    NotificationHub::shared().removeAllObservers(this);
    unscheduleUpdate();
    QLBGUILayout::onExit();
}

}  // namespace zl
