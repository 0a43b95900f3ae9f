/*
 * Turns store products into live rows that draw their state, take clicks and settle purchases
 * against the inventory and wallet. A row is first copied from its template, then given its
 * product or levels, which names the buttons and draws it. While on screen it hears the shared
 * click notification, recognises its own buttons by object and hands their base names to the row
 * type's handler. Purchases for coins or gems meet in one shared routine that checks the item's
 * cap and the balance before moving anything, then notifies the rest of the game. Current state is
 * read back from the settings and the inventory at each redraw, so a redraw is enough to catch up
 * with changes made elsewhere.
 */
#include "screens/store/StoreRows.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/Content.h"
#include "app/NotificationNames.h"
#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "bridge/Analytics.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/PurchaseHelper.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInventory.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBLocalizedString.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SpriteNode.h"
#include "progress/Adventures.h"
#include "progress/MissionTask.h"
#include "screens/side/LayoutScene.h"

namespace zl {

namespace {

constexpr char kGamePrefix[] = "com.fernwick.zorblift2.";
// The id under which PurchaseHelper is asked for the price and the purchase. Ownership is checked
// with the row's own item identifier instead.
constexpr char kCoinDoublerProduct[] = "com.wexo1.zorblift2.coindoubler";
constexpr float kBounceScale = 1.3f, kBounceTime = 0.3f;
constexpr float kSlideTime = 0.2f;

SettingsManager& settings() { return *SettingsManager::sharedSettingsManager(); }

bool isWager(const std::string& item) { return item == goods::kLuckyBox || item == goods::kSuperLuckyBox; }

// Puts the store picture of `item` ("dlc/store-payloads/<dir>/<file>") into `holder`.
void showPicture(Node* holder, const std::string& relativePath) {
    // The old picture goes first, so a missing file or texture leaves the holder empty instead of
    // showing another item's picture.
    if (!holder) return;
    holder->removeAllChildrenWithCleanup(true);
    FileSystem& files = FileSystem::shared();
    const std::string path = files.fullPathForFilename(relativePath);
    if (!files.isFileExist(path)) return;
    Texture* texture = TextureStore::shared().addImage(path);
    if (!texture) return;
    SpriteNode* picture = SpriteNode::createWithTexture(texture);
    const Size box = holder->getContentSize();
    const Size size = picture->getContentSize();
    // The smaller ratio fits the whole picture in the holder without distortion: a 120x80 picture
    // in a 60x60 holder gets min(0.5, 0.75) = 0.5 and shows as 60x40. The size checks prevent a
    // division by zero and a scale of zero.
    if (size.width > 0 && size.height > 0 && box.width > 0 && box.height > 0)
        picture->setScale(std::min(box.width / size.width, box.height / size.height));
    picture->setPosition({box.width / 2, box.height / 2});
    holder->addChild(picture);
}

std::string storePicture(VGSInAppPurchase* product) {
    const std::string item = product->getItemIdentifier();
    return product->storePayloadPath() + "/" + item + ".png";
}

}  // namespace

std::string compactName(const std::string& text) {
    std::string out;
    // The character type functions are undefined for negative values, so the bytes are read as
    // unsigned char.
    for (unsigned char c : text)
        if (!std::isspace(c)) out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

// Each title owns a block of six consecutive event numbers, one per cost. "Fireball" at 1000 has t
// = 2 and c = 2, giving 73 + 12 + 2 = 87; the last one is "Mega Mode" at 3000 with 73 + 24 + 5 =
// 102. Titles are compared exactly, and a known title with a cost outside the table gives 0.
// Reordering either table renumbers the events.
int upgradePurchaseEvent(const std::string& title, int cost) {
    static const char* const titles[] = {"Magnet", "Embiggenate", "Fireball", "Double Score", "Mega Mode"};
    static const int costs[] = {200, 500, 1000, 1500, 2000, 3000};
    for (int t = 0; t < 5; ++t) {
        if (title != titles[t]) continue;
        for (int c = 0; c < 6; ++c)
            if (costs[c] == cost) return 73 + t * 6 + c;
    }
    return 0;
}

// --- Shared -----------------------------------------------------------------------------------

void StoreRowLayout::copyFrom(const QLBGUILayout* source, QLBGUILoadLayoutDelegate* delegate) {
    // Making a row also releases the lock of its kind. StoreScene::play sets these settings to
    // true to deaden the rows, and they are kept outside the rows, so without this reset a newly
    // built list would ignore its clicks.
    if (source) source->copyWithDelegate(this, delegate);
    settings().setBoolForKey(lockKey(), false);
}

std::string StoreRowLayout::itemIdentifier() const { return product_ ? product_->getItemIdentifier() : std::string(); }

// Needs product_ to be set, because the item identifier becomes part of the new names. The base
// names are kept for click routing, and nodeNamed is still asked for the base name afterwards. A
// base name whose button is absent from the layout is skipped here and matches no click later.
void StoreRowLayout::nameButtons(std::initializer_list<const char*> baseNames) {
    buttonBases_.assign(baseNames.begin(), baseNames.end());
    for (const std::string& base : buttonBases_)
        if (auto* button = dynamic_cast<QLBBounceButton*>(nodeNamed(base))) button->setName(base + ":" + itemIdentifier());
}

void StoreRowLayout::bounce() {
    // Stopping and resetting the scale first lets a second bounce begin at 1 even when the first
    // is still running. It also cuts short any other action on the row, such as a slide.
    stopAllActions();
    setScale(1);
    runAction(Sequence::create({ScaleTo::create(kBounceTime, kBounceScale), ScaleTo::create(kBounceTime, 1)}));
}

// Returns true only after the price was taken and the item given; on either refusal the inventory
// is untouched. Each outcome is traced as "refused", "short" or "bought".
bool StoreRowLayout::payAndGive(VGSInAppPurchase* product, const std::string& currency, int price) {
    const std::string item = product->getItemIdentifier();
    // The cap is tested before the balance, so a player who can't hold more of the item is not
    // sent to the buy-currency screen for it.
    if (!VGSInventory::canHaveMore(item)) {
        tracePurchase(item, currency, price, "refused");
        return false;
    }
    // A balance equal to the price is enough: 200 coins buy an item that costs 200.
    if (VGSInventory::amountOfCurrency(currency) < price) {
        tracePurchase(item, currency, price, "short");
        if (delegate_) delegate_->rowNeedsCurrency(currency);
        return false;
    }
    RefPtr<StoreRowLayout> keep(this);  // the notifications below may rebuild the list
    RefPtr<VGSInAppPurchase> bought(product);
    VGSInventory::modifyCurrency(currency, -price);
    // A product with a quantity of 0 or less still gives one item.
    VGSInventory::modifyGameItem(item, std::max(1, product->getQuantity()));
    tracePurchase(item, currency, price, "bought");
    // Posted after both the wallet and the inventory have changed, so observers that read them
    // back see the finished purchase.
    NotificationHub::shared().postNotification(notification::QLBCurrencyModified);
    Adventures::postInAppPurchaseNotification(product);
    return true;
}

void StoreRowLayout::onEnter() {
    QLBGUILayout::onEnter();
    // Every row on screen hears every bounce button click, so each row compares the clicked object
    // with its own buttons and ignores the rest. The lock is read at click time, which lets one
    // setting silence all rows of a kind at once.
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* object) {
        auto* info = dynamic_cast<Dictionary*>(object);
        Ref* button = info ? info->objectForKey(notification_key::button) : nullptr;
        if (!button || settings().getBoolForKey(lockKey())) return;
        for (const std::string& base : buttonBases_) {
            if (button != nodeNamed(base)) continue;
            // The handler may lead to a rebuild of the list that owns this row; the reference
            // keeps the row alive until the handler returns.
            RefPtr<StoreRowLayout> keep(this);
            onRowButton(base);
            return;
        }
    });
    // Balances, ownership or the selected character may have changed while the row was off screen.
    redraw();
}

