/*
 * Keeps one toast layer alive for the whole process and makes sure it is attached where it can be
 * drawn. instance() builds the layer, init() loads the layout, and the load callback hands over
 * the widget found in it. The widget listens for the toast notifications itself; the manager hears
 * the same names so that it can take the notification node's place and, after a completed mission,
 * push the results screen. Scene changes reach the widget through updateSceneInfo(), called from
 * onNotification() or from the per-frame update().
 */
#include "hud/GUIToasterManager.h"

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "gui/QLBGUILayoutManager.h"
#include "gui/SceneFlow.h"
#include "hud/GUIToasterNotifications.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "progress/Adventures.h"

namespace zl {

namespace {

// The nine toast names the widget also subscribes to, plus the scene change. A toast notification
// missing here would still reach the widget but would not make the manager claim the notification
// node.
constexpr const char* kObserved[] = {
    notification::QLBGameJumpOff,        notification::QLBNewHighScore,           notification::QLBMegaMode,
    notification::QLB_Mission_Task_Complete, notification::QLB_Mission_Complete, notification::QLBDailyQuest,
    notification::QLBEasterEggCodeWrong, notification::QLBEasterEggCodeCorrect,   notification::QLBEasterEggCodeDisabled,
    notification::kQLBSceneChangedNotification,
};
// The wait (seconds) before a completed adventure's results are pushed.
constexpr float kAdventureResultsDelay = 0.21f;

RefPtr<GUIToasterManager>& theManager() {
    static RefPtr<GUIToasterManager> manager;
    return manager;
}

}  // namespace

GUIToasterManager* GUIToasterManager::instance() {
    RefPtr<GUIToasterManager>& manager = theManager();
    // The static reference keeps the autoreleased object alive. It is filled after init() has
    // returned, so code reached from init() must not call instance(): it would find the holder
    // empty and build a second manager.
    if (!manager) manager = createAutoreleased<GUIToasterManager>([](GUIToasterManager& m) { return m.init(); });
    return manager.get();
}

void GUIToasterManager::purgeInstance() {
    RefPtr<GUIToasterManager>& manager = theManager();
    if (!manager) return;
    // Detach before letting go, so the scene manager is not left with a node nobody here owns.
    // onExit() depends on isRunning(), which covers a manager entered by hand and never attached.
    if (SceneManager::shared().getNotificationNode() == manager.get()) SceneManager::shared().setNotificationNode(nullptr);
    if (manager->isRunning()) manager->onExit();
    manager = nullptr;
}

bool GUIToasterManager::init() {
    if (!Layer::init()) return false;
    QLBGUILayoutManager::loadLayoutWithFile(kLayoutFile, this);
    NotificationHub& hub = NotificationHub::shared();
    for (const char* name : kObserved) hub.addObserver(this, name, [this](Ref* o) { onNotification(o); });
    // No scene has this layer as a child, so it enters itself; without that it would not count as
    // running until it became the notification node.
    onEnter();
    scheduleUpdate();
    return true;
}

GUIToasterManager::~GUIToasterManager() { NotificationHub::shared().removeAllObservers(this); }

void GUIToasterManager::QLBGUIFinishedLoadingLayoutNamed(const std::string&, QLBGUILayout* layout) {
    addChild(layout);
    // Null when the layout has no such widget or it is of another class; the accessors below then
    // answer false or do nothing.
    setToasters(dynamic_cast<GUIToasterNotifications*>(layout->nodeNamed("widget-notifications")));
}

void GUIToasterManager::setToasters(GUIToasterNotifications* toasters) { toasters_ = toasters; }
bool GUIToasterManager::getSupressNotifications() const { return toasters_ && toasters_->getSupressNotifications(); }
void GUIToasterManager::setSupressNotifications(bool suppressed) {
    if (toasters_) toasters_->setSupressNotifications(suppressed);
}
bool GUIToasterManager::getPaused() const { return toasters_ && toasters_->getPaused(); }
void GUIToasterManager::setPaused(bool paused) {
    if (toasters_) toasters_->setPaused(paused);
}

void GUIToasterManager::onNotification(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    const String* name = info ? info->valueForKey(notification_key::notificationName) : nullptr;
    if (!name) return;
    if (name->text() == notification::kQLBSceneChangedNotification) {
        if (!isRunning()) onEnter();
        else if (toasters_) toasters_->updateSceneInfo();
        return;
    }
    SceneManager& scenes = SceneManager::shared();
    // Another node, or none, holds the place: claim it, enter if needed and stop there. The
    // mission check below runs when the manager was already attached.
    if (scenes.getNotificationNode() != this) {
        scenes.setNotificationNode(this);
        if (!isRunning()) onEnter();
        return;
    }
    if (name->text() == notification::QLB_Mission_Complete && Adventures::sharedInstance()->isRunOver()) {
        // The flag is read again when the delay ends, not now, because a new run may have begun in
        // between and the results must not cover it.
        runAction(Sequence::create({DelayTime::create(kAdventureResultsDelay), CallFunc::create([] {
            if (SettingsManager::sharedSettingsManager()->getBoolForKey("IsInGame")) return;
            SceneFlow::pushScreen("AwardSequenceAdventuresFlow");
        })}));
    }
}

// Nothing tells of a scene change when a scene is replaced or pushed, so the manager sees it
// for itself: once per new running scene.
void GUIToasterManager::update(float) {
    Scene* running = SceneManager::shared().getRunningScene();
    // updateSceneInfo() can queue the boost offer, so calling it on every frame would fill the
    // queue with copies. The scene is remembered weakly, so watching it does not keep a finished
    // scene alive.
    if (running == lastScene_.get()) return;
    lastScene_ = running;
    if (toasters_) toasters_->updateSceneInfo();
}

}  // namespace zl
