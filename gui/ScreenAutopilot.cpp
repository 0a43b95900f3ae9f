/*
 * Plays the part of a finger: each scheduled update counts down a rest, asks the registered
 * choosers for a button name and taps that button through TouchInput. choose walks the drawn tree
 * for layouts, and findButton walks it again for the named button, so both see only visible nodes.
 * The chooser table is shared by the whole process, while the rest time and last scene belong to
 * the single bot. Every query goes through tappableScene, which yields nothing during a scene
 * change.
 */
#include "gui/ScreenAutopilot.h"

#include <algorithm>
#include <map>
#include <vector>

#include "gui/QLBBounceButton.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/Trace.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/TransitionScene.h"

namespace zl {

namespace {

std::map<std::string, ScreenAutopilot::Chooser>& choosers() {
    // Built on the first call, so a chooser may be added even from another file's static
    // initialiser.
    static std::map<std::string, ScreenAutopilot::Chooser> table;
    return table;
}

const ScreenAutopilot::Chooser* chooserFor(const std::string& name) {
    auto it = choosers().find(name);
    // The suffix is tried one way only: "gui-ingame-main" finds an entry added as
    // "gui-ingame-main.json", but not the reverse.
    if (it == choosers().end()) it = choosers().find(name + ".json");
    return it == choosers().end() ? nullptr : &it->second;
}

// The visible children of `node` in drawing order: by z-order, then order of arrival.
std::vector<Node*> visibleChildrenInDrawingOrder(const Node& node) {
    std::vector<Node*> children;
    for (const RefPtr<Node>& child : node.getChildren())
        if (child->isVisible()) children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        if (a->getZOrder() != b->getZOrder()) return a->getZOrder() < b->getZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    return children;
}

// Every node under `node` (itself included) that is drawn, in drawing order.
template <class Visit>
void forEachDrawn(Node* node, const Visit& visit) {
    // Returning here skips the whole subtree, so a visible child of a hidden node is not visited.
    if (!node->isVisible()) return;
    visit(node);
    for (Node* child : visibleChildrenInDrawingOrder(*node)) forEachDrawn(child, visit);
}

// The scene the bot may tap in: none while a transition plays or a change is pending.
Scene* tappableScene() {
    SceneManager& scenes = SceneManager::shared();
    Scene* running = scenes.getRunningScene();
    // With a change pending, the running scene is about to leave and a tap would land on the old
    // screen.
    if (!running || scenes.getNextScene() || dynamic_cast<TransitionScene*>(running)) return nullptr;
    return running;
}

}  // namespace

void ScreenAutopilot::add(const std::string& name, Chooser chooser) { choosers()[name] = std::move(chooser); }
void ScreenAutopilot::remove(const std::string& name) { choosers().erase(name); }
void ScreenAutopilot::removeAll() { choosers().clear(); }

ScreenAutopilot& ScreenAutopilot::shared() {
    // Nothing here releases the bot, which keeps the pointer captured by its scheduled update
    // valid.
    static ScreenAutopilot* bot = new ScreenAutopilot();
    return *bot;
}

void ScreenAutopilot::start() {
    // A second start would otherwise schedule the update again and reset the rest.
    if (running_) return;
    running_ = true;
    rest_ = 0;
    Scheduler::shared().scheduleUpdate(this, kUpdatePriority, false, [this](float dt) { update(dt); });
}

void ScreenAutopilot::stop() {
    if (!running_) return;
    running_ = false;
    Scheduler::shared().unscheduleUpdate(this);
}

void ScreenAutopilot::update(float dt) {
    const Scene* scene = SceneManager::shared().getRunningScene();
    // A new scene restarts the rest, and the same frame already counts against it: with dt 0.25,
    // this frame leaves 0.25 and the next reaches 0 and asks.
    if (scene != lastScene_) {
        lastScene_ = scene;
        rest_ = kRestAfterTap;
    }
    rest_ = std::max(0.0f, rest_ - dt);
    if (rest_ > 0) return;
    const std::string name = choose();
    // No rest is set when the choosers wait, so they are asked again on the next frame.
    if (name.empty()) return;
    // Choosers may scroll a list to bring their button into view: a replay looks again.
    if (const Scene* shown = tappableScene()) InputRecorder::shared().look(SceneManager::sceneClassName(*shown));
    // Set before the outcome is known: a missing or off-screen button also costs a rest, which
    // keeps the trace from getting a record every frame.
    rest_ = kRestAfterTap;
    // When the tap fails, a button that still has a centre must lie outside the window; otherwise
    // it was not found.
    const char* outcome = tap(name) ? "tap" : buttonCentre(name) ? "off-screen" : "missing";
    if (Trace::shared().isOpen()) Trace::shared().record("screen-autopilot", {{outcome, name}});
}

std::string ScreenAutopilot::choose() {
    Scene* scene = tappableScene();
    if (!scene) return {};
    std::vector<QLBGUILayout*> layouts;
    forEachDrawn(scene, [&](Node* node) {
        if (auto* layout = dynamic_cast<QLBGUILayout*>(node)) layouts.push_back(layout);
    });
    // Layouts were collected in drawing order, so the reverse walk starts with the topmost. One
    // without a chooser, or whose chooser waits, passes the question to the layout below.
    for (auto it = layouts.rbegin(); it != layouts.rend(); ++it) {
        if (const Chooser* chooser = chooserFor((*it)->getLayoutName())) {
            std::string name = (*chooser)(*it);
            if (!name.empty()) return name;
        }
    }
    const Chooser* own = chooserFor(SceneManager::sceneClassName(*scene));
    return own ? (*own)(scene) : std::string();
}

QLBBounceButton* ScreenAutopilot::findButton(Node* root, const std::string& name) {
    QLBBounceButton* found = nullptr;
    if (!root) return nullptr;
    forEachDrawn(root, [&](Node* node) {
        auto* button = dynamic_cast<QLBBounceButton*>(node);
        if (button && button->getEnable() && button->getName() == name) found = button;  // the last drawn is on top
    });
    return found;
}

std::optional<Vec2> ScreenAutopilot::buttonCentre(const std::string& name) {
    // During a transition the root is null, which findButton answers with null, so the button
    // counts as absent.
    QLBBounceButton* button = findButton(tappableScene(), name);
    if (!button) return std::nullopt;
    const Size size = button->getContentSize();
    return button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

std::optional<Vec2> ScreenAutopilot::reachableCentre(const std::string& name) {
    const std::optional<Vec2> centre = buttonCentre(name);
    if (!centre) return std::nullopt;
    // A finger cannot reach a button laid out past the window's edge.
    const Vec2 pixels = SceneManager::shared().convertToUI(*centre);
    const Size window = SceneManager::shared().getView().getFrameSize();
    // The far edges are exclusive: in a window 800 pixels wide, x = 799 can be reached and x = 800
    // cannot.
    if (pixels.x < 0 || pixels.y < 0 || pixels.x >= window.width || pixels.y >= window.height) return std::nullopt;
    return centre;
}

bool ScreenAutopilot::tap(const std::string& name) {
    const std::optional<Vec2> centre = reachableCentre(name);
    if (!centre) return false;
    const Vec2 pixels = SceneManager::shared().convertToUI(*centre);
    TouchInput& touches = TouchInput::shared();
    // Both events use the same point, so the touch reads as a press without a drag.
    touches.begin(kFinger, pixels);
    touches.end(kFinger, pixels);
    return true;
}

}  // namespace zl
