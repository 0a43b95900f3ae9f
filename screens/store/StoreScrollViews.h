// The store's three lists, each a node over a vertical ScrollList named in the store layout:
//   BoostsScrollView    item packs, boosts, skips of the current mission's open tasks, and
//                       the coin doubler (260 x 90 cells)
//   MonsterScrollView   every character (260 x 110)
//   UpgradesScrollView  one row per power-up, its products as levels (260 x 102)
// Rows are copies of one template per row kind; the store scene is their delegate.
#pragma once

#include <string>
#include <vector>

#include "gui/ObjFromName.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/RefPtr.h"
#include "platform/render/ScrollList.h"
#include "screens/store/StoreRows.h"

namespace zl {

/// The shared body of the three lists.
class StoreScrollView : public Node,
                        public LayoutItemNode,
                        public ScrollListDataSource,
                        public ScrollListDelegate,
                        public QLBGUILoadLayoutDelegate {
public:
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;

    void setRowDelegate(StoreRowDelegate* delegate) { rowDelegate_ = delegate; }
    /// Rebuilds every row from the catalog and the inventory, keeping the scroll offset.
    virtual void rebuild() = 0;
    /// The rows, top to bottom (an item-pack row is a PackItemLayout, not a StoreRowLayout).
    const std::vector<RefPtr<QLBGUILayout>>& getRows() const { return rows_; }
    /// The store row whose item identifier is `item`, or null.
    StoreRowLayout* rowForItem(const std::string& item) const;
    /// Scrolls so that row `index` is at the top.
    void scrollToRow(size_t index);
    /// Redraws every row.
    void redrawRows();
    ScrollList* getList() const { return list_.get(); }

    unsigned numberOfCellsInScrollList(ScrollList* list) override { return static_cast<unsigned>(rows_.size()); }
    Size cellSizeForScrollList(ScrollList* list) override { return cellSize_; }
    ScrollListCell* cellAtIndex(ScrollList* list, unsigned idx) override;
    void cellTouched(ScrollList* list, ScrollListCell* cell) override {}
    Size QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) override;
    std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) override;

protected:
    explicit StoreScrollView(Size cellSize) : cellSize_(cellSize) {}
    /// A template loaded from `fileName` into `layout` (made with new), or null when missing.
    QLBGUILayout* loadTemplate(QLBGUILayout* layout, const std::string& fileName);
    /// Adds a row; under the fixed-height policy it is placed 8 x widthRatio from the left.
    void addRow(QLBGUILayout* row);
    /// Replaces the rows and reloads the list at the same offset.
    void finishRebuild(float offset);

    Size cellSize_;
    std::string rowFile_;
    StoreRowDelegate* rowDelegate_ = nullptr;
    std::vector<RefPtr<QLBGUILayout>> rows_;
    RefPtr<ScrollList> list_;
};

class BoostsScrollView : public StoreScrollView {
public:
    ZL_REGISTRABLE_CLASS(BoostsScrollView)
    BoostsScrollView() : StoreScrollView({260, 90}) {}
    void rebuild() override;
    /// Skip rows whose task is complete and whose item is owned slide out; the list is
    /// rebuilt with its offset at 0.12 of the window height.
    void onTaskComplete();
    void onEnter() override;
    void onExit() override;

private:
    RefPtr<QLBGUILayout> boostTemplate_;
    RefPtr<QLBGUILayout> packTemplate_;
};

class MonsterScrollView : public StoreScrollView {
public:
    ZL_REGISTRABLE_CLASS(MonsterScrollView)
    MonsterScrollView() : StoreScrollView({260, 110}) {}
    void rebuild() override;

private:
    RefPtr<QLBGUILayout> template_;
};

class UpgradesScrollView : public StoreScrollView {
public:
    ZL_REGISTRABLE_CLASS(UpgradesScrollView)
    UpgradesScrollView() : StoreScrollView({260, 102}) {}
    void rebuild() override;

private:
    RefPtr<QLBGUILayout> template_;
};

}  // namespace zl
