// BankScrollView ("BankScrollView" in layouts): the bank's list, twelve fixed rows: the coin
// doubler, seven gem packs and four coin packs, with the platform store's prices. Rows are
// copies of one template ("%s.json" from the panel's "id"); the bank screen answers asset paths.
#pragma once

#include <string>
#include <vector>

#include "platform/media/Texture.h"
#include "gui/ObjFromName.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/RefPtr.h"
#include "platform/render/ScrollList.h"
#include "screens/bank/BankItemLayout.h"

namespace zl {

class Texture;

/// The bank's list.
class BankScrollView : public Node,
                       public LayoutItemNode,
                       public ScrollListDataSource,
                       public ScrollListDelegate,
                       public QLBGUILoadLayoutDelegate {
public:
    ZL_REGISTRABLE_CLASS(BankScrollView)
    static constexpr float kCellWidth = 260, kCellHeight = 92;  // points

    /// The twelve records, top to bottom, with prices asked of the platform now.
    static std::vector<RefPtr<BankItemInfo>> bankRecords();

    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;
    /// The screen that answers asset paths (not retained).
    void setAssetDelegate(QLBGUILoadLayoutDelegate* delegate) { assets_ = delegate; }
    /// Builds the rows from the records (once).
    void loadCurrencies();
    const std::vector<RefPtr<BankItemLayout>>& getRows() const { return rows_; }
    ScrollList* getList() const { return list_.get(); }

    unsigned numberOfCellsInScrollList(ScrollList* list) override { return static_cast<unsigned>(rows_.size()); }
    Size cellSizeForScrollList(ScrollList* list) override { return {kCellWidth, kCellHeight}; }
    ScrollListCell* cellAtIndex(ScrollList* list, unsigned idx) override;
    void cellTouched(ScrollList* list, ScrollListCell* cell) override {}

    Size QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) override;
    std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) override;

    void onEnter() override;

private:
    RefPtr<BankItemLayout> template_;
    std::vector<RefPtr<BankItemLayout>> rows_;
    std::vector<RefPtr<Texture>> textures_;  // row pictures, kept while the list lives
    RefPtr<ScrollList> list_;
    QLBGUILoadLayoutDelegate* assets_ = nullptr;
    std::string rowFile_;
};

}  // namespace zl
