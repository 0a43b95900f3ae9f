// QLBGUILayout copying: one layout file loaded once, cloned for every list cell or toast.
//
// The copy walks the source's children in child order and copies those that are items,
// depth first, so the copy keeps the source's drawing order; children are announced to the
// delegate before their container. Item records whose node is not among the children (a
// widget that put its node elsewhere) are copied afterwards without being attached.
// Children that are not items (nodes a widget made for itself) are copied only by their
// parent widget's own copy operation.
#include <algorithm>
#include <utility>
#include <vector>

#include "gui/NodeCopy.h"
#include "gui/QLBGUIItem.h"
#include "gui/QLBGUILayout.h"

namespace zl {

Ref* QLBGUILayout::copy() const {
    QLBGUILayout* target = newLayoutOfSameKind();
    target->init();
    copyPropertiesFromNode(*target, *this);
    copyWithDelegate(target, nullptr);
    return target;
}

QLBGUILayout* QLBGUILayout::copyWithDelegate(QLBGUILayout* target, QLBGUILoadLayoutDelegate* delegate) const {
    if (!target) return nullptr;
    if (delegate) delegate->QLBGUIWillStartLoadingLayoutNamed(layoutName_);
    target->layoutName_ = layoutName_;
    target->designSize_ = designSize_;
    target->atlasPath_.clear();  // the atlas stays with the layout that loaded it
    target->items_ = RefPtr<Dictionary>::adopt(new Dictionary());
    if (items_) target->items_->reserve(items_->count());
    copyItemsToLayout(target, delegate);
    if (delegate) delegate->QLBGUIFinishedLoadingLayoutNamed(layoutName_, target);
    return target;
}

// The item records still to copy, in their order, found by node at once: a walk over a
// layout of n items asks for each child, so a search through the list would cost n² steps.
// The index is one sorted block (two allocations for a whole copy, not two per item).
struct QLBGUILayout::PendingItems {
    std::vector<RefPtr<QLBGUIItem>> records;            // in order; null once taken
    std::vector<std::pair<Node*, size_t>> byNode;       // (node, position in records), sorted
    bool sorted = true;

    void reserve(size_t count) {
        records.reserve(count);
        byNode.reserve(count);
    }
    void add(QLBGUIItem* record) {
        byNode.emplace_back(record->getNode(), records.size());
        records.emplace_back(record);
        sorted = false;
    }
    /// Takes the first record still pending whose node is `node`; null when there is none.
    RefPtr<QLBGUIItem> take(Node* node) {
        if (!sorted) {
            std::sort(byNode.begin(), byNode.end());
            sorted = true;
        }
        auto it = std::lower_bound(byNode.begin(), byNode.end(), std::pair<Node*, size_t>(node, 0));
        for (; it != byNode.end() && it->first == node; ++it) {
            if (records[it->second]) return std::move(records[it->second]);
        }
        return nullptr;
    }
};

void QLBGUILayout::copyItemsToLayout(QLBGUILayout* target, QLBGUILoadLayoutDelegate* delegate) const {
    PendingItems pending;
    if (items_) {
        pending.reserve(items_->count());
        for (const auto& [name, record] : *items_)
            if (QLBGUIItem* item = QLBGUIItem::from(record.get())) pending.add(item);
    }
    Dictionary* targetItems = target->getItems();
    // The copy is announced with the target's name, which equals this layout's.
    target->copyChildren(const_cast<QLBGUILayout*>(this), target, pending, delegate, targetItems);
    // The rest, last first.
    for (size_t at = pending.records.size(); at-- > 0;) {
        RefPtr<QLBGUIItem> record = std::move(pending.records[at]);
        if (!record) continue;
        Ref* copied = record->copy();
        if (!copied) continue;
        RefPtr<QLBGUIItem> copy = RefPtr<QLBGUIItem>::adopt(static_cast<QLBGUIItem*>(copied));
        targetItems->setObject(copy.get(), copy->getName());
        target->callCreatedCallbackWithDelegate(delegate, "QLBGUIItem", copy.get());
    }
}

void QLBGUILayout::copyChildrenRecursivelyFromNode(Node* source, Node* target, Array* pending,
                                                   QLBGUILoadLayoutDelegate* delegate, Dictionary* targetItems) const {
    if (!pending) return;
    PendingItems items;
    items.reserve(pending->count());
    for (const auto& object : *pending)
        if (QLBGUIItem* record = QLBGUIItem::from(object.get())) items.add(record);
    copyChildren(source, target, items, delegate, targetItems);
    pending->removeAllObjects();
    for (const RefPtr<QLBGUIItem>& record : items.records)
        if (record) pending->addObject(record.get());
}

void QLBGUILayout::copyChildren(Node* source, Node* target, PendingItems& pending, QLBGUILoadLayoutDelegate* delegate,
                                Dictionary* targetItems) const {
    if (!source || !target || !targetItems) return;
    source->sortAllChildren();
    // By index: the source does not change, but copies of its children may add to `target`.
    for (size_t c = 0; c < source->getChildrenCount(); ++c) {
        Node* child = source->getChildren()[c].get();
        RefPtr<QLBGUIItem> record = pending.take(child);
        if (!record) continue;  // not an item

        RefPtr<QLBGUIItem> copy;
        Node* nextSource = nullptr;
        Node* nextTarget = nullptr;
        if (!record->nodeAsContainer()) {  // the record's node is `child`
            if (Ref* copied = record->copy()) copy = RefPtr<QLBGUIItem>::adopt(static_cast<QLBGUIItem*>(copied));
            nextSource = child;
            nextTarget = copy ? copy->getNode() : nullptr;
        } else {
            copy = QLBGUIItem::from(record->shallowCopy());
            nextSource = record->customChildrenContainer();
            nextTarget = copy ? copy->customChildrenContainer() : nullptr;
        }
        if (!copy || !copy->getNode()) continue;  // a kind that cannot be copied

        targetItems->setObject(copy.get(), copy->getName());
        copyChildren(nextSource, nextTarget, pending, delegate, targetItems);
        callCreatedCallbackWithDelegate(delegate, nullptr, copy.get());
        if (!copy->getNode()->getParent()) target->addChild(copy->getNode());
    }
}

}  // namespace zl