void StoreRowLayout::onExit() {
    // The observer captured this row's address, so it must not remain registered once the row
    // leaves the screen.
    NotificationHub::shared().removeObserver(this, notification::QLBBounceButtonClicked);
    QLBGUILayout::onExit();
}

// --- Boosts -----------------------------------------------------------------------------------

void BoostItemLayout::setProduct(VGSInAppPurchase* product) {
    // The product must not be null, as its category is read straight away. The kind has to be
    // settled before redraw, which chooses icons, price text and owned count by it.
    product_ = product;
    const std::string item = itemIdentifier();
    // The category decides first; the item identifier is consulted only for products that are
    // neither real-money purchases nor mission skips.
    if (product->getCategory() == goods::kCategoryIAP) kind_ = Kind::CoinDoubler;
    else if (product->getCategory() == goods::kCategoryMissionTasks) kind_ = Kind::Skip;
    else if (isWager(item)) kind_ = Kind::LuckyBox;
    else kind_ = Kind::Boost;
    nameButtons({"button-buy", "button-showprizes"});
    redraw();
}

VGSInAppPurchase* BoostItemLayout::productOnSale() const {
    // The row sells nothing once the inventory accepts no more of the item, which for the coin
    // doubler means it is owned.
    if (!product_ || !VGSInventory::canHaveMore(itemIdentifier())) return nullptr;
    return product_.get();
}

