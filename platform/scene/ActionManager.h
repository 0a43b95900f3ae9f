// ActionManager: holds the running node actions and steps each of them once per frame.
//
// The Scheduler steps it first in every frame, before any node update. Within one pass:
// - targets are visited in the order they got their first running action, and each target's
//   actions in the order they were added; counts are re-read as the pass goes, so an action
//   started during the pass (on any target, new ones included) is stepped in the same pass,
//   unless its target was already visited and still had other actions running;
// - an action that is done after its step is stopped and removed at once;
// - an action removed during the pass (by itself, by another, or because its target was
//   cleaned up or freed) is never stepped again and is released after the pass;
// - an action that runs repeatedly (NodeAction::runsRepeatedly) and is held elsewhere rests in
//   its place once done: it counts as not running, and starting it again wakes it where it
//   lies when no running action of its target stands after it (the order is the same as if
//   it were added anew, which it is otherwise).
// A paused target keeps its actions without stepping them. The manager does not retain
// targets: a node removes its actions when it is cleaned up or freed.
// Cost: a node points at its own entry, so no call looks anything up by target; entries sit
// side by side in blocks, and a steady frame allocates nothing.
// Main thread only; one manager per process (a node's entry belongs to the shared one).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/scene/NodeAction.h"

namespace zl {

class Node;
class Trace;

/// The running actions of one target (defined with the manager).
struct ActionTargetElement;
struct ActionSlot;

/// Runs node actions on their targets, one step per frame.
class ActionManager {
public:
    /// The manager the Scheduler steps (created on first use, never destroyed).
    static ActionManager& shared();

    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    /// Starts `action` (retained) on `target`: startWithTarget now, the first step in the next
    /// pass (or the running one). `paused` applies when the target has no running action yet;
    /// otherwise the target's paused state holds. An action already running is not added twice.
    void addAction(NodeAction* action, Node* target, bool paused);
    /// addAction, unless a running action of `target` has `tag` (getActionByTag finds one):
    /// what an object does for each action its event binds, in one reading of the list.
    /// True when the action was started.
    bool addActionUnlessTagRuns(NodeAction* action, int tag, Node* target, bool paused);
    /// Removes one action wherever it runs (its original target's list). It is not stopped.
    void removeAction(NodeAction* action);
    /// Removes the first action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    /// Removes every action of `target`; its paused state is kept for the next ones.
    void removeAllActionsFromTarget(Node* target);
    /// Forgets `target` entirely (its actions and paused state): a node being freed calls it.
    void removeTarget(Node* target);
    /// Removes every action of every target (tests and shutdown).
    void removeAllActions();
    /// Told by the owner of an action that runs repeatedly that it will not run it again: the
    /// manager stops keeping it once done, and lets it go now if it rests.
    void letGo(NodeAction* action);

    /// The first running action of `target` with `tag`, or null. Tags are kept beside the
    /// actions, so that a look-up reads no action.
    NodeAction* getActionByTag(int tag, Node* target) const;
    /// Told by NodeAction::setTag: the tag kept for `action` on `target` follows its own.
    void retag(NodeAction* action, Node* target);
    /// Actions of `target` still running (done and removed ones are not counted).
    size_t numberOfRunningActionsInTarget(Node* target) const;

    /// Pauses / resumes stepping the actions of `target`.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    /// One pass: steps every action of every target that is not paused.
    void update(float dt);
    /// Asks for the memory a start on `target` will read, ahead of it: its entry at stage 1,
    /// the entry's action list at stage 2 (a Scheduler::Ahead stage of the target's update).
    static void prefetchTarget(const Node* target, int stage);

private:
    using Element = ActionTargetElement;

    ActionManager();
    static Element* findElement(Node* target);
    Element* newElement();
    void detachAt(Element& element, size_t index);
    void finishAt(Element& element, size_t index);
    /// Wakes a resting action; true when it is to be started (it is not when still bound).
    bool wakeAt(Element& element, size_t index);
    bool restBound(Element& element, size_t index);
    static void unbindResting(ActionSlot& slot);
    bool startAgainAt(Element& element, size_t index, Node* target);
    void append(Element* element, NodeAction* action, Node* target, bool paused);
    static void startNow(NodeAction* action, Node* target);
    static void closeHoles(Element& element);
    void stepElement(Element& element, float dt);
    void prefetchAhead(size_t index) const;
    const Element* elementAhead(size_t index, size_t ahead) const;
    void clearElement(Element& element);
    void moveToBack(Element& element);
    void collectGarbage();

    std::vector<std::unique_ptr<Element[]>> blocks_;  // every element, kBlockSize at a time
    std::vector<Element*> order_;                // stepping order; null where an element left
    std::vector<Element*> spareElements_;        // freed elements kept for reuse
    std::vector<Element*> retiredElements_;      // forgotten during a pass, freed after it
    std::vector<Element*> elementsWithHoles_;    // lost actions during a pass
    std::vector<RefPtr<NodeAction>> graveyard_;  // removed during a pass, released after it
    const Trace& trace_;                         // starts are recorded where they happen
    size_t orderHoles_ = 0;
    size_t passIndex_ = 0;  // the element being stepped
    bool stepping_ = false;
};

}  // namespace zl
