// Copying loaded layouts: every item copied and announced once, the copy holding its own
// records, drawing order and announcement order, buttons' children, nodes that are not items,
// and records whose node lives outside the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "gui/QLBBounceButton.h"
#include "gui/QLBGUIItem.h"
#include "gui/QLBGUILayout.h"
#include "tests/gui/layouts/LayoutTestSupport.h"

namespace zl::test {
namespace {

// Each test copies a freshly loaded source with a second delegate, so the recorded calls come from
// the copying alone and not from the loading.
class LayoutCopy : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        source = load("copy-cell.json");
        ASSERT_NE(source, nullptr);
    }
    void TearDown() override {
        // The source, the finished copy and the reported nodes are let go before the base class
        // tears down, so that these members do not keep them alive past it.
        source = nullptr;
        copyDelegate.finished = nullptr;
        copyDelegate.reported.clear();
        LayoutTest::TearDown();
    }

    // The target starts as an empty layout; copyWithDelegate fills it and returns the same
    // pointer.
    QLBGUILayout* copyOfSource() {
        QLBGUILayout* target = QLBGUILayout::create();
        EXPECT_EQ(source->copyWithDelegate(target, &copyDelegate), target);
        return target;
    }

    // The item names of `layout`'s children, in drawing order.
    static std::vector<std::string> childNames(QLBGUILayout* layout, Node* container) {
        // Sorting first puts the children into drawing order. Each child is then matched by
        // pointer with the layout's records, which also cover nodes deeper than the top level, so
        // `container` may be any node of the layout. A child without a record adds no name.
        std::vector<std::string> names;
        container->sortAllChildren();
        for (const RefPtr<Node>& child : container->getChildren()) {
            for (const auto& [name, record] : *layout->getItems())
                if (static_cast<QLBGUIItem*>(record.get())->getNode() == child.get()) names.push_back(name);
        }
        return names;
    }

    // A call that was never made gives calls.size(), which is past every real index, so an
    // EXPECT_LT with the missing call on its left fails.
    static size_t indexOf(const std::vector<std::string>& calls, const std::string& call) {
        return size_t(std::find(calls.begin(), calls.end(), call) - calls.begin());
    }

    RefPtr<QLBGUILayout> source;
    RecordingDelegate copyDelegate;
};

TEST_F(LayoutCopy, EveryItemIsCopiedAndAnnouncedOnceIntoRecordsOfItsOwn) {
    QLBGUILayout* copy = copyOfSource();
    EXPECT_EQ(copy->getLayoutName(), "cell");
    EXPECT_EQ(copy->getDesignSize(), source->getDesignSize());
    EXPECT_EQ(copy->getAtlasPath(), "");
    std::vector<std::string> items = copyDelegate.callsStartingWith("item");
    // Sorted because only the set of announcements and their number matter here; their order has a
    // test of its own below.
    std::sort(items.begin(), items.end());
    // Each entry holds the layout name, the item name and the id, so an item without an id, such
    // as row or title, ends in a space.
    EXPECT_EQ(items, (std::vector<std::string>{"item cell bg panel", "item cell buy buy-id", "item cell buy-face button",
                                               "item cell buy-on star", "item cell icon star", "item cell row ",
                                               "item cell title "}));
    EXPECT_EQ(copyDelegate.calls.front(), "start cell");
    EXPECT_EQ(copyDelegate.calls.back(), "finish cell");
    EXPECT_EQ(copyDelegate.finished.get(), copy);

    std::vector<std::string> copiedNames = copy->getItems()->allKeys(), names = source->getItems()->allKeys();
    // Both key lists are sorted, so the comparison does not depend on the order in which a
    // dictionary gives its keys.
    std::sort(copiedNames.begin(), copiedNames.end());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(copiedNames, names);
    for (const std::string& name : source->getItems()->allKeys()) {
        QLBGUIItem* original = source->itemNamed(name);
        QLBGUIItem* copied = copy->itemNamed(name);
        ASSERT_NE(copied, nullptr) << name;
        // Record and node must both be new objects. A node has one parent, so a node shared by the
        // two layouts could not stand in both trees.
        EXPECT_NE(copied, original) << name;
        EXPECT_NE(copied->getNode(), original->getNode()) << name;
        // typeid of the dereferenced nodes compares their actual classes, so a button copied as a
        // plain node would fail here.
        EXPECT_EQ(typeid(*copied->getNode()), typeid(*original->getNode())) << name;
        EXPECT_EQ(copied->getID(), original->getID()) << name;
        EXPECT_EQ(copied->getNode()->getPosition(), original->getNode()->getPosition()) << name;
    }
}