std::string BoostItemLayout::buyButtonName() const { return "button-buy:" + itemIdentifier(); }

void BoostItemLayout::onRowButton(const std::string& name) {
    if (name == "button-buy") buy();
    else if (name == "button-showprizes" && delegate_) delegate_->showPrizes(product_.get());
}

void BoostItemLayout::buy() {
    if (!product_) return;
    RefPtr<StoreRowLayout> keep(this);  // a bought skip rebuilds the list this row is in
    // The coin doubler is bought with real money, so nothing is paid or given here and the trace
    // says "pending" with price 0. The outcome comes later through the purchase notifications that
    // StoreScene observes. The blocker is asked for before the purchase starts, so that even an
    // immediate answer finds it in place to be removed.
    if (kind_ == Kind::CoinDoubler) {
        if (!productOnSale()) return;
        tracePurchase(itemIdentifier(), "platform", 0, "pending");
        if (delegate_) delegate_->showContactingAppStore(product_.get());
        PurchaseHelper::instance()->onPurchase(kCoinDoublerProduct);
        return;
    }
    // Each is paid in its own currency: boosts in coins, skips and lucky boxes in gems.
    const std::string currency = product_->getCurrencyIdentifier();
    if (!payAndGive(product_.get(), currency, product_->getCost())) return;
    // Adventures are told the title in compact form, with one exception: "Over Shield" becomes
    // "overshield" and is then reported as "shield".
    std::string name = compactName(product_->getTitle());
    if (name == "overshield") name = "shield";
    Adventures::postAdventuresNotification("purchase", name, "", "1");
    bounce();
    redraw();
}

