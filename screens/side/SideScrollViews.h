// The lists the side screens' layouts can name: "AboutScrollView" and "HelpScrollView" (one
// tall row), "FreeCoinsScrollView" (three free-coin offers) and "MoreGamesScrollView" (one row
// per catalog product of the category "More Games"). Each is a node over a vertical
// ScrollList whose rows are layouts read from the file the list item's "id" names.
#pragma once

#include <string>
#include <vector>

#include "gui/ObjFromName.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/RefPtr.h"
#include "platform/render/ScrollList.h"

namespace zl {

/// A side-screen row: a layout that listens for clicks while shown and does nothing with them.
class SideRowLayout : public QLBGUILayout {
public:
    /// Loads `fileName` through `delegate` into this row, then runs setUpRow.
    bool loadRow(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate);
    void onEnter() override;
    void onExit() override;

protected:
    virtual void setUpRow() {}
};

class AboutItemLayout : public SideRowLayout {
public:
    ZL_REGISTRABLE_CLASS(AboutItemLayout)
};

/// The help page: its texts are set here, and its phone swings.
class HelpItemLayout : public SideRowLayout {
public:
    ZL_REGISTRABLE_CLASS(HelpItemLayout)
    void onEnter() override;

protected:
    void setUpRow() override;
};

class FreeCoinItemLayout : public SideRowLayout {
public:
    ZL_REGISTRABLE_CLASS(FreeCoinItemLayout)
};

class MoreGamesSlot : public SideRowLayout {
public:
    ZL_REGISTRABLE_CLASS(MoreGamesSlot)
    QLBGUILayout* newLayoutOfSameKind() const override { return new MoreGamesSlot(); }
};

/// The shared body of the four lists.
class SideScrollView : public Node,
                       public LayoutItemNode,
                       public ScrollListDataSource,
                       public ScrollListDelegate,
                       public QLBGUILoadLayoutDelegate {
public:
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;

    unsigned numberOfCellsInScrollList(ScrollList* list) override = 0;
    Size cellSizeForScrollList(ScrollList* list) override { return cellSize_; }
    ScrollListCell* cellAtIndex(ScrollList* list, unsigned idx) override;
    void cellTouched(ScrollList* list, ScrollListCell* cell) override {}

    Size QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) override;
    std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) override;

    ScrollList* getList() const { return list_.get(); }
    const std::string& getRowFile() const { return rowFile_; }

protected:
    explicit SideScrollView(Size cellSize) : cellSize_(cellSize) {}
    /// Loads what the list needs before its ScrollList exists.
    virtual void prepareRows() {}
    /// The content of a new cell for `idx`.
    virtual Node* rowForIndex(unsigned idx) = 0;

    Size cellSize_;
    std::string rowFile_;
    RefPtr<ScrollList> list_;
    QLBGUILoadLayoutDelegate* screen_ = nullptr;  // the screen's delegate, only while initialising
};

/// One about page, stretched 1.3 wide and 1.15 high.
class AboutScrollView : public SideScrollView {
public:
    ZL_REGISTRABLE_CLASS(AboutScrollView)
    AboutScrollView() : SideScrollView({260, 328}) {}
    unsigned numberOfCellsInScrollList(ScrollList* list) override { return 1; }

protected:
    void prepareRows() override;
    Node* rowForIndex(unsigned idx) override { return row_.get(); }
    RefPtr<AboutItemLayout> row_;
};

/// One help page.
class HelpScrollView : public SideScrollView {
public:
    ZL_REGISTRABLE_CLASS(HelpScrollView)
    HelpScrollView() : SideScrollView({260, 960}) {}
    unsigned numberOfCellsInScrollList(ScrollList* list) override { return 1; }
    HelpItemLayout* getRow() const { return row_.get(); }

protected:
    void prepareRows() override;
    Node* rowForIndex(unsigned idx) override { return row_.get(); }
    RefPtr<HelpItemLayout> row_;
};

/// Three free-coin offers, each row made when its cell is.
class FreeCoinsScrollView : public SideScrollView {
public:
    ZL_REGISTRABLE_CLASS(FreeCoinsScrollView)
    static constexpr int kRowTag = 123;
    FreeCoinsScrollView() : SideScrollView({280, 92.5f}) {}
    unsigned numberOfCellsInScrollList(ScrollList* list) override { return 3; }
    std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) override;

protected:
    Node* rowForIndex(unsigned idx) override;
};

/// One copy of the slot template per "More Games" product; none without that category.
class MoreGamesScrollView : public SideScrollView {
public:
    ZL_REGISTRABLE_CLASS(MoreGamesScrollView)
    MoreGamesScrollView() : SideScrollView({260, 102}) {}
    unsigned numberOfCellsInScrollList(ScrollList* list) override;
    std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) override;

protected:
    void prepareRows() override;
    Node* rowForIndex(unsigned idx) override;
    RefPtr<MoreGamesSlot> template_;
    RefPtr<Array> products_;
};

}  // namespace zl
