/*
 * Fills the scrolling lists of the side screens with rows whose layout file is named after the
 * list's id. The initializer measures the list, lets the subclass prepare its rows, then creates
 * the scroll list with itself as source; cells come from cellAtIndex, which gets its content from
 * rowForIndex. loadRow reads a row's file and reports its start and finish to the delegate, with
 * the row's own adjustments in between. About and help prepare a single row, free coins loads a
 * row per request, and more games copies a template.
 */
#include "screens/side/SideScrollViews.h"

#include "app/NotificationNames.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "platform/base/Array.h"
#include "platform/events/NotificationHub.h"
#include "platform/render/TextLabel.h"
#include "screens/side/LayoutScene.h"
#include "screens/side/SideScreens.h"

namespace zl {

namespace {

// The help page's texts: label, text, and whether the label wraps at 190 points.
struct HelpText {
    const char* label;
    const char* text;
    bool narrow;
};
constexpr HelpText kHelpTexts[] = {
    {"grabtokens5", "Jump on the solid platforms\nbut be careful of others.", false},
    {"grabtokens7", "Collect coins and tokens to\ncharge your Mega Mode!", false},
    {"grabtokens4", "Use a powerup to power up \nto a high score.", false},
    {"grabtokens3", "Watch out! There\nare enemies up ahead.", false},
    {"grabtokens2", "Be careful!\nYou can JUMP on enemies.", true},
    {"grabtokens1", "Ouch! Better\nleave this guy alone.", true},
};
constexpr float kNarrowLabelWidth = 190;  // points

TextLabel* labelNamed(QLBGUILayout* layout, const char* name) { return dynamic_cast<TextLabel*>(layout->nodeNamed(name)); }

}  // namespace

// --- Rows -------------------------------------------------------------------------------------

bool SideRowLayout::loadRow(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate) {
    // A null delegate is treated like a missing file: the method returns false before the delegate
    // is told anything and before the row is initialized.
    const std::string path = delegate ? delegate->QLBGUIProvidePathForAssetFile(fileName) : std::string();
    if (path.empty()) return false;
    const LayoutDocument document = readLayoutFile(path);
    const LayoutValue& root = document.root();
    const std::string name = json::text(root, "export-name");
    delegate->QLBGUIWillStartLoadingLayoutNamed(name);
    initWithLayoutDescription(root, delegate);
    // Runs after the description has been read, so nodeNamed can find the row's nodes, and before
    // the finish report, so the delegate receives the adjusted row.
    setUpRow();
    delegate->QLBGUIFinishedLoadingLayoutNamed(name, this);
    return true;
}

void SideRowLayout::onEnter() {
    QLBGUILayout::onEnter();
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked, [](Ref*) {});
}

void SideRowLayout::onExit() {
    NotificationHub::shared().removeObserver(this, notification::QLBBounceButtonClicked);
    QLBGUILayout::onExit();
}

void HelpItemLayout::setUpRow() {
    if (Node* title = nodeNamed("banktitle2")) title->setPosition({title->getPosition().x, title->getPosition().y - 5});
    float x6 = 0;
    if (TextLabel* six = labelNamed(this, "grabtokens6")) {
        setLabelText(six, "Tilt your device from \nside to side.");
        six->setAnchorPoint({0, 0.5f});
        six->setHorizontalAlignment(TextAlignment::Left);
        // Estimates the left edge from the anchor position, using the width measured after the new
        // text is set. With x 200 and width 160 it gives 200 - 88 - 10 = 102.
        x6 = six->getPosition().x - 0.55f * six->getContentSize().width - 10;
        six->setPosition({x6, six->getPosition().y});
    }
    for (const HelpText& entry : kHelpTexts) {
        TextLabel* label = labelNamed(this, entry.label);
        if (!label) continue;
        if (entry.narrow) label->setDimensions({kNarrowLabelWidth, 0});
        label->setHorizontalAlignment(TextAlignment::Left);
        setLabelText(label, entry.text);
        label->setAnchorPoint({0, 0.5f});
        // The table's labels share one left edge, 10 points left of "grabtokens6": 92 in the
        // example above. Only x changes, so each keeps its own height on the page.
        label->setPosition({x6 - 10, label->getPosition().y});
    }
    if (TextLabel* say = labelNamed(this, "monster-say-en")) {
        say->setColor({0, 0, 0});
        // The speech borrows the font of "grabtokens1"; if that label is missing, it keeps its
        // own.
        if (TextLabel* font = labelNamed(this, "grabtokens1")) say->setFontName(font->getFontName());
        setLabelText(say, "ZORBLIFT!");
    }
}

