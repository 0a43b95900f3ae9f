#include "screens/award/AwardAutopilot.h"

#include "gui/QLBBounceButton.h"
#include "gui/QLBGUILayout.h"
#include "platform/input/TouchInput.h"
#include "platform/loop/LaunchOptions.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/SceneManager.h"
#include "screens/award/AdventureInfoUI.h"
#include "screens/award/AwardSequence.h"
#include "screens/award/CollectableUnlockedWidget.h"
#include "screens/award/HighScorePopup.h"
#include "screens/award/LuckyBoxLayer.h"
#include "screens/award/LuckyPrizeList.h"
#include "screens/award/MissionCompleteLayer.h"
#include "screens/award/ResultScoreLayer.h"

namespace zl {

namespace {

constexpr int kFinger = 7;  // a finger id of its own, apart from the mouse's 0

// The named item has finished its entrance (a slide, a celebration).
bool settled(Node* layout, const char* name) {
    Node* node = AwardScreen::findNode(dynamic_cast<QLBGUILayout*>(layout), name);
    return !node || node->numberOfRunningActions() == 0;
}

bool visibleWithAncestors(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

template <class Screen>
Screen* screenOf(Node* layout) {
    return layout ? dynamic_cast<Screen*>(layout->getParent()) : nullptr;
}

std::map<std::string, AwardAutopilot::Chooser> makeChoosers() {
    std::map<std::string, AwardAutopilot::Chooser> c;
    c[HighScorePopup::kLayout] = [](Node*) { return std::string("ok"); };
    c[LuckyBoxLayer::kLayout] = [](Node* layout) {
        LuckyBoxLayer* box = screenOf<LuckyBoxLayer>(layout);
        if (!box) return std::string();
        if (box->getState() == LuckyBoxLayer::kClosed) return std::string("luckyboxbutton");
        // A player looks at the prize before going on.
        return std::string(box->isPrizePictureShown() || box->couldNotOpen() ? "ok" : "");
    };
    c[CollectableUnlockedWidget::kLayout] = [](Node* layout) {
        CollectableUnlockedWidget* egg = screenOf<CollectableUnlockedWidget>(layout);
        if (!egg) return std::string();
        return std::string(egg->getState() == CollectableUnlockedWidget::kCreature ? "ok" : "prize");
    };
    c[std::string(AwardSequence::kMissionCompleteLayout) + ".json"] = [](Node* layout) {
        return std::string(settled(layout, "multipliertext") ? "ok" : "");
    };
    const AwardAutopilot::Chooser overview = [](Node* layout) {
        return std::string(settled(layout, "adventurebox03") ? "ok" : "");
    };
    c[AdventureInfoUI::kLayout] = overview;
    c[AdventureInfoUI::kPauseLayout] = overview;
    c[ResultScoreLayer::kLayout] = [](Node*) { return std::string("ok"); };
    c[LuckyPrizeList::kLayout] = [](Node*) { return std::string("close"); };
    return c;
}

// The last visible layout with a chooser, in drawing order (the one on top).
void findTopLayout(Node* node, Node*& top) {
    if (!node || !node->isVisible()) return;
    if (auto* layout = dynamic_cast<QLBGUILayout*>(node))
        if (AwardAutopilot::choosers().count(layout->getLayoutName() + ".json")) top = layout;
    node->sortAllChildren();
    for (const auto& child : node->getChildren()) findTopLayout(child.get(), top);
}

AwardAutopilot*& processPresser() {
    static AwardAutopilot* presser = nullptr;
    return presser;
}

}  // namespace

const std::map<std::string, AwardAutopilot::Chooser>& AwardAutopilot::choosers() {
    static const std::map<std::string, Chooser> all = makeChoosers();
    return all;
}

std::string AwardAutopilot::choose(Node* scene, Node** shown) {
    Node* top = nullptr;
    findTopLayout(scene, top);
    if (shown) *shown = top;
    if (!top) return {};
    auto* layout = static_cast<QLBGUILayout*>(top);
    return choosers().at(layout->getLayoutName() + ".json")(top);
}

QLBBounceButton* AwardAutopilot::findButton(Node* container, const std::string& name) {
    if (!container) return nullptr;
    for (const auto& child : container->getChildren()) {
        Node* node = child.get();
        auto* button = dynamic_cast<QLBBounceButton*>(node);
        if (button && button->getName() == name && button->getEnable() && visibleWithAncestors(button)) return button;
        if (QLBBounceButton* inner = findButton(node, name)) return inner;
    }
    return nullptr;
}

void AwardAutopilot::tap(QLBBounceButton* button) {
    if (!button) return;
    const Size size = button->getContentSize();
    const Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
    const Vec2 pixels = SceneManager::shared().convertToUI(centre);
    TouchInput& touches = TouchInput::shared();
    touches.begin(kFinger, pixels);
    touches.end(kFinger, pixels);
}

void AwardAutopilot::install() { addLaunchOptionsStep(&AwardAutopilot::applyLaunchOptions); }

bool AwardAutopilot::applyLaunchOptions(const LaunchOptions& options) {
    if (!options.autopilot) return true;
    if (!processPresser()) processPresser() = new AwardAutopilot();  // lives for the process
    processPresser()->start();
    return true;
}

void AwardAutopilot::start() {
    if (running_) return;
    running_ = true;
    Scheduler::shared().scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

void AwardAutopilot::stop() {
    if (!running_) return;
    running_ = false;
    Scheduler::shared().unscheduleUpdate(this);
}

void AwardAutopilot::update(float dt) {
    SceneManager& scenes = SceneManager::shared();
    Node* layout = nullptr;
    const std::string choice = choose(scenes.getRunningScene(), &layout);
    if (choice.empty() || choice != lastChoice_ || layout != lastLayout_) {
        lastChoice_ = choice;
        lastLayout_ = layout;
        standing_ = 0;
        return;
    }
    standing_ += dt;
    if (standing_ < kReadSeconds) return;
    if (QLBBounceButton* button = findButton(layout, choice)) {
        tap(button);
        standing_ = -kReadSeconds;  // the tap takes effect on the next frames: do not repeat it at once
    }
}

}  // namespace zl
