// ActionManager: the running actions per target and the one pass per frame that steps them.
// Sections: elements, adding and removing, queries, the pass, garbage.
// Cost: a pass touches every element once and every running action once. An action that runs
// repeatedly (a bound event action) rests in its slot once done, so starting it again on the
// next frame writes one flag; one that ends in its step and is held elsewhere is let go at once
// and its slot closed at the end of its target's turn, while both are still in the cache; other
// removals during a pass leave holes that are closed after it. Elements are made in blocks and
// kept for reuse, so a steady frame allocates nothing.
#include "platform/scene/ActionManager.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/Prefetch.h"
#include "platform/base/Trace.h"
#include "platform/scene/Node.h"

namespace zl {

// --- Elements ---------------------------------------------------------------------------------

/// One action of a target: running, or resting until its owner starts it again.
struct ActionSlot {
    RefPtr<NodeAction> action;  // null where an action left during a pass
    int tag = NodeAction::kInvalidTag;  // the action's
    bool resting = false;
    // Resting without its stop, which would only unbind it: it is still bound to the target.
    bool bound = false;
};

/// The actions of one target, in the order they were added.
struct ActionTargetElement {
    Node* target = nullptr;
    bool paused = false;
    bool retired = false;   // forgotten during a pass; freed after it
    bool hasHoles = false;  // listed in elementsWithHoles_
    bool turnHoles = false;  // lost actions that ended in its own turn
    std::vector<ActionSlot> actions;
    size_t live = 0;        // running actions: neither null nor resting
    size_t liveEnd = 0;     // no running action stands at or after this index
    size_t orderIndex = 0;  // where it sits in order_
};

namespace {
constexpr size_t kBlockSize = 64;  // elements made at a time, side by side in memory
// How far ahead (in elements) the pass asks for the memory it will step: an element's target
// and action list first, then the actions the list names and the target's variables, then
// the variables' entries, then the values they hold.
constexpr size_t kListsAhead = 6;
constexpr size_t kActionsAhead = 3;
constexpr size_t kEntriesAhead = 2;
constexpr size_t kValuesAhead = 1;
constexpr size_t kActionBytes = 256;  // asked for per action: a scripted one is about that large
}  // namespace

ActionManager& ActionManager::shared() {
    static ActionManager* manager = new ActionManager();  // never destroyed: nodes may outlive statics
    return *manager;
}

ActionManager::ActionManager() : trace_(Trace::shared()) {}

ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::findElement(Node* target) { return target ? target->actionElement_ : nullptr; }

ActionManager::Element* ActionManager::newElement() {
    if (spareElements_.empty()) {
        blocks_.push_back(std::make_unique<Element[]>(kBlockSize));
        Element* block = blocks_.back().get();
        // Handed out from the front of the block, so targets made in turn sit in turn.
        for (size_t i = kBlockSize; i-- > 0;) spareElements_.push_back(&block[i]);
    }
    Element* element = spareElements_.back();
    spareElements_.pop_back();
    return element;
}

void ActionManager::moveToBack(Element& element) {
    // A target whose actions had all ended starts again behind the others, as a new one would.
    // During a pass only one already visited moves, so that nothing is stepped twice.
    if (element.orderIndex + 1 == order_.size()) return;
    if (stepping_ && element.orderIndex >= passIndex_) return;
    order_[element.orderIndex] = nullptr;
    ++orderHoles_;
    element.orderIndex = order_.size();
    order_.push_back(&element);
}

// --- Adding and removing ----------------------------------------------------------------------

void ActionManager::addAction(NodeAction* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = findElement(target);
    if (element) {
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].action.get() != action) continue;
            startAgainAt(*element, i, target);
            return;
        }
    }
    append(element, action, target, paused);
}

bool ActionManager::addActionUnlessTagRuns(NodeAction* action, int tag, Node* target, bool paused) {
    if (!action || !target) return false;
    Element* element = findElement(target);
    if (element) {
        // One reading of the list answers both questions: is the tag running, and where is
        // the action (resting, when it ran before).
        size_t found = SIZE_MAX;
        for (size_t i = 0; i < element->actions.size(); ++i) {
            const ActionSlot& slot = element->actions[i];
            if (!slot.action) continue;
            if (!slot.resting && slot.tag == tag) return false;
            if (slot.action.get() == action) found = i;
        }
        if (found != SIZE_MAX) return startAgainAt(*element, found, target);
    }
    append(element, action, target, paused);
    return true;
}