void HelpItemLayout::onEnter() {
    SideRowLayout::onEnter();
    swingHelpPhone(nodeNamed("howtoplay-phone"));
}

// --- Lists ------------------------------------------------------------------------------------

bool SideScrollView::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                               QLBGUILoadLayoutDelegate* delegate) {
    if (!Node::init()) return false;
    // The size must be known before prepareRows, because rows loaded there ask this list for its
    // width as their import size.
    setContentSize(layout->sizeWithDescription(item, layout->getContentSize()));
    rowFile_ = json::text(item, "id") + ".json";
    // The screen answers asset paths only while prepareRows runs, and the pointer is cleared right
    // after. A row loaded later gets the bare file name back unless the subclass overrides the
    // path method.
    screen_ = delegate;
    prepareRows();
    screen_ = nullptr;
    // The list is created after prepareRows because reloading it asks for counts and rows, which
    // depend on what was prepared.
    list_ = ScrollList::create(this, getContentSize());
    list_->setTouchPriority(1);  // the rows' buttons first
    list_->setDelegate(this);
    addChild(list_.get());
    list_->reloadData();
    return true;
}

Size SideScrollView::QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) {
    return {getContentSize().width, 0};
}

std::string SideScrollView::QLBGUIProvidePathForAssetFile(const std::string& fileName) {
    if (screen_) return screen_->QLBGUIProvidePathForAssetFile(fileName);
    return fileName;
}

ScrollListCell* SideScrollView::cellAtIndex(ScrollList* list, unsigned idx) {
    // A reused cell goes back with the row it already holds, and idx is not applied to it. The
    // free-coins and more-games rows do not depend on idx; a row that did would have to be
    // refilled here.
    if (ScrollListCell* reused = list->dequeueCell()) return reused;
    ScrollListCell* cell = ScrollListCell::create();
    if (Node* row = rowForIndex(idx)) {
        // A row kept by the view may still sit in an earlier cell, and a node must leave its old
        // parent before it can be added to a new one.
        row->removeFromParent();
        cell->addChild(row);
        cell->setContentSize(row->getContentSize());
    }
    return cell;
}

void AboutScrollView::prepareRows() {
    row_ = RefPtr<AboutItemLayout>::adopt(new AboutItemLayout());
    row_->loadRow(rowFile_, this);
    row_->setScaleX(1.3f);
    row_->setScaleY(1.15f);
}

void HelpScrollView::prepareRows() {
    row_ = RefPtr<HelpItemLayout>::adopt(new HelpItemLayout());
    row_->loadRow(rowFile_, this);
}

// Rows are loaded in rowForIndex, also after the initializer has cleared screen_, so paths are
// asked of the interface pack directly.
std::string FreeCoinsScrollView::QLBGUIProvidePathForAssetFile(const std::string& fileName) {
    return GuiPackDelegate::guiAssetPath(fileName);
}

Node* FreeCoinsScrollView::rowForIndex(unsigned idx) {
    auto* row = new FreeCoinItemLayout();
    // The row is not kept by the view: the cell holds it once cellAtIndex has added it as a child.
    row->autorelease();
    row->loadRow(rowFile_, this);
    row->setTag(kRowTag);
    return row;
}

std::string MoreGamesScrollView::QLBGUIProvidePathForAssetFile(const std::string& fileName) {
    return GuiPackDelegate::guiAssetPath(fileName);
}

void MoreGamesScrollView::prepareRows() {
    template_ = RefPtr<MoreGamesSlot>::adopt(new MoreGamesSlot());
    template_->loadRow(rowFile_, this);
    products_ = VGSInAppPurchaseCatalog::sharedCatalog()->inAppPurchasesForCategory("More Games");
}

unsigned MoreGamesScrollView::numberOfCellsInScrollList(ScrollList* list) {
    // Without a product array the list is simply empty; otherwise there is one cell for each
    // product.
    return products_ ? static_cast<unsigned>(products_->count()) : 0;
}

Node* MoreGamesScrollView::rowForIndex(unsigned idx) {
    auto* copy = new MoreGamesSlot();
    copy->autorelease();
    copy->init();
    // Needs template_, which prepareRows sets before the list is created. The new slot is
    // initialized first, then handed to the template to be filled, with this list answering the
    // asset paths.
    return template_->copyWithDelegate(copy, this);
}

}  // namespace zl
