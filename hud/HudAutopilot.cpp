#include "hud/HudAutopilot.h"

#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInventory.h"
#include "gui/QLBBounceButton.h"
#include "hud/GUIShieldButton.h"
#include "hud/GUIToasterManager.h"
#include "hud/GUIToasterNotifications.h"
#include "hud/NewTeachingLayer.h"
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

constexpr int kFinger = 7;  // a finger id of its own, apart from the mouse's 0

RefPtr<HudAutopilot>& processPilot() {
    static RefPtr<HudAutopilot> pilot;
    return pilot;
}

bool shownOnScreen(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

QLBBounceButton* findButton(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (auto* button = dynamic_cast<QLBBounceButton*>(root); button && button->getName() == name && button->getEnable() &&
                                                             shownOnScreen(button))
        return button;
    for (const RefPtr<Node>& child : root->getChildren())
        if (QLBBounceButton* found = findButton(child.get(), name)) return found;
    return nullptr;
}

Game* runningGame() { return dynamic_cast<Game*>(SceneManager::shared().getRunningScene()); }

}  // namespace

void HudAutopilot::install() { addLaunchOptionsStep(&HudAutopilot::applyLaunchOptions); }

bool HudAutopilot::applyLaunchOptions(const LaunchOptions& options) {
    if (!options.autopilot) return true;
    if (!processPilot()) processPilot() = RefPtr<HudAutopilot>::adopt(new HudAutopilot());
    processPilot()->start();
    Autopilot::setShieldPress(&HudAutopilot::pressShield);
    return true;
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

bool HudAutopilot::tapButton(Node* root, const std::string& name) {
    QLBBounceButton* button = findButton(root, name);
    if (!button) return false;
    const Size size = button->getContentSize();
    const Vec2 centre = button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    const Vec2 pixels = SceneManager::shared().convertToUI(centre);
    TouchInput& touches = TouchInput::shared();
    touches.begin(kFinger, pixels);
    touches.end(kFinger, pixels);
    if (Trace::shared().isOpen())
        Trace::shared().record("autopilot", {{"tap", name}, {"x", double(centre.x)}, {"y", double(centre.y)}});
    return true;
}

bool HudAutopilot::pressShield() {
    UILayer* hud = UILayer::instance();
    GUIShieldButton* shield = hud ? hud->getShieldButton() : nullptr;
    if (!shield || !shield->getEnable() || !shownOnScreen(shield) || hud->getChildByTag(UILayer::kTeachingTag)) return false;
    return tapButton(shield->getParent(), shield->getName());
}

std::string HudAutopilot::chooseOnHud(UILayer& hud) {
    if (auto* lesson = dynamic_cast<NewTeachingLayer*>(hud.getChildByTag(UILayer::kTeachingTag))) {
        Node* control = lesson->getControl();
        if (auto* button = dynamic_cast<QLBBounceButton*>(control)) return button->getName();
        return "button_saveme_gem";  // the save-me lesson
    }
    if (QLBGUILayout* buy = hud.getBuyGemsPanel(); buy && buy->isVisible()) return "close";
    if (QLBGUILayout* panel = hud.getSaveMePanel(); panel && panel->isVisible()) {
        const bool pays = VGSInventory::amountOfCurrency(goods::kGems) >= PlayerScore::instance()->getGemsToSaveMe();
        return pays ? "button_saveme_gem" : "SkipButton";
    }
    for (const char* panel : {"widget-howtoplay", "widget-howtoplay-adventures", "widget-howtoplay-megamode"})
        if (Node* node = hud.getNamed(panel); node && node->isVisible()) return "howto-ok";
    return {};
}

void HudAutopilot::update(float dt) {
    Game* game = runningGame();
    UILayer* hud = UILayer::instance();
    std::string choice;
    Node* root = hud;
    if (game && hud && hud->getGame() == game) {
        if (Node* menu = game->getPauseMenu(); menu && menu->isVisible() && !game->isResumeCountdownRunning()) {
            choice = "play";
            root = menu;
        } else {
            choice = chooseOnHud(*hud);
        }
    }
    // The boosts offered at the start of a run are used as soon as they show. Outside a run the
    // toasts are not asked for: made before the first scene has loaded the atlases, they would
    // have no pictures.
    if (choice.empty() && game) {
        GUIToasterNotifications* toasts = GUIToasterManager::instance()->getToasters();
        QLBGUILayout* boosts = toasts ? toasts->toastNamed(GUIToasterNotifications::kBoostsToast) : nullptr;
        if (boosts && toasts->getCurrentToast() == boosts) {
            root = boosts;
            choice = findButton(boosts, "consume-boost") ? "consume-boost" : "consume-multiplier";
            if (!findButton(boosts, choice)) choice.clear();
        }
    }
    if (choice != lastChoice_) {
        lastChoice_ = choice;
        shownFor_ = 0;
        return;
    }
    if (choice.empty()) return;
    shownFor_ += dt;
    if (shownFor_ < kReadSeconds) return;
    if (tapButton(root, choice)) shownFor_ = 0;
}

}  // namespace zl
