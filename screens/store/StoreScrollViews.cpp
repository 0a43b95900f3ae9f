/*
 * Builds the rows of the store's three lists from the product catalogue and feeds them to a
 * ScrollList. A rebuild notes the scroll offset, loads its row templates if they are not yet held,
 * fills rows_ with copies of them and ends in finishRebuild, which makes the list ask for its
 * cells again. rows_ owns the rows, while the cells only carry them as children, so a row can move
 * from one cell to another. The list stays empty until the first rebuild, and setRowDelegate has
 * to come before it, because rows take the delegate as they are made. The boosts list also listens
 * for purchases and finished mission tasks while it is on stage.
 */
#include "screens/store/StoreScrollViews.h"

#include "app/NotificationNames.h"
#include "app/QLB2d.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/PurchaseHelper.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "platform/base/Array.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/SceneManager.h"
#include "progress/Adventures.h"
#include "progress/Mission.h"
#include "progress/MissionTask.h"
#include "screens/bank/PackItemLayout.h"
#include "screens/side/LayoutScene.h"

namespace zl {

namespace {

// Makes a row by copying the template into a fresh object. The row is autoreleased, so the caller
// must hand it to addRow, whose rows_ entry keeps it alive after the pool drains.
template <class Row>
Row* newRow(const QLBGUILayout* source, QLBGUILoadLayoutDelegate* delegate, StoreRowDelegate* rowDelegate) {
    auto* row = new Row();
    row->autorelease();
    row->init();
    row->copyFrom(source, delegate);
    row->setDelegate(rowDelegate);
    return row;
}

// The products of a category in category order (empty when it does not exist).
std::vector<VGSInAppPurchase*> productsOf(const char* category) {
    // The vector holds plain pointers and retains nothing; entries of another type are left out.
    std::vector<VGSInAppPurchase*> out;
    if (Array* products = VGSInAppPurchaseCatalog::sharedCatalog()->inAppPurchasesForCategory(category))
        for (size_t i = 0; i < products->count(); ++i)
            if (auto* p = products->objectAtIndexAs<VGSInAppPurchase>(i)) out.push_back(p);
    return out;
}

}  // namespace

// --- Shared -----------------------------------------------------------------------------------

bool StoreScrollView::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                QLBGUILoadLayoutDelegate* delegate) {
    if (!Node::init()) return false;
    // The size has to be set before the list is created, since the list takes its viewport from
    // getContentSize().
    setContentSize(layout->sizeWithDescription(item, layout->getContentSize()));
    // The layout item's id doubles as the name of the row template: the character and upgrade
    // lists load this file, while the boosts list uses two fixed names.
    rowFile_ = json::text(item, "id") + ".json";
    list_ = ScrollList::create(this, getContentSize());
    list_->setTouchPriority(1);  // the rows' buttons first
    list_->setDelegate(this);
    addChild(list_.get());
    return true;
}

// Answers the template loader, which gets this view as its delegate: imported layouts are offered
// the full width of the list and a height of 0, whatever their name.
Size StoreScrollView::QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) {
    return {getContentSize().width, 0};
}

// An empty path means that the file was not found; loadTemplate relies on this.
std::string StoreScrollView::QLBGUIProvidePathForAssetFile(const std::string& fileName) {
    return GuiPackDelegate::guiAssetPath(fileName);
}

// Takes over the reference that came with new. On success one more is retained for the caller, who
// must adopt it; when the path is empty, the local owner releases the layout and it is destroyed.
QLBGUILayout* StoreScrollView::loadTemplate(QLBGUILayout* layout, const std::string& fileName) {
    RefPtr<QLBGUILayout> owned = RefPtr<QLBGUILayout>::adopt(layout);
    const std::string path = QLBGUIProvidePathForAssetFile(fileName);
    if (path.empty()) return nullptr;
    layout->initWithLayoutDescription(QLBGUILayout::readLayoutFile(path).root(), this);
    layout->retain();  // the caller keeps it
    return layout;
}

// Only x is changed, so the row keeps the y of its template. With a widthRatio of 1.5 the row sits
// at x = 12.
void StoreScrollView::addRow(QLBGUILayout* row) {
    if (usesPadLayouts()) row->setPosition({8 * QLB2d::sharedInstance()->widthRatio, row->getPosition().y});
    rows_.push_back(row);
}

