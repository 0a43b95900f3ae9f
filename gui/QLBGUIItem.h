// QLBGUIItem: the record a layout keeps of one item — its node, name and id — under the item's
// name in the layout's items dictionary. Screens find their widgets through these records,
// and copying a layout copies them.
#pragma once

#include <string>

#include "gui/QLBCustomChildrenContainer.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Node.h"

namespace zl {

/// One item of a loaded layout.
class QLBGUIItem : public Ref, public QLBCustomChildrenContainer {
public:
    /// A new autoreleased record.
    static QLBGUIItem* create(Node* node, const std::string& name, const std::string& id);

    virtual Node* getNode() const { return node_.get(); }
    virtual void setNode(Node* node) { node_ = node; }
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual const std::string& getID() const { return id_; }
    virtual void setID(const std::string& id) { id_ = id; }

    /// The node as a custom children container, or null when it is none.
    const QLBCustomChildrenContainer* nodeAsContainer() const;
    /// The node's children container when the node is a custom children container, else none.
    Node* customChildrenContainer() const override;
    /// When the node is a custom children container: a new autoreleased record holding the
    /// node's own shallow copy (without its item children), the same name and id; else none.
    Ref* shallowCopy() const override;

    /// A new record (count 1) holding a copy of the node, the same name and id; null when the
    /// node's kind cannot be copied.
    Ref* copy() const override;
    /// True for a record with the same node, and for that node itself.
    bool isEqual(const Ref* other) const override;

    /// `record` as an item record, or null (cheap for a record of exactly this class).
    static QLBGUIItem* from(Ref* record);

private:
    RefPtr<Node> node_;
    std::string name_;
    std::string id_;
    // nodeAsContainer() for the node last asked about: every copy of a layout asks again.
    mutable const Node* containerOf_ = nullptr;
    mutable const QLBCustomChildrenContainer* container_ = nullptr;
};

}  // namespace zl