bool ActionManager::startAgainAt(Element& element, size_t index, Node* target) {
    if (!element.actions[index].resting) {
        log("ActionManager: an action already running on its target was not added again");
        return false;
    }
    NodeAction* action = element.actions[index].action.get();
    if (wakeAt(element, index)) startNow(action, target);
    return true;
}

void ActionManager::append(Element* element, NodeAction* action, Node* target, bool paused) {
    if (!element) {
        element = newElement();
        element->target = target;
        element->paused = paused;
        element->orderIndex = order_.size();
        order_.push_back(element);
        target->actionElement_ = element;
    } else if (element->live == 0) {
        moveToBack(*element);
    }
    if (action->runsRepeatedly()) {
        // Kept between runs on one target only: on another it is an action like any other.
        Node* last = action->getOriginalTarget();
        if (last && last != target) letGo(action);
    }
    element->actions.push_back(ActionSlot{RefPtr<NodeAction>(action), action->getTag()});
    ++element->live;
    element->liveEnd = element->actions.size();
    startNow(action, target);
}

void ActionManager::startNow(NodeAction* action, Node* target) {
    RefPtr<NodeAction> keep(action);  // a start may clean up its target, and the slot with it
    action->startWithTarget(target);
}

bool ActionManager::wakeAt(Element& element, size_t index) {
    if (element.live == 0) moveToBack(element);
    ++element.live;
    // A bound action is bound to this target already (an action runs repeatedly on one
    // target): its start would change nothing, unless an open trace records it.
    const bool start = !element.actions[index].bound || trace_.isOpen();
    element.actions[index].bound = false;
    // The bound on running actions is not brought down as they end: whether one runs after
    // this one is looked at here, where it matters.
    if (index < element.liveEnd) {
        const size_t stop = std::min(element.liveEnd, element.actions.size());
        bool runningAfter = false;
        for (size_t i = index + 1; i < stop && !runningAfter; ++i)
            runningAfter = element.actions[i].action && !element.actions[i].resting;
        if (!runningAfter) element.liveEnd = index;
    }
    if (index >= element.liveEnd) {
        // Nothing running stands after it: where it lies is where an added one would go.
        element.actions[index].resting = false;
        element.liveEnd = index + 1;
        return start;
    }
    // Running actions stand after it: it goes behind them, as an added one would.
    RefPtr<NodeAction> action = std::move(element.actions[index].action);
    const int tag = element.actions[index].tag;
    element.actions[index].resting = false;
    if (stepping_) {
        if (!element.hasHoles) {
            element.hasHoles = true;
            elementsWithHoles_.push_back(&element);
        }
    } else {
        element.actions.erase(element.actions.begin() + static_cast<ptrdiff_t>(index));
    }
    element.actions.push_back(ActionSlot{std::move(action), tag});
    element.liveEnd = element.actions.size();
    return start;
}

void ActionManager::unbindResting(ActionSlot& slot) {
    // What the stop it was spared would have done, now that it leaves.
    if (!slot.resting || !slot.bound) return;
    slot.bound = false;
    slot.action->stop();
}

void ActionManager::detachAt(Element& element, size_t index) {
    ActionSlot& slot = element.actions[index];
    unbindResting(slot);
    RefPtr<NodeAction> action = std::move(slot.action);
    if (!slot.resting) --element.live;
    slot.resting = false;
    if (stepping_) {
        // The pass may be inside this very action: keep it alive until the pass is over.
        graveyard_.push_back(std::move(action));
        if (!element.hasHoles) {
            element.hasHoles = true;
            elementsWithHoles_.push_back(&element);
        }
        return;
    }
    element.actions.erase(element.actions.begin() + static_cast<ptrdiff_t>(index));
    if (index < element.liveEnd) --element.liveEnd;
    // `action` is released last, when the lists are already consistent.
}