// The offset is set after the reload, so the list ends at the given position whatever the reload
// does to it.
void StoreScrollView::finishRebuild(float offset) {
    list_->reloadData();
    list_->setOffset(offset);
}

// Searches from the top and returns the first match. The cast passes over item-pack rows, which
// are not StoreRowLayouts.
StoreRowLayout* StoreScrollView::rowForItem(const std::string& item) const {
    for (const RefPtr<QLBGUILayout>& row : rows_)
        if (auto* store = dynamic_cast<StoreRowLayout*>(row.get()); store && store->itemIdentifier() == item) return store;
    return nullptr;
}

// Works because the cells of a list share one height: row 3 of the boosts list is at 3 x 90 = 270.
// The index is not checked against the number of rows.
void StoreScrollView::scrollToRow(size_t index) { list_->setOffset(static_cast<float>(index) * cellSize_.height); }

void StoreScrollView::redrawRows() {
    for (const RefPtr<QLBGUILayout>& row : rows_)
        if (auto* store = dynamic_cast<StoreRowLayout*>(row.get())) store->redraw();
}

// An index past the last row gives an empty cell.
ScrollListCell* StoreScrollView::cellAtIndex(ScrollList* list, unsigned idx) {
    ScrollListCell* cell = ScrollListCell::create();
    if (idx < rows_.size()) {
        // The row may still hang in an earlier cell, and a node can have only one parent. Passing
        // false keeps its running actions and callbacks, and rows_ keeps it alive in between.
        rows_[idx]->removeFromParentAndCleanup(false);
        cell->addChild(rows_[idx].get());
    }
    return cell;
}

// --- Boosts -----------------------------------------------------------------------------------

void BoostsScrollView::rebuild() {
    // Read before the rows change, so that the player stays at the same place in the list.
    const float offset = list_->getOffset();
    // Loaded once and shared by later rebuilds; a template that was missing is tried again next
    // time.
    if (!boostTemplate_) boostTemplate_ = RefPtr<QLBGUILayout>::adopt(loadTemplate(new BoostItemLayout(), padVariant("widget-boosts-panel")));
    if (!packTemplate_) packTemplate_ = RefPtr<QLBGUILayout>::adopt(loadTemplate(new PackItemLayout(), padVariant("widget-starter-pack")));
    rows_.clear();
    for (VGSInAppPurchase* pack : productsOf(goods::kCategoryItemPacks)) {
        // Without a pack template the packs are skipped and the other rows are still built.
        if (pack->customBool(goods::kParamHidden) || !packTemplate_) continue;
        auto* row = new PackItemLayout();
        row->autorelease();
        row->init();
        packTemplate_->copyWithDelegate(row, this);
        row->setBoost(pack);
        addRow(row);
    }
    auto addBoost = [this](VGSInAppPurchase* product) {
        BoostItemLayout* row = newRow<BoostItemLayout>(boostTemplate_.get(), this, rowDelegate_);
        row->setProduct(product);
        addRow(row);
    };
    for (VGSInAppPurchase* boost : productsOf(goods::kCategoryBoosts))
        if (!boost->customBool(goods::kParamHidden)) addBoost(boost);
    Adventures* adventures = Adventures::sharedInstance();
    if (Mission* mission = adventures->currentMission()) {
        Array* tasks = mission->getTasks();
        // The index must be the task's place in the whole mission, not among the open ones: with
        // task 0 complete and 1 and 2 open, skips are asked for 1 and 2.
        for (size_t i = 0; tasks && i < tasks->count(); ++i) {
            auto* task = tasks->objectAtIndexAs<MissionTask>(i);
            if (!task || task->isComplete()) continue;
            if (VGSInAppPurchase* skip = adventures->iapToSkipCurrentMissionTask(static_cast<int>(i))) addBoost(skip);
        }
    }
    // These rows must stay last, because the purchase observer in onEnter finds the coin doubler
    // through rows_.back(). Unlike packs and boosts, they are not filtered by the hidden flag.
    for (VGSInAppPurchase* iap : productsOf(goods::kCategoryIAP)) addBoost(iap);
    finishRebuild(offset);
}

