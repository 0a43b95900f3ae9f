// QLBGUILayout copying: one layout file loaded once, cloned for every list cell or toast.
//
// The copy walks the source's children in child order and copies those that are items,
// depth first, so the copy keeps the source's drawing order; children are announced to the
// delegate before their container. Item records whose node is not among the children (a
// widget that put its node elsewhere) are copied afterwards without being attached.
// Children that are not items (nodes a widget made for itself) are copied only by their
// parent widget's own copy operation.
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
    copyItemsToLayout(target, delegate);
    if (delegate) delegate->QLBGUIFinishedLoadingLayoutNamed(layoutName_, target);
    return target;
}

void QLBGUILayout::copyItemsToLayout(QLBGUILayout* target, QLBGUILoadLayoutDelegate* delegate) const {
    RefPtr<Array> pending = RefPtr<Array>::adopt(new Array());
    if (items_) {
        for (const auto& [name, record] : *items_) pending->addObject(record.get());
    }
    Dictionary* targetItems = target->getItems();
    // The copy is announced with the target's name, which equals this layout's.
    target->copyChildrenRecursivelyFromNode(const_cast<QLBGUILayout*>(this), target, pending.get(), delegate,
                                            targetItems);
    while (!pending->empty()) {
        auto* record = dynamic_cast<QLBGUIItem*>(pending->lastObject());
        RefPtr<Ref> keep(record);
        pending->removeLastObject();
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
    if (!source || !target || !pending || !targetItems) return;
    source->sortAllChildren();
    // By index: the source does not change, but copies of its children may add to `target`.
    for (size_t c = 0; c < source->getChildrenCount(); ++c) {
        Node* child = source->getChildren()[c].get();
        size_t index = Array::npos;
        // Pending holds only item records, so equality is the record's node being the child.
        for (size_t i = 0; i < pending->count(); ++i) {
            if (static_cast<QLBGUIItem*>(pending->objectAtIndex(i))->getNode() == child) {
                index = i;
                break;
            }
        }
        if (index == Array::npos) continue;  // not an item
        RefPtr<QLBGUIItem> record(static_cast<QLBGUIItem*>(pending->objectAtIndex(index)));
        pending->removeObjectAtIndex(index);

        RefPtr<QLBGUIItem> copy;
        Node* nextSource = nullptr;
        Node* nextTarget = nullptr;
        if (!dynamic_cast<QLBCustomChildrenContainer*>(child)) {
            if (Ref* copied = record->copy()) copy = RefPtr<QLBGUIItem>::adopt(static_cast<QLBGUIItem*>(copied));
            nextSource = child;
            nextTarget = copy ? copy->getNode() : nullptr;
        } else {
            copy = dynamic_cast<QLBGUIItem*>(record->shallowCopy());
            nextSource = record->customChildrenContainer();
            nextTarget = copy ? copy->customChildrenContainer() : nullptr;
        }
        if (!copy || !copy->getNode()) continue;  // a kind that cannot be copied

        targetItems->setObject(copy.get(), copy->getName());
        copyChildrenRecursivelyFromNode(nextSource, nextTarget, pending, delegate, targetItems);
        callCreatedCallbackWithDelegate(delegate, nullptr, copy.get());
        if (!copy->getNode()->getParent()) target->addChild(copy->getNode());
    }
}

}  // namespace zl
