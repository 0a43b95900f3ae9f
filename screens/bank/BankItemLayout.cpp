/*
 * Fills a bank row from its record and carries a purchase from the tap to the platform's answer.
 * Clicks and results arrive through the notification hub between onEnter and onExit, and they
 * reach each row on screen, not just the one concerned. The row therefore compares the clicked
 * button with its own, and asked_ marks the row whose request is open. updateUi can run at any
 * time and derives the whole look from the record, the inventory and pictureLoaded_.
 */
#include "screens/bank/BankItemLayout.h"

#include "app/NotificationNames.h"
#include "bridge/Analytics.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/PurchaseHelper.h"
#include "goods/VGSInventory.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/SpriteNode.h"
#include "screens/side/LayoutScene.h"

namespace zl {

namespace {

constexpr char kCoinDoublerProduct[] = "com.wexo1.zorblift2.coindoubler";
constexpr float kTitleDrop = 5;  // points

}  // namespace

int bankPurchaseEvent(const std::string& productId) {
    static const std::string gems = "com.wexo1.zl2.gems", coins = "com.wexo1.zl2.coins";
    // Turns a numbered product into one of a run of consecutive events: gems3 gives 11 + 3 - 1 =
    // 13 and coins4 gives 18 + 4 - 1 = 21. Another prefix or a number outside the range gives 0,
    // which lets the next test try. The gems end at 17, directly below the first coins event, so
    // an eighth gem pack would need a new range.
    auto numbered = [&](const std::string& prefix, int first, int last, int event) {
        if (productId.compare(0, prefix.size(), prefix) != 0) return 0;
        const int n = std::atoi(productId.c_str() + prefix.size());
        return n >= first && n <= last ? event + n - first : 0;
    };
    if (int event = numbered(gems, 1, 7, 11)) return event;
    if (int event = numbered(coins, 1, 4, 18)) return event;
    if (productId == "com.wexo1.zorblift2.adventurekit") return 105;
    if (productId == kCoinDoublerProduct) return 106;
    return 0;
}

// The row is already autoreleased when it is returned, so a caller that keeps it must retain it.
BankItemLayout* BankItemLayout::copyOf(const BankItemLayout* templateRow, QLBGUILoadLayoutDelegate* delegate) {
    auto* row = new BankItemLayout();
    row->autorelease();
    row->init();
    templateRow->copyWithDelegate(row, delegate);
    row->lookUpNodes(false);
    return row;
}

void BankItemLayout::lookUpNodes(bool fromFile) {
    // The drop is relative, so it is applied once, to the template read from the file; a second
    // pass would move a title from y 40 to 35 and then to 30.
    if (!fromFile) return;
    if (Node* title = nodeNamed("itemquantity")) title->setPosition({title->getPosition().x, title->getPosition().y - kTitleDrop});
}

bool BankItemLayout::coinDoublerOwned() { return VGSInventory::numberOfItem(goods::kCoinDoubler) == 1; }

void BankItemLayout::setItem(BankItemInfo* record) {
    record_ = record;
    updateUi();
}

void BankItemLayout::updateUi() {
    // Hidden before the record is checked, so a row without a record does not show the purchased
    // mark either.
    setShown(nodeNamed("icon-doublecoins-purchased"), false);
    if (!record_) return;
    const std::string& kind = record_->getCategory();
    const bool gems = kind == "Gems", coins = kind == "Coins", doubler = kind == "IAP";
    setShown(nodeNamed("itemquantity"), true);
    setLabelText(nodeNamed("itemquantity"), record_->getTitle());
    setLabelText(nodeNamed("price"), record_->getPrice());
    if (doubler) {
        // An owned doubler trades its price and button for the purchased icon. Hiding the button
        // also stops further purchases, because onClick refuses an invisible one.
        const bool owned = coinDoublerOwned();
        setShown(nodeNamed("price"), !owned);
        setShown(nodeNamed("button-purchase"), !owned);
        setShown(nodeNamed("icon-doublecoins-purchased"), owned);
        setLabelText(nodeNamed("coindoublerdescription"), record_->getDescription());
        setShown(nodeNamed("itembackground"), false);
    } else {
        setShown(nodeNamed("gemdescription"), gems);
        setShown(nodeNamed("coindescription"), coins);
        setLabelText(nodeNamed(gems ? "gemdescription" : "coindescription"), record_->getDescription());
    }
    setShown(nodeNamed("bankitembg"), !doubler);
    setShown(nodeNamed("bg-doublecoinpanel-s9"), doubler);
    setShown(nodeNamed("currencytext"), !doubler);
    setShown(nodeNamed("coindoublertext"), doubler);
    // The holder stays hidden until loadPicture has put a sprite into it.
    setShown(nodeNamed("dummy-bankitem"), pictureLoaded_);
}

bool BankItemLayout::onClick(Ref* button) {
    // The count is taken before the button is looked at, so clicks elsewhere on the screen count
    // too. From 0, the first click makes 1 and is handled, the second makes 2, is dropped and
    // resets to 0, and the third is handled again.
    if (++clicks_ > 1) {
        clicks_ = 0;
        return false;
    }
    Node* own = nodeNamed("button-purchase");
    // By the time of the comparison the button is not null, so a row without a buy button returns
    // there and isVisible is not called on null.
    if (!button || button != own || !own->isVisible()) return false;
    buy();
    return true;
}

void BankItemLayout::buy() {
    const std::string& product = record_ ? record_->getIdentifier() : std::string();
    if (product.empty()) return;
    // Set before the request, so that an answer arriving during onPurchase is already matched to
    // this row.
    asked_ = true;
    tracePurchase(product, "platform", 0, "pending");
    PurchaseHelper::instance()->onPurchase(product);
    if (int event = bankPurchaseEvent(product)) Analytics::trackCustomEvent(event);
}

// Runs on each row on screen for any result; only the row that asked traces it. A failure clears
// the clicks at once, so the next tap can try again.
void BankItemLayout::onPurchaseResult(bool success) {
    if (asked_ && record_) tracePurchase(record_->getIdentifier(), "platform", 0, success ? "bought" : "refused");
    asked_ = false;
    if (!success) {
        clicks_ = 0;
        return;
    }
    // The doubler changes what is owned rather than a total, so a redraw is enough.
    if (PurchaseHelper::instance()->getLastPurchasedId() == kCoinDoublerProduct) {
        updateUi();
        return;
    }
    // Clicks made during the 0.1 second wait are wiped with the earlier ones, so the next tap
    // counts as a first one.
    runAction(Sequence::create({DelayTime::create(kResultDelay), CallFunc::create([this] {
                                    clicks_ = 0;
                                    NotificationHub::shared().postNotification(notification::QLBCurrencyModified);
                                })}));
}

void BankItemLayout::loadPicture() {
    if (!record_ || pictureLoaded_) return;
    FileSystem& files = FileSystem::shared();
    const std::string path = files.fullPathForFilename(record_->picturePath());
    if (!files.isFileExist(path)) return;
    // Keeps the row alive until the texture arrives, even if the bank is closed meanwhile.
    RefPtr<BankItemLayout> keep(this);
    TextureStore::shared().addImageAsync(path, [keep](Texture* texture) {
        Node* holder = keep->nodeNamed("dummy-bankitem");
        // Checked again here because a row that leaves and re-enters early can have two loads
        // under way; the later one must not add a second sprite.
        if (!texture || !holder || keep->pictureLoaded_) return;
        SpriteNode* picture = SpriteNode::createWithTexture(texture);
        const Size box = holder->getContentSize();
        picture->setPosition({box.width / 2, box.height / 2});
        holder->addChild(picture);
        keep->pictureLoaded_ = true;
        keep->updateUi();
    });
}

void BankItemLayout::onEnter() {
    QLBGUILayout::onEnter();
    NotificationHub& hub = NotificationHub::shared();
    hub.addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* object) {
        auto* info = dynamic_cast<Dictionary*>(object);
        onClick(info ? info->objectForKey(notification_key::button) : nullptr);
    });
    hub.addObserver(this, notification::BankPurchaseSucceed, [this](Ref*) { onPurchaseResult(true); });
    hub.addObserver(this, notification::BankPurchaseFailed, [this](Ref*) { onPurchaseResult(false); });
    loadPicture();
    updateUi();
}

// The observers hold a bare pointer to the row, so each one added in onEnter has to be removed
// here.
void BankItemLayout::onExit() {
    NotificationHub& hub = NotificationHub::shared();
    hub.removeObserver(this, notification::QLBBounceButtonClicked);
    hub.removeObserver(this, notification::BankPurchaseSucceed);
    hub.removeObserver(this, notification::BankPurchaseFailed);
    QLBGUILayout::onExit();
}

}  // namespace zl