void BoostsScrollView::onTaskComplete() {
    bool slid = false;
    for (const RefPtr<QLBGUILayout>& row : rows_) {
        auto* boost = dynamic_cast<BoostItemLayout*>(row.get());
        if (!boost || boost->getKind() != BoostItemLayout::Kind::Skip) continue;
        MissionTask* task = Adventures::sharedInstance()->activeMissionTaskFromIAP(boost->getProduct());
        // A skip product that no longer belongs to an active task counts as done too.
        const bool done = !task || task->isComplete();
        if (!done || VGSInventory::numberOfItem(boost->itemIdentifier()) < 1) continue;
        boost->slideOut(getContentSize().width);
        slid = true;
    }
    if (!slid) return;
    // Waits until the loop has ended, because rebuild() clears the rows_ that the loop walks
    // through.
    rebuild();
    // Replaces the offset that rebuild() has just restored: a window 480 high gives 57.6.
    list_->setOffset(0.12f * SceneManager::shared().getWinSize().height);
}

void BoostsScrollView::onEnter() {
    Node::onEnter();
    NotificationHub& hub = NotificationHub::shared();
    hub.addObserver(this, notification::BoostPurchaseSucceed, [this](Ref*) {
        const std::string& last = PurchaseHelper::instance()->getLastPurchasedId();
        if (last == "com.wexo1.zorblift2.coindoubler" && !rows_.empty()) {
            if (auto* row = dynamic_cast<StoreRowLayout*>(rows_.back().get())) row->redraw();
        } else if (last == PackItemLayout::kKitProduct) {
            NotificationHub::shared().postNotification(notification::showAdventureKitPurchaseSuccess);
        }
    });
    hub.addObserver(this, notification::QLB_Mission_Task_Complete, [this](Ref*) { onTaskComplete(); });
}

// Both observers capture this, so they must be gone before the view is; onEnter adds them again on
// the next showing.
void BoostsScrollView::onExit() {
    NotificationHub& hub = NotificationHub::shared();
    hub.removeObserver(this, notification::BoostPurchaseSucceed);
    hub.removeObserver(this, notification::QLB_Mission_Task_Complete);
    Node::onExit();
}

// --- Characters -------------------------------------------------------------------------------

void MonsterScrollView::rebuild() {
    const float offset = list_->getOffset();
    if (!template_) template_ = RefPtr<QLBGUILayout>::adopt(loadTemplate(new MonsterItemLayout(), rowFile_));
    rows_.clear();
    // Characters are not filtered by the hidden flag, so each one in the category gets a row.
    for (VGSInAppPurchase* character : productsOf(goods::kCategoryCharacters)) {
        MonsterItemLayout* row = newRow<MonsterItemLayout>(template_.get(), this, rowDelegate_);
        row->setProduct(character);
        addRow(row);
    }
    finishRebuild(offset);
}

// --- Upgrades ---------------------------------------------------------------------------------

void UpgradesScrollView::rebuild() {
    const float offset = list_->getOffset();
    if (!template_) template_ = RefPtr<QLBGUILayout>::adopt(loadTemplate(new UpgradeItemLayout(), rowFile_));
    rows_.clear();
    // A vector rather than a map keeps the catalogue order. Products titled A, B, A become two
    // rows: A with two levels, then B with one.
    std::vector<std::pair<std::string, std::vector<RefPtr<VGSInAppPurchase>>>> powerups;  // by title, first seen first
    for (VGSInAppPurchase* level : productsOf(goods::kCategoryPowerups)) {
        auto same = std::find_if(powerups.begin(), powerups.end(),
                                 [&](const auto& entry) { return entry.first == level->getTitle(); });
        // The iterator returned by insert is used because the insertion may move the elements and
        // leave the old one invalid.
        if (same == powerups.end()) same = powerups.insert(powerups.end(), {level->getTitle(), {}});
        same->second.push_back(level);
    }
    for (auto& [title, levels] : powerups) {
        UpgradeItemLayout* row = newRow<UpgradeItemLayout>(template_.get(), this, rowDelegate_);
        row->setLevels(levels);
        row->seedLevelRecord();
        row->redraw();
        addRow(row);
    }
    finishRebuild(offset);
}

}  // namespace zl