TEST_F(LayoutCopy, DrawingOrderIsKeptAndChildrenAreAnnouncedBeforeTheirContainer) {
    QLBGUILayout* copy = copyOfSource();
    EXPECT_EQ(childNames(copy, copy), childNames(source.get(), source.get()));
    EXPECT_EQ(childNames(copy, copy->nodeNamed("row")), (std::vector<std::string>{"icon", "title"}));
    const std::vector<std::string>& calls = copyDelegate.calls;
    // By the time a delegate hears of a container, the items inside it have been announced. The
    // same holds for a button and the items it carries, as the last check shows.
    EXPECT_LT(indexOf(calls, "item cell title "), indexOf(calls, "item cell row "));
    EXPECT_LT(indexOf(calls, "item cell icon star"), indexOf(calls, "item cell row "));
    EXPECT_LT(indexOf(calls, "item cell buy-on star"), indexOf(calls, "item cell buy buy-id"));
}

TEST_F(LayoutCopy, CopiedButtonHoldsOneSetOfChildrenTheRegisteredCopies) {
    QLBGUILayout* copy = copyOfSource();
    auto* button = dynamic_cast<QLBBounceButton*>(copy->nodeNamed("buy"));
    ASSERT_NE(button, nullptr);
    Node* visual = button->customChildrenContainer();
    ASSERT_NE(visual, nullptr);
    // Two and not four: the button must not bring clones of its children in addition to the copies
    // made for their records. The parent checks below show that these two are the recorded ones.
    EXPECT_EQ(visual->getChildrenCount(), 2u);
    EXPECT_EQ(copy->nodeNamed("buy-face")->getParent(), visual);
    EXPECT_EQ(copy->nodeNamed("buy-on")->getParent(), visual);
    EXPECT_EQ(button->getName(), "buy");
    EXPECT_EQ(button->getActionSoundName(), "buy.wav");
    EXPECT_EQ(button->getHorizontalPadding(), 4);
}

TEST_F(LayoutCopy, NodesThatAreNotItemsAreLeftOut) {
    // The extra node gets no record, so the source row now has three children while its copy has
    // only icon and title.
    source->nodeNamed("row")->addChild(Node::create());
    QLBGUILayout* copy = copyOfSource();
    EXPECT_EQ(source->nodeNamed("row")->getChildrenCount(), 3u);
    EXPECT_EQ(copy->nodeNamed("row")->getChildrenCount(), 2u);
}

TEST_F(LayoutCopy, RecordWhoseNodeLivesElsewhereIsCopiedUnattached) {
    // The reference keeps the node alive once its parent lets go. Its record stays in the source,
    // so the node is still an item although no path through the tree leads to it.
    RefPtr<Node> background = source->nodeNamed("bg");
    background->removeFromParent();
    QLBGUILayout* copy = copyOfSource();
    ASSERT_NE(copy->nodeNamed("bg"), nullptr);
    EXPECT_EQ(copy->nodeNamed("bg")->getParent(), nullptr);
    // It is still announced once, and the copy's top level is left with row and buy, two children
    // instead of three.
    EXPECT_EQ(copyDelegate.nodesNamed("bg").size(), 1u);
    EXPECT_EQ(childNames(copy, copy).size(), 2u);
}

TEST_F(LayoutCopy, CopyOperationClonesWithoutDelegateAndNestedLayoutsKeepTheirItems) {
    RefPtr<QLBGUILayout> outer = load("nested-outer.json");
    ASSERT_NE(outer, nullptr);
    // copy() returns a reference that the caller owns. adopt takes it over without adding another,
    // which would keep the copy alive for good.
    RefPtr<QLBGUILayout> copy = RefPtr<QLBGUILayout>::adopt(static_cast<QLBGUILayout*>(outer->copy()));
    EXPECT_EQ(copy->getContentSize(), outer->getContentSize());
    auto* nested = dynamic_cast<QLBGUILayout*>(copy->nodeNamed("panel-inner"));
    ASSERT_NE(nested, nullptr);
    EXPECT_NE(nested, outer->nodeNamed("panel-inner"));
    // The nested layout is copied together with its own records: corner is found through the
    // nested copy, and looking it up in the outer one gives null.
    ASSERT_NE(nested->nodeNamed("corner"), nullptr);
    EXPECT_EQ(nested->nodeNamed("corner")->getParent(), nested);
    EXPECT_EQ(copy->itemNamed("corner"), nullptr);
}

TEST(LayoutItemRecord, EqualToRecordsOfTheSameNodeAndToTheNodeItself) {
    RefPtr<Node> node = Node::create();
    QLBGUIItem* record = QLBGUIItem::create(node.get(), "a", "1");
    // Name and id differ on purpose, since the node alone decides whether two records are equal.
    EXPECT_TRUE(record->isEqual(QLBGUIItem::create(node.get(), "b", "2")));
    EXPECT_TRUE(record->isEqual(node.get()));
    EXPECT_FALSE(record->isEqual(Node::create()));
    EXPECT_FALSE(record->isEqual(nullptr));
    EXPECT_EQ(record->shallowCopy(), nullptr);  // a plain node holds its own children
    drainAutoreleasePool();
}

}  // namespace
}  // namespace zl::test
