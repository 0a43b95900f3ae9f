/*
 * Builds the bank's list by joining a fixed product table with the platform's prices and giving
 * each record a copy of one template row. Setup has two stages: initWithQLBGUIDescription creates
 * the empty list and notes the row file, and the first successful onEnter fills it. The rows live
 * in rows_, and the scroll list's cells only borrow them.
 */
#include "screens/bank/BankScrollView.h"

#include "app/DesignResolution.h"
#include "app/QLB2d.h"
#include "goods/PurchaseHelper.h"
#include "platform/io/FileSystem.h"
#include "platform/media/Texture.h"
#include "platform/media/TextureStore.h"
#include "screens/side/LayoutScene.h"

namespace zl {

namespace {

struct BankRow {
    const char* identifier;
    const char* title;
    const char* category;
    const char* description;
    const char* imageDirectory;
};

constexpr char kGemPictures[] = "dlc/store-payloads/com.fernwick.zorblift2.gems";
constexpr char kCoinPictures[] = "dlc/store-payloads/com.fernwick.zorblift2.coins";
// The order here is the order on screen. An identifier serves as the product asked for, as the
// picture's file name and as the source of the usage event, so the three must change together. The
// category must match a kind that BankItemLayout::updateUi compares with, or the row shows no
// description.
constexpr BankRow kBankRows[] = {
    {"com.wexo1.zorblift2.coindoubler", "Coin Doubler", "IAP", "Every coin becomes\n worth double!\nLasts forever!",
     "dlc/store-payloads/com.fernwick.zorblift2.coindoubler"},
    {"com.wexo1.zl2.gems1", "5 gems", "Gems", "          ", kGemPictures},
    {"com.wexo1.zl2.gems2", "10 gems", "Gems", "      ", kGemPictures},
    {"com.wexo1.zl2.gems3", "15 gems", "Gems", "       ", kGemPictures},
    {"com.wexo1.zl2.gems4", "30 gems", "Gems", "      ", kGemPictures},
    {"com.wexo1.zl2.gems5", "68 gems", "Gems", "      ", kGemPictures},
    {"com.wexo1.zl2.gems6", "140 gems", "Gems", "      ", kGemPictures},
    {"com.wexo1.zl2.gems7", "400 gems", "Gems", "       ", kGemPictures},
    {"com.wexo1.zl2.coins1", "10,000 coins", "Coins", "       ", kCoinPictures},
    {"com.wexo1.zl2.coins2", "25,000 coins", "Coins", "        ", kCoinPictures},
    {"com.wexo1.zl2.coins3", "50,000 coins", "Coins", "        ", kCoinPictures},
    {"com.wexo1.zl2.coins4", "140,000 coins", "Coins", "        ", kCoinPictures},
};

}  // namespace

std::vector<RefPtr<BankItemInfo>> BankScrollView::bankRecords() {
    std::vector<RefPtr<BankItemInfo>> records;
    for (const BankRow& row : kBankRows) {
        // adopt takes over the reference that new created; retaining it once more would leak the
        // record.
        RefPtr<BankItemInfo> record = RefPtr<BankItemInfo>::adopt(new BankItemInfo());
        // The price is read when the record is made, so rows already built keep the price of that
        // moment.
        record->setInfo(row.identifier, row.title, PurchaseHelper::instance()->getPriceByPurchaseId(row.identifier),
                        row.category, row.description, row.imageDirectory);
        records.push_back(record);
    }
    return records;
}

bool BankScrollView::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                               QLBGUILoadLayoutDelegate* delegate) {
    if (!Node::init()) return false;
    setContentSize(layout->sizeWithDescription(item, layout->getContentSize()));
    // The layout item's id names the row template: an id of "row" would load "row.json".
    rowFile_ = json::text(item, "id") + ".json";
    assets_ = delegate;
    list_ = ScrollList::create(this, getContentSize());
    list_->setTouchPriority(1);  // the rows' buttons first
    list_->setDelegate(this);
    addChild(list_.get());
    return true;
}

Size BankScrollView::QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) {
    return {getContentSize().width, 0};
}

// A delegate, while set, decides the path; once it is cleared, the GUI pack does.
std::string BankScrollView::QLBGUIProvidePathForAssetFile(const std::string& fileName) {
    return assets_ ? assets_->QLBGUIProvidePathForAssetFile(fileName) : GuiPackDelegate::guiAssetPath(fileName);
}

void BankScrollView::onEnter() {
    Node::onEnter();
    loadCurrencies();
}

void BankScrollView::loadCurrencies() {
    // Entering again, for example after a dialog above the bank closes, keeps the existing rows
    // with their click counters and pictures.
    if (!rows_.empty()) return;
    if (!template_) {
        template_ = RefPtr<BankItemLayout>::adopt(new BankItemLayout());
        const std::string path = QLBGUIProvidePathForAssetFile(rowFile_);
        if (path.empty()) return;
        template_->initWithLayoutDescription(QLBGUILayout::readLayoutFile(path).root(), this);
        template_->lookUpNodes(true);
    }
    QLB2d* frame = QLB2d::sharedInstance();
    FileSystem& files = FileSystem::shared();
    for (const RefPtr<BankItemInfo>& record : bankRecords()) {
        BankItemLayout* row = BankItemLayout::copyOf(template_.get(), this);
        // Only x is replaced, by 8 design units scaled to the frame: a width ratio of 2 gives 16.
        // The y of the copied row stays.
        if (usesPadLayouts()) row->setPosition({8 * frame->widthRatio, row->getPosition().y});
        row->setItem(record.get());
        // copyOf returns an autoreleased row, so this entry is what keeps it alive.
        rows_.push_back(row);
        const std::string picture = files.fullPathForFilename(record->picturePath());
        // Loads the picture now, ahead of the row's own asynchronous request for the same path; a
        // record without a file is passed over.
        if (files.isFileExist(picture))
            if (Texture* texture = TextureStore::shared().addImage(picture)) textures_.push_back(texture);
    }
    // Must follow the loop, because cellAtIndex serves its cells from rows_.
    list_->reloadData();
}

ScrollListCell* BankScrollView::cellAtIndex(ScrollList* list, unsigned idx) {
    ScrollListCell* cell = ScrollListCell::create();
    if (idx < rows_.size()) {
        // A node can have only one parent, so the row leaves its earlier cell before it joins the
        // new one. Passing false keeps its running actions, such as the delayed step after a
        // purchase.
        rows_[idx]->removeFromParentAndCleanup(false);
        cell->addChild(rows_[idx].get());
    }
    // An index past the last row gets an empty cell rather than null.
    return cell;
}

}  // namespace zl