void BoostItemLayout::redraw() {
    if (!product_) return;
    const bool doubler = kind_ == Kind::CoinDoubler, skip = kind_ == Kind::Skip, box = kind_ == Kind::LuckyBox;
    // Only the coin doubler has an owned look, with the purchased icon in place of price and
    // button. Other kinds keep both, even at their cap.
    const bool owned = doubler && !VGSInventory::canHaveMore(itemIdentifier());
    setLabelText(nodeNamed("itemname"), product_->getTitle());
    std::string description = product_->getDescription();
    // A skip describes the mission task it would complete. The product's own description stays
    // when no active task belongs to it.
    if (skip)
        if (MissionTask* task = Adventures::sharedInstance()->activeMissionTaskFromIAP(product_.get()))
            description = task->getDescription();
    setLabelText(nodeNamed("description"), description);
    // The doubler's price is text from the platform purchase helper; the others show their plain
    // cost.
    setLabelText(nodeNamed("price"), doubler ? PurchaseHelper::instance()->getPriceByPurchaseId(kCoinDoublerProduct)
                                             : std::to_string(product_->getCost()));
    setShown(nodeNamed("price"), !owned);
    setShown(nodeNamed("button-buy"), !owned);
    setShown(nodeNamed("icon-doublecoins-purchased"), owned);
    const bool gems = product_->getCurrencyIdentifier() == goods::kGems;
    setShown(nodeNamed("icon-coin"), !doubler && !gems);
    setShown(nodeNamed("icon-gem"), gems);
    setShown(nodeNamed("button-showprizes"), box);
    const bool counted = !box && !skip && !doubler;
    setShown(nodeNamed("owned"), counted);
    if (counted) {
        std::string format = QLBLocalizedString::localizedStringForKey("UI_YOU_OWN_X", "You own %d");
        // A translation without a placeholder still gets its number: "You own" becomes "You own
        // %d" and shows "You own 3" for three items. Text beyond the 96-byte buffer is cut off.
        if (format.find("%d") == std::string::npos) format += " %d";
        char text[96];
        std::snprintf(text, sizeof text, format.c_str(), VGSInventory::numberOfItem(itemIdentifier()));
        setLabelText(nodeNamed("owned"), text);
    }
    // The picture is loaded only into an empty holder, so the frequent redraws don't rebuild it.
    if (nodeNamed("dummy-item") && nodeNamed("dummy-item")->getChildren().empty()) {
        std::string picture = storePicture(product_.get());
        const std::string mission = product_->customString("mission_sku");
        // A skip that names a mission uses that mission's picture, chosen by the product's "icon"
        // string, instead of the product's own.
        if (skip && !mission.empty())
            picture = "dlc/store-payloads/" + mission + "/mission-" + product_->customString("icon") + ".png";
        showPicture(nodeNamed("dummy-item"), picture);
    }
}

void BoostItemLayout::slideOut(float distance) {
    // The move is relative to the current position, so repeated calls add up. A bounce started
    // meanwhile stops the slide where it is.
    runAction(MoveBy::create(kSlideTime, {distance, 0}));
}

// --- Characters -------------------------------------------------------------------------------

void MonsterItemLayout::setProduct(VGSInAppPurchase* product) {
    product_ = product;
    nameButtons({"button-unlock", "button-select"});
    redraw();
}

bool MonsterItemLayout::isSecret() const { return product_ && product_->customBool(goods::kParamSecret); }
bool MonsterItemLayout::isOwned() const { return VGSInventory::numberOfItem(itemIdentifier()) > 0; }
bool MonsterItemLayout::isSelected() const {
    // The test for an empty identifier keeps a row without a product from matching an empty
    // setting.
    return !itemIdentifier().empty() && settings().getStringForKey("selected-character") == itemIdentifier();
}

VGSInAppPurchase* MonsterItemLayout::productOnSale() const {
    // Secret characters are never on sale here, whether owned or not; their rows show collecting
    // progress instead.
    return product_ && !isSecret() && !isOwned() ? product_.get() : nullptr;
}

std::string MonsterItemLayout::buyButtonName() const { return productOnSale() ? "button-unlock:" + itemIdentifier() : ""; }
std::string MonsterItemLayout::selectButtonName() const { return "button-select:" + itemIdentifier(); }

std::string MonsterItemLayout::portraitFrame() const {
    // A secret character shows its real portrait once owned. Otherwise the frame comes from the
    // compact title, so "Big Foot" would use "monster_bigfoot.png".
    if (isSecret() && !isOwned()) return "monster_secret.png";
    return "monster_" + compactName(product_ ? product_->getTitle() : std::string()) + ".png";
}

void MonsterItemLayout::onRowButton(const std::string& name) {
    if (name == "button-unlock") unlock();
    else if (name == "button-select") selectCharacter();
}

void MonsterItemLayout::unlock() {
    if (!product_) return;
    RefPtr<StoreRowLayout> keep(this);
    // Any currency other than coins is charged as gems. StoreScene's rowCurrency follows the same
    // rule for badges and the autopilot, so the two must change together.
    const std::string currency = product_->getCurrencyIdentifier() == goods::kCoins ? goods::kCoins : goods::kGems;
    if (isSecret() || isOwned()) {
        // A secret is traced with price 0, since its cost is a collecting goal and not a wallet
        // price.
        tracePurchase(itemIdentifier(), currency, isSecret() ? 0 : product_->getCost(), "refused");
        return;
    }
    if (!payAndGive(product_.get(), currency, product_->getCost())) return;
    bounce();
    redraw();
}

