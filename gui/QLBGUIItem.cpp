/*
 * Ties a widget's node to its name and id and passes questions about containers on to that node. A
 * layout copy asks nodeAsContainer first: a container goes through shallowCopy and has its item
 * children copied separately, any other node goes through copy. Ownership differs between the two:
 * shallowCopy gives an autoreleased record, copy one the caller must adopt or release.
 */
#include "gui/QLBGUIItem.h"

#include <typeinfo>

#include "gui/NodeCopy.h"

namespace zl {

QLBGUIItem* QLBGUIItem::create(Node* node, const std::string& name, const std::string& id) {
    auto* item = new QLBGUIItem();
    item->node_ = node;
    item->name_ = name;
    item->id_ = id;
    item->autorelease();
    return item;
}

QLBGUIItem* QLBGUIItem::from(Ref* record) {
    // The exact type match saves the dynamic_cast; subclasses and null fall through to it, and
    // null stays null.
    if (record && typeid(*record) == typeid(QLBGUIItem)) return static_cast<QLBGUIItem*>(record);
    return dynamic_cast<QLBGUIItem*>(record);
}

const QLBCustomChildrenContainer* QLBGUIItem::nodeAsContainer() const {
    // Keyed by node address, so setNode needs no reset: a different node fails this test and is
    // cast anew.
    if (containerOf_ != node_.get()) {
        containerOf_ = node_.get();
        container_ = dynamic_cast<const QLBCustomChildrenContainer*>(node_.get());
    }
    return container_;
}

Node* QLBGUIItem::customChildrenContainer() const {
    const auto* container = nodeAsContainer();
    return container ? container->customChildrenContainer() : nullptr;
}

Ref* QLBGUIItem::shallowCopy() const {
    const auto* container = nodeAsContainer();
    if (!container) return nullptr;
    // The node's own shallow copy: the item children are copied (and registered) by the
    // layout copy, so the copied container ends up with one set of them.
    Node* copied = dynamic_cast<Node*>(container->shallowCopy());
    if (!copied) return nullptr;
    return create(copied, name_, id_);
}

Ref* QLBGUIItem::copy() const {
    if (!node_) return nullptr;
    Node* copied = copyNode(*node_);
    if (!copied) return nullptr;
    auto* item = new QLBGUIItem();
    // The copy arrives already counted for its caller; adopting it avoids a second retain that
    // would leak the node.
    item->node_ = RefPtr<Node>::adopt(copied);
    item->name_ = name_;
    item->id_ = id_;
    return item;
}

bool QLBGUIItem::isEqual(const Ref* other) const {
    if (!other) return false;
    if (const auto* item = dynamic_cast<const QLBGUIItem*>(other)) return item->node_.get() == node_.get();
    return node_ && other == static_cast<const Ref*>(node_.get());
}

}  // namespace zl