void ActionManager::finishAt(Element& element, size_t index) {
    // Stopped and out of its step: when another owner holds it, letting go frees nothing and
    // calls nothing back, so it need not wait in the graveyard.
    ActionSlot& slot = element.actions[index];
    --element.live;
    if (slot.action->getReferenceCount() > 1) {
        if (slot.action->runsRepeatedly()) {
            slot.resting = true;
            return;
        }
        slot.action.reset();
    } else {
        graveyard_.push_back(std::move(slot.action));
    }
    element.turnHoles = true;
}

bool ActionManager::restBound(Element& element, size_t index) {
    ActionSlot& slot = element.actions[index];
    const NodeAction& action = *slot.action;
    if (!action.runsRepeatedly() || action.getReferenceCount() < 2 || !action.bindsOnly()) return false;
    // Its stop would only unbind it and its next start bind it to this target again: both are
    // spared while it rests here.
    slot.resting = slot.bound = true;
    --element.live;
    return true;
}

void ActionManager::closeHoles(Element& element) {
    auto& actions = element.actions;
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const ActionSlot& s) { return !s.action; }),
                  actions.end());
    element.liveEnd = actions.size();
}

void ActionManager::clearElement(Element& element) {
    if (stepping_) {
        for (size_t i = 0; i < element.actions.size(); ++i) {
            if (element.actions[i].action) detachAt(element, i);
        }
        return;
    }
    std::vector<ActionSlot> doomed;
    doomed.swap(element.actions);
    element.live = 0;
    element.liveEnd = 0;
    for (ActionSlot& slot : doomed) unbindResting(slot);
    // Releasing may free nodes that call back in here: `element` is not touched again.
}

void ActionManager::removeAction(NodeAction* action) {
    if (!action) return;
    Element* element = findElement(action->getOriginalTarget());
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].action.get() == action) {
            detachAt(*element, i);
            return;
        }
    }
}

void ActionManager::letGo(NodeAction* action) {
    if (!action) return;
    action->setRunsRepeatedly(false);
    Element* element = findElement(action->getOriginalTarget());
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        const ActionSlot& slot = element->actions[i];
        if (slot.action.get() != action) continue;
        if (slot.resting) detachAt(*element, i);
        return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        const ActionSlot& slot = element->actions[i];
        if (slot.action && !slot.resting && slot.tag == tag) {
            detachAt(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = findElement(target)) clearElement(*element);
}

void ActionManager::removeTarget(Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    target->actionElement_ = nullptr;
    order_[element->orderIndex] = nullptr;
    ++orderHoles_;
    element->target = nullptr;
    element->retired = true;
    if (stepping_) {
        clearElement(*element);
        retiredElements_.push_back(element);
        return;
    }
    std::vector<ActionSlot> doomed;
    doomed.swap(element->actions);
    *element = Element();
    for (ActionSlot& slot : doomed) unbindResting(slot);
    spareElements_.push_back(element);
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < order_.size(); ++i) {
        if (order_[i]) removeTarget(order_[i]->target);
    }
    if (!stepping_) collectGarbage();
}

// --- Queries ----------------------------------------------------------------------------------

NodeAction* ActionManager::getActionByTag(int tag, Node* target) const {
    const Element* element = findElement(target);
    if (!element) return nullptr;
    for (const ActionSlot& slot : element->actions) {
        if (slot.action && !slot.resting && slot.tag == tag) return slot.action.get();
    }
    return nullptr;
}