void MonsterItemLayout::selectCharacter() {
    if (!product_ || !isOwned() || isSelected()) return;
    // The setting is written before the redraw, which reads it to swap the select button for the
    // "playing" mark. The delegate then redraws the whole list, so the previously selected row
    // gets its select button back.
    settings().setStringForKey("selected-character", itemIdentifier());
    redraw();
    if (delegate_) delegate_->characterSelected(itemIdentifier());
    bounce();
}

void MonsterItemLayout::redraw() {
    if (!product_) return;
    const bool secret = isSecret(), owned = isOwned();
    const bool gems = product_->getCurrencyIdentifier() != goods::kCoins;
    setLabelText(nodeNamed("itemname"), secret && !owned ? "???" : product_->getTitle());
    setLabelText(nodeNamed("description"), product_->getDescription());
    setLabelText(nodeNamed("price"), std::to_string(product_->getCost()));
    setShown(nodeNamed("price"), !secret && !owned);
    setShown(nodeNamed("icon-coin"), !secret && !owned && !gems);
    setShown(nodeNamed("icon-gem"), !secret && !owned && gems);
    setShown(nodeNamed("button-unlock"), !secret && !owned);
    setShown(nodeNamed("button-select"), owned && !isSelected());
    setShown(nodeNamed("info-playing"), isSelected());
    // A secret that is not yet owned hides its name, price and buy button and shows progress
    // towards its cost.
    const bool collecting = secret && !owned;
    setShown(nodeNamed("secretprogress"), collecting);
    setShown(nodeNamed("collecteggs"), collecting);
    if (collecting) {
        // The collected things may be booked as a currency or as an item, so both counts are
        // added. With 12 held and a cost of 50 the label reads "12/50".
        const int held = VGSInventory::amountOfCurrency(product_->getCurrencyIdentifier()) +
                         VGSInventory::numberOfItem(product_->getCurrencyIdentifier());
        setLabelText(nodeNamed("secretprogress"), std::to_string(held) + "/" + std::to_string(product_->getCost()));
        setLabelText(nodeNamed("collecteggs"), QLBLocalizedString::localizedStringForKey("UI_COLLECT_EGGS", "Collect eggs!"));
    }
    // When no frame of that name is loaded, the portrait keeps the picture it had.
    if (auto* portrait = dynamic_cast<SpriteNode*>(nodeNamed("monster")))
        if (SpriteFrame* frame = FrameAtlasStore::shared().findSpriteFrame(portraitFrame())) portrait->setDisplayFrame(frame);
}

// --- Upgrades ---------------------------------------------------------------------------------

void UpgradeItemLayout::setLevels(std::vector<RefPtr<VGSInAppPurchase>> levels) {
    // The products must come in level order, beginning with level 1, because productOnSale uses
    // the position as the level. The first one gives the row its title, picture, button name and
    // power-up name. With an empty vector the row has no product and redraw does nothing.
    levels_ = std::move(levels);
    product_ = levels_.empty() ? nullptr : levels_.front();
    name_ = itemIdentifier();
    if (name_.compare(0, sizeof(kGamePrefix) - 1, kGamePrefix) == 0) name_ = name_.substr(sizeof(kGamePrefix) - 1);
    // Exactly one trailing digit is dropped: "powerup.magnet1" becomes "powerup.magnet". All
    // levels of a power-up thus share one record key.
    if (!name_.empty() && std::isdigit(static_cast<unsigned char>(name_.back()))) name_.pop_back();
    nameButtons({"button-upgrade"});
    redraw();
}

int UpgradeItemLayout::currentLevel() const {
    const std::string record = settings().getStringForKey(levelKey());
    // The test for an empty record must come first, since an empty string has no last character to
    // read.
    if (record.empty() || !std::isdigit(static_cast<unsigned char>(record.back()))) return 1;
    // Only the last digit counts: "powerup.magnet4" is level 4. The clamp turns a final 0 into 1
    // and a final 8 or 9 into 7.
    return std::clamp(record.back() - '0', 1, kMaxLevel);
}