void ActionManager::retag(NodeAction* action, Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    for (ActionSlot& slot : element->actions) {
        if (slot.action.get() == action) slot.tag = action->getTag();
    }
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    const Element* element = findElement(target);
    return element ? element->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = findElement(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = findElement(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    const Element* element = findElement(target);
    return element && element->paused;
}

// --- The pass ---------------------------------------------------------------------------------

void ActionManager::update(float dt) {
    stepping_ = true;
    // By index, re-reading the counts: steps may add targets and actions, which then run in
    // this same pass, and may remove anything, which then leaves a null slot.
    for (passIndex_ = 0; passIndex_ < order_.size(); ++passIndex_) {
        prefetchAhead(passIndex_);
        Element* element = order_[passIndex_];
        if (element && !element->paused) stepElement(*element, dt);
    }
    stepping_ = false;
    collectGarbage();
}

void ActionManager::prefetchAhead(size_t index) const {
    // Targets and actions lie all over the heap; asked for early, thousands of them cost little
    // more than a few. Each stage reads only what an earlier stage asked for, so none waits on
    // memory. A prefetch never faults, so a stale address is harmless.
    if (const Element* element = elementAhead(index, kListsAhead)) {
        // A node's first two cache lines hold what steps read of it (its user object among them).
        prefetchBytes(element->target, 2 * kCacheLineBytes);
        __builtin_prefetch(element->actions.data());
    }
    if (const Element* element = elementAhead(index, kActionsAhead)) {
        for (const ActionSlot& slot : element->actions) prefetchBytes(slot.action.get(), kActionBytes);
        // Scripted actions read their target's variables, which its user object holds.
        __builtin_prefetch(element->target->getUserObject());
    }
    if (const Element* element = elementAhead(index, kEntriesAhead)) {
        if (const Dictionary* variables = dynamic_cast<const Dictionary*>(element->target->getUserObject()))
            variables->prefetchEntries();
    }
    if (const Element* element = elementAhead(index, kValuesAhead)) {
        if (const Dictionary* variables = dynamic_cast<const Dictionary*>(element->target->getUserObject()))
            variables->prefetchValues();
    }
}

void ActionManager::prefetchTarget(const Node* target, int stage) {
    // Elements are never freed (only handed out again), so reading one is always safe.
    const Element* element = target->actionElement_;
    if (!element) return;
    if (stage == 1) {
        __builtin_prefetch(element);
    } else if (stage == 2) {
        __builtin_prefetch(element->actions.data());
    }
}

const ActionManager::Element* ActionManager::elementAhead(size_t index, size_t ahead) const {
    if (index + ahead >= order_.size()) return nullptr;
    const Element* element = order_[index + ahead];
    return element && element->target ? element : nullptr;
}

void ActionManager::stepElement(Element& element, float dt) {
    // Held while its actions step, so that one removing it cannot free it under the others;
    // if that was its last owner it is freed (and retired) after its turn.
    RefPtr<Node> keep(element.target);
    for (size_t i = 0; i < element.actions.size(); ++i) {
        if (element.paused || element.retired) break;
        ActionSlot& slot = element.actions[i];
        NodeAction* action = slot.action.get();
        if (!action || slot.resting) continue;
        action->step(dt);
        // The list may have grown in the step: index it afresh.
        if (element.retired || element.actions[i].action.get() != action) continue;  // removed by its step
        if (!action->isDone()) continue;
        if (restBound(element, i)) continue;
        action->stop();
        if (element.retired || element.actions[i].action.get() != action || element.actions[i].resting) continue;
        finishAt(element, i);
    }
    if (!element.turnHoles) return;
    element.turnHoles = false;
    // Closed now, while the list is at hand, unless the garbage pass empties or closes it anyway.
    if (element.retired || element.hasHoles) return;
    closeHoles(element);
}

// --- Garbage ----------------------------------------------------------------------------------

void ActionManager::collectGarbage() {
    for (Element* element : elementsWithHoles_) {
        closeHoles(*element);
        element->hasHoles = false;
    }
    elementsWithHoles_.clear();
    for (Element* element : retiredElements_) {
        element->actions.clear();  // only null slots are left: the graveyard holds the actions
        element->paused = element->retired = element->hasHoles = element->turnHoles = false;
        element->live = element->liveEnd = 0;
        spareElements_.push_back(element);
    }
    retiredElements_.clear();
    if (orderHoles_ > 0) {
        order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
        for (size_t i = 0; i < order_.size(); ++i) order_[i]->orderIndex = i;
        orderHoles_ = 0;
    }
    // Last, with every list consistent: releasing may free nodes that call back in here.
    graveyard_.clear();
}

}  // namespace zl