void UpgradeItemLayout::seedLevelRecord() const {
    // The key doubles as the value: it ends in "1", which currentLevel reads as level 1. An
    // existing record is left alone, so progress is not reset.
    if (!name_.empty() && settings().getStringForKey(levelKey()).empty()) settings().setStringForKey(levelKey(), levelKey());
}

VGSInAppPurchase* UpgradeItemLayout::productOnSale() const {
    const int level = currentLevel();
    // Levels count from 1 and the vector from 0, so levels_[level] is the product of the next
    // level: at level 1 it is levels_[1], the second product. The size check ends the sale early
    // when fewer than seven products exist.
    if (level >= kMaxLevel || level >= static_cast<int>(levels_.size())) return nullptr;
    VGSInAppPurchase* next = levels_[level].get();
    return VGSInventory::canHaveMore(next->getItemIdentifier()) ? next : nullptr;
}

std::string UpgradeItemLayout::buyButtonName() const { return productOnSale() ? "button-upgrade:" + itemIdentifier() : ""; }

void UpgradeItemLayout::onRowButton(const std::string& name) {
    if (name == "button-upgrade") buyNextLevel();
}

void UpgradeItemLayout::buyNextLevel() {
    VGSInAppPurchase* next = productOnSale();
    if (!next) return;
    RefPtr<VGSInAppPurchase> keepProduct(next);
    RefPtr<StoreRowLayout> keep(this);
    // The balance is checked before anything is recorded, so a player who is short gets the
    // buy-currency screen and no level.
    if (VGSInventory::amountOfCurrency(goods::kCoins) < next->getCost()) {
        payAndGive(next, goods::kCoins, next->getCost());  // traces "short", opens the buy-currency screen
        return;
    }
    bounce();
    // Both conditions of payAndGive, the cap and the balance, have been met by now, so the level
    // can be recorded first. Observers of the purchase notifications then already read the new
    // level. From here productOnSale returns the level after this one, which is why the bought
    // product is held in next. The new level is at most 7, so it stays a single digit.
    settings().setStringForKey(levelKey(), name_ + std::to_string(currentLevel() + 1));
    payAndGive(next, goods::kCoins, next->getCost());
    // The sound is optional: without its content path or file, the purchase goes on silently.
    if (String* sound = Content::sharedInstance()->getSpecifiledContentPath(SkuType::SoundEffects, "sfx-upgrade-purchase.aac"))
        if (FileSystem::shared().isFileExist(sound->text())) QLBAudioEngine::sharedEngine()->playEffect(sound->text());
    // Event 0 stands for a title and cost without a usage event, and nothing is sent for it.
    if (int event = upgradePurchaseEvent(next->getTitle(), next->getCost())) Analytics::trackCustomEvent(event);
    redraw();
}

void UpgradeItemLayout::redraw() {
    if (!product_) return;
    const int level = currentLevel();
    setLabelText(nodeNamed("itemname"), product_->getTitle());
    // Level 1 has no block of its own to switch. At level 3, blocks 02 and 03 show and 04 to 07
    // are hidden.
    for (int block = 2; block <= kMaxLevel; ++block) {
        char name[24];
        std::snprintf(name, sizeof name, "upgrade-block-0%d", block);
        setShown(nodeNamed(name), block <= level);
    }
    // Without a next product the price label reads "MAXED", and the coin and the button disappear.
    VGSInAppPurchase* next = productOnSale();
    setLabelText(nodeNamed("price"), next ? std::to_string(next->getCost())
                                          : QLBLocalizedString::localizedStringForKey("UI_MAXED", "MAXED"));
    setShown(nodeNamed("icon-coin"), next != nullptr);
    setShown(nodeNamed("button-upgrade"), next != nullptr);
    if (nodeNamed("dummy-item") && nodeNamed("dummy-item")->getChildren().empty())
        showPicture(nodeNamed("dummy-item"), storePicture(product_.get()));
}

}  // namespace zl
