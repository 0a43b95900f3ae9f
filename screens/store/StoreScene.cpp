/*
 * Runs the store screen: three tabbed lists of rows, badges that count affordable offers, and the
 * reactions to purchase results. Layouts are loaded and lists filled once at creation, while each
 * entry to the screen registers the observers and refreshes totals, rows, tab and music. Rows
 * settle coin and gem purchases themselves and call back here for more currency, a character
 * selection or the platform store's blocker. Success and failure notifications then take the
 * blocker down, update the list concerned and recount the badges. The autopilot reads the same
 * rows and answers with the name of the next button to tap, one step per call.
 */
#include "screens/store/StoreScene.h"

#include <limits>

#include "app/Content.h"
#include "app/NotificationNames.h"
#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "bridge/Analytics.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSCurrency.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInventory.h"
#include "goods/VGSInAppPurchaseStatus.h"
#include "gui/QLBGUILayout.h"
#include "gui/SceneFlow.h"
#include "gui/QLBTouchBlocker.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"
#include "platform/scene/TransitionFade.h"
#include "screens/bank/BankScreens.h"
#include "platform/render/ScrollList.h"
#include "screens/store/StoreScrollViews.h"

namespace zl {

namespace {

// These tables run in parallel: the same index means the same tab in each of them and in lists_. A
// new or moved tab has to be changed in all of them.
constexpr const char* kTabButtons[3] = {"button-boosts", "button-monsters", "button-upgrades"};
constexpr const char* kTabImages[3] = {"storetab-boosts", "storetab-monsters", "storetab-upgrades"};
constexpr const char* kTitleBars[3] = {"titlebar-boosts", "titlebar-monsters", "titlebar-upgrades"};
constexpr const char* kTitles[3] = {"UI_STOREPAGE_TITLE_BOOST", "UI_STOREPAGE_TITLE_MONSTER", "UI_STOREPAGE_TITLE_UPGRADE"};
constexpr const char* kPanels[3] = {"widget-boostspanel", "widget-monsterspanel", "widget-upgradespanel"};
// The numbers in the bubble names don't follow the tab order: the characters tab uses bubble 3 and
// the upgrades tab bubble 2.
constexpr const char* kBubbles[3] = {"notifybubble1", "notifybubble3", "notifybubble2"};
constexpr const char* kBadgeTexts[3] = {"notifybooststext", "notifymonsterstext", "notifyupgradestext"};
// These must equal the strings the row types return from lockKey, or play would leave those rows
// clickable.
constexpr const char* kRowLocks[3] = {"boostbutton", "monsterbutton", "upgradebutton"};
constexpr Color3B kLuckyBoxFade{6, 129, 213};
// The award sequence in its lucky-boxes-only mode.
constexpr char kLuckyBoxFlow[] = "AwardSequenceLuckyBoxFlow";
constexpr int kCoinsPerGem = 100;  // how the autopilot weighs gem prices against coin prices
constexpr float kLuckyBoxFadeTime = 0.25f, kHomeFadeTime = 1.0f;

SettingsManager& settings() { return *SettingsManager::sharedSettingsManager(); }

// The currency a row pays with.
std::string rowCurrency(StoreRowLayout* row, VGSInAppPurchase* product) {
    // Mirrors what the rows really charge: upgrades take coins whatever their product says, boosts
    // take the product's currency, and characters take gems unless priced in coins.
    if (dynamic_cast<UpgradeItemLayout*>(row)) return goods::kCoins;
    if (dynamic_cast<BoostItemLayout*>(row)) return product->getCurrencyIdentifier();
    return product->getCurrencyIdentifier() == goods::kCoins ? goods::kCoins : goods::kGems;
}

// Whether a row's product on sale counts for the badges and can be bought now.
bool buyableNow(StoreRowLayout* row, VGSInAppPurchase* product) {
    // Real-money products never count, as no wallet balance tells whether the player can afford
    // them.
    if (!product || product->isStoreProduct() || product->getCategory() == goods::kCategoryIAP) return false;
    // Hidden products are left out, except in upgrade rows, where the flag is ignored.
    if (product->customBool(goods::kParamHidden) && !dynamic_cast<UpgradeItemLayout*>(row)) return false;
    if (!VGSInventory::canHaveMore(product->getItemIdentifier())) return false;
    return VGSInventory::amountOfCurrency(rowCurrency(row, product)) >= product->getCost();
}

// Whether the button `base` of `row` shows inside the list's window now: the autopilot taps only
// what a player sees (it never scrolls, so a recording of its taps replays the same).
bool buttonInView(StoreScrollView* list, StoreRowLayout* row, const char* base) {
    Node* button = row->nodeNamed(base);
    ScrollList* scroll = list->getList();
    // A row without a parent is in no cell at present, so it has no place on screen to test.
    if (!button || !button->isVisible() || !scroll || !row->getParent()) return false;
    const Size size = button->getContentSize();
    // Only the button's centre is tested, carried through world space into the list's own
    // coordinates. A button cut by the window's edge therefore counts while its centre is inside,
    // edges included.
    const Vec2 centre = scroll->convertToNodeSpace(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    const Size view = scroll->getContentSize();
    return centre.x >= 0 && centre.y >= 0 && centre.x <= view.width && centre.y <= view.height;
}

}  // namespace

StoreScene* StoreScene::create() {
    return createAutoreleased<StoreScene>([](StoreScene& store) { return store.init(); });
}

bool StoreScene::init() {
    if (!QLBScene::init()) return false;
    loadLayout(padVariant("gui-store"));
    const bool pad = usesPadLayouts();
    for (int tab = 0; tab < 3; ++tab) {
        Node* panel = item(std::string(kPanels[tab]) + (pad ? "-pad" : ""));
        // On a pad the panel name with "-pad" is tried first, then the plain name. A layout
        // without the panel leaves a null entry, which is why the lists are tested before use
        // throughout the scene.
        lists_[tab] = dynamic_cast<StoreScrollView*>(panel ? panel : item(kPanels[tab]));
        if (lists_[tab]) lists_[tab]->setRowDelegate(this);
    }
    for (const char* text : kBadgeTexts) setLabelText(item(text), "0");
    // The blocker swallows every touch while the platform store is asked.
    blocker_ = QLBTouchBlocker::create();
    blocker_->setContentSize(windowSize());
    loadLayout("gui-modalnotify.json");
    loadLayout("widget-store-push-dialog.json");
    // The lists are filled last, when their delegate is set and the scene's layouts have been
    // requested.
    for (int tab = 0; tab < 3; ++tab)
        if (lists_[tab]) lists_[tab]->rebuild();
    return true;
}

void StoreScene::onEnter() {
    LayoutScene::onEnter();
    NotificationHub& hub = NotificationHub::shared();
    hub.addObserver(this, notification::QLB_Mission_Complete, [this](Ref*) { updateBadges(); });
    // A notification without the expected dictionary still reaches the handler with a null
    // product, so the blocker comes down in any case.
    hub.addObserver(this, notification::QLBOFXInAppPurchaseSucceeded, [this](Ref* object) {
        auto* info = dynamic_cast<Dictionary*>(object);
        onPurchaseSucceeded(info ? info->objectForKeyAs<VGSInAppPurchase>(notification_key::InAppPurchase) : nullptr);
    });
    hub.addObserver(this, notification::QLBOFXInAppPurchaseFailed, [this](Ref* object) {
        auto* info = dynamic_cast<Dictionary*>(object);
        if (!info) return;
        onPurchaseFailed(info->objectForKeyAs<VGSInAppPurchase>(notification_key::InAppPurchase),
                         info->valueForKey(notification_key::InAppPurchaseStatus)->intValue());
    });
    hub.addObserver(this, notification::showAdventureKitPurchaseSuccess, [this](Ref*) { showAdventureKit(); });
    showCurrencyTotals(*this);
    // The store may have been covered by another screen, such as the bank, where balances and
    // items can change. Rows, tab and badges are therefore brought up to date at each entry,
    // without sending a tab event.
    for (StoreScrollView* list : lists_)
        if (list) list->redrawRows();
    showTab(tab_, false);
    QLBAudioEngine* audio = QLBAudioEngine::sharedEngine();
    // Music that is already playing continues without a restart. It is started again after play
    // has stopped it.
    if (!audio->isBackgroundMusicPlaying())
        if (String* music = Content::sharedInstance()->getSpecifiledContentPath(SkuType::Music, "mainmenu.aac"))
            audio->playBackgroundMusic(music->text(), true);
}

// --- Tabs and badges --------------------------------------------------------------------------

void StoreScene::showTab(int tab, bool sendEvent) {
    if (tab < 0 || tab > 2) return;
    // With sendEvent set, choosing the current tab again does nothing and is not counted. Without
    // it the same tab is applied again, which onEnter relies on to set the visibility of every
    // tab's nodes.
    if (sendEvent && tab == tab_) return;
    if (sendEvent) Analytics::trackCustomEvent(kTabEvents[tab]);
    tab_ = tab;
    for (int t = 0; t < 3; ++t) {
        const bool on = t == tab;
        setShown(lists_[t], on);
        setShown(item(kTabImages[t]), on);
        setShown(item(std::string(kTabImages[t]) + "-off"), !on);
        setShown(item(kTitleBars[t]), on);
        setShown(item(kTitles[t]), on);
    }
    updateBadges();
}

int StoreScene::badgeCount(int tab) const {
    StoreScrollView* list = tab >= 0 && tab < 3 ? lists_[tab] : nullptr;
    if (!list) return 0;
    int count = 0;
    // Each row is judged alone against the full balance. With 500 coins and three offers at 300
    // the badge shows 3, although only one of them can be bought.
    for (const RefPtr<QLBGUILayout>& row : list->getRows())
        if (auto* store = dynamic_cast<StoreRowLayout*>(row.get()); store && buyableNow(store, store->productOnSale())) ++count;
    return count;
}

void StoreScene::updateBadges() {
    for (int tab = 0; tab < 3; ++tab) {
        const int count = badgeCount(tab);
        setLabelText(item(kBadgeTexts[tab]), std::to_string(count));
        // A count of zero hides both the bubble and its number.
        setShown(item(kBubbles[tab]), count > 0);
        setShown(item(kBadgeTexts[tab]), count > 0);
    }
}

// --- Buttons ----------------------------------------------------------------------------------

void StoreScene::onButton(const std::string& buttonName, Ref* button) {
    // Tab buttons return at once, because showTab refreshes the badges itself. Other names reach
    // the refresh at the end, even when nothing here handles them.
    for (int tab = 0; tab < 3; ++tab)
        if (buttonName == kTabButtons[tab]) return showTab(tab);
    if (buttonName == "play") play();
    else if (buttonName == "home-store") goHome();
    else if (buttonName == "bank") SceneFlow::pushScreen("BankLayer");
    else if (buttonName == "button-ok" && isPushDialogShown()) {
        // The dialog is hidden before the lucky box screen opens, so it is gone when the player
        // comes back to the store.
        pushDialog_->setVisible(false);
        openLuckyBoxFlow();
    }
    updateBadges();
}

void StoreScene::play() {
    // Rows ignore clicks while their lock is set, so nothing more can be bought during the change
    // to the game. The locks are settings and outlast this scene; they are cleared when rows are
    // copied from their template again.
    for (const char* lock : kRowLocks) settings().setBoolForKey(lock, true);
    QLBAudioEngine::sharedEngine()->stopBackgroundMusic();
    SceneFlow::goToGame();
}

void StoreScene::goHome() { SceneFlow::goToMainMenu(kHomeFadeTime); }

void StoreScene::openLuckyBoxFlow() {
    Scene* box = SceneFlow::makeScene(kLuckyBoxFlow);
    if (!box) {
        traceScreen(kLuckyBoxFlow, "missing");
        return;
    }
    // The screen is pushed over the store, which keeps its tab and rows and runs onEnter again on
    // return.
    SceneManager::shared().pushScene(TransitionFade::create(kLuckyBoxFadeTime, box, kLuckyBoxFade));
}

void StoreScene::QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) {
    // Two layouts get special places: the notice goes into the blocker and appears with it, and
    // the dialog waits hidden above the store at order 50, below the blocker's 100. The names
    // arrive here without ".json". Everything else is left to the base class.
    if (layout && layoutName == "gui-modalnotify") {
        blocker_->addChild(layout);
    } else if (layout && layoutName == "widget-store-push-dialog") {
        pushDialog_ = layout;
        layout->setVisible(false);
        addChild(layout, 50);
    } else {
        LayoutScene::QLBGUIFinishedLoadingLayoutNamed(layoutName, layout);
    }
}

bool StoreScene::isPushDialogShown() const { return pushDialog_ && pushDialog_->isVisible(); }

void StoreScene::showAdventureKit() {
    // A second notification while the dialog is open changes nothing.
    if (!pushDialog_ || isPushDialogShown()) return;
    setLabelText(item("title"), "YOU GOT IT");
    setLabelText(item("description"), "ADVENTURE KIT");
    if (Node* holder = item("dummypushitem")) {
        // The dialog is reused, so the picture of an earlier showing is removed first.
        holder->removeAllChildren();
        if (SpriteNode* image = SpriteNode::createWithSpriteFrameName("adventure-kit.png")) {
            image->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
            holder->addChild(image);
        }
    }
    pushDialog_->setVisible(true);
}

// --- The platform store and purchase results --------------------------------------------------

void StoreScene::showContactingAppStore(VGSInAppPurchase* product) {
    // The blocker appears only for real-money products. A node can have just one parent, so a
    // blocker already on screen is not added again.
    if (!product || !product->isStoreProduct() || blocker_->getParent()) return;
    addChild(blocker_.get(), 100);
}

void StoreScene::hideContactingAppStore() {
    // Does nothing when the blocker is not shown, so both result handlers can call it for any
    // product.
    if (blocker_ && blocker_->getParent()) blocker_->removeFromParent();
}

bool StoreScene::isContactingAppStore() const { return blocker_ && blocker_->getParent() == this; }

void StoreScene::onPurchaseSucceeded(VGSInAppPurchase* product) {
    hideContactingAppStore();
    if (!product) return;
    // Rebuilding a list can drop the rows that held the product. The extra reference keeps it
    // alive to the end, and with it the category, which is only a reference into it.
    RefPtr<VGSInAppPurchase> keep(product);
    const std::string item = product->getItemIdentifier();
    const std::string& category = product->getCategory();
    // The coin doubler is recognised by its identifier before any category is looked at. Its
    // setting is written before the rebuild, so the new rows are made with it in place.
    if (item == goods::kCoinDoubler) {
        settings().setStringForKey(goods::kCoinDoubler, goods::kCoinDoubler);
        if (lists_[kBoosts]) lists_[kBoosts]->rebuild();
    } else if (category == goods::kCategoryPowerups) {
        if (StoreRowLayout* row = lists_[kUpgrades] ? lists_[kUpgrades]->rowForItem(item) : nullptr) row->bounce();
    } else if (category == goods::kCategoryCharacters) {
        // Remembered so that the autopilot selects the new character next; characterSelected
        // clears it.
        boughtCharacter_ = item;
        if (lists_[kMonsters]) lists_[kMonsters]->redrawRows();
    } else if (category == goods::kCategoryMissionTasks) {
        // A used skip changes what the boosts list offers, so the list is rebuilt and not just
        // redrawn. The row that sold it keeps itself alive meanwhile.
        if (lists_[kBoosts]) lists_[kBoosts]->rebuild();
    } else if (!product->isStoreProduct() && (item == goods::kLuckyBox || item == goods::kSuperLuckyBox) &&
               (VGSInventory::numberOfItem(goods::kLuckyBox) > 0 || VGSInventory::numberOfItem(goods::kSuperLuckyBox) > 0)) {
        // Reached only for a lucky box paid from the wallet, and only while at least one box of
        // either type is held to be opened.
        openLuckyBoxFlow();
    }
    updateBadges();
}

void StoreScene::onPurchaseFailed(VGSInAppPurchase* product, int status) {
    const VGSInAppPurchaseStatus reason = purchaseStatusFromInt(status);
    hideContactingAppStore();
    // Running out of currency leads straight to the buy-currency screen. failureMessage has no
    // text for this status, so no message is traced.
    if (reason == kVGSPurchaseNotEnoughCurrency && product)
        if (VGSCurrency* currency = product->getPurchaseCurrency()) rowNeedsCurrency(currency->getIdentifier());
    // The failed doubler's row is built afresh, so it can be offered again.
    if (product && product->getItemIdentifier() == goods::kCoinDoubler && lists_[kBoosts]) lists_[kBoosts]->rebuild();
    const std::string message = failureMessage(reason);
    if (!message.empty()) traceScreen("purchase-message: " + message, "shown");
    updateBadges();
}

std::string StoreScene::failureMessage(int status) {
    // A status without a text gives an empty string, which onPurchaseFailed takes as nothing to
    // report.
    switch (purchaseStatusFromInt(status)) {
        case kVGSPurchaseFailed: return "Failed purchasing content, please try again.";
        case kVGSPurchaseCancelled: return "The purchase was cancelled. Payment was not made.";
        case kVGSPurchaseDisabled: return "In App Purchases are not enabled on this device.";
        case kVGSPurchaseUnavailable:
            return "Product is unavailable, please verify your internet connection and try again.";
        case kVGSPurchaseUniqueOwned: return "This item is unique and you already have it.";
        case kVGSPurchaseNeedsDownload: return "This item must be downloaded.  Please connect to the internet.";
        default: return {};
    }
}

// --- Rows -------------------------------------------------------------------------------------

void StoreScene::rowNeedsCurrency(const std::string& currencyIdentifier) {
    BuyCurrencyLayer::pushForCurrency(currencyIdentifier);
}

void StoreScene::characterSelected(const std::string& itemIdentifier) {
    // Selecting some other character leaves the memory of the bought one in place.
    if (itemIdentifier == boughtCharacter_) boughtCharacter_.clear();
    // The whole list is redrawn because two rows change: the newly selected one and the one that
    // was selected before.
    if (lists_[kMonsters]) lists_[kMonsters]->redrawRows();
}

// --- Autopilot --------------------------------------------------------------------------------

std::string StoreScene::autopilotChoice() {
    // The dialog wins over the blocker. With only the blocker up the answer is empty, meaning no
    // tap until the platform store has replied.
    if (isContactingAppStore() || isPushDialogShown()) return isPushDialogShown() ? "button-ok" : "";
    // A character bought in this visit is selected before anything else.
    if (!boughtCharacter_.empty() && lists_[kMonsters]) {
        // This takes two calls: the first switches to the characters tab, the second selects the
        // character. If its select button is out of view, the autopilot goes on to play. If no row
        // has that item, the search below continues.
        if (tab_ != kMonsters) return kTabButtons[kMonsters];
        for (const RefPtr<QLBGUILayout>& entry : lists_[kMonsters]->getRows())
            if (auto* row = dynamic_cast<MonsterItemLayout*>(entry.get()); row && row->itemIdentifier() == boughtCharacter_)
                return buttonInView(lists_[kMonsters], row, "button-select") ? row->selectButtonName() : "play";
    }
    // At most one purchase is chosen during the life of this scene object.
    if (autopilotBought_) return "play";
    int bestTab = -1;
    size_t bestRow = 0;
    int bestCost = std::numeric_limits<int>::max();
    for (int tab = 0; tab < 3; ++tab) {
        if (!lists_[tab]) continue;
        const auto& rows = lists_[tab]->getRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* row = dynamic_cast<StoreRowLayout*>(rows[i].get());
            VGSInAppPurchase* product = row ? row->productOnSale() : nullptr;
            // Beyond being affordable, the product must not be held yet, so the autopilot doesn't
            // stock up on boosts it already has.
            if (!product || !buyableNow(row, product) || VGSInventory::numberOfItem(product->getItemIdentifier()) > 0)
                continue;
            // The name carries the item after a colon, while nodes are looked up by base name:
            // "button-buy:<item>" is cut to "button-buy".
            const std::string button = row->buyButtonName();
            // Hidden lists keep their place: a row out of its window would still be out of it
            // once its tab is shown, and choosing it from another tab switched tabs for good.
            if (!buttonInView(lists_[tab], row, button.substr(0, button.find(':')).c_str())) continue;
            if (dynamic_cast<BoostItemLayout*>(row) && static_cast<BoostItemLayout*>(row)->getKind() != BoostItemLayout::Kind::Boost)
                continue;  // skips and lucky boxes are left to the player
            // Prices are compared in coins: an offer of 3 gems weighs 300 and loses to one of 250
            // coins.
            const int cost = product->getCost() * (rowCurrency(row, product) == goods::kGems ? kCoinsPerGem : 1);
            // The strict comparison keeps the first of equally cheap offers, in tab order and then
            // row order, so the choice is repeatable.
            if (cost < bestCost) bestTab = tab, bestRow = i, bestCost = cost;
        }
    }
    if (bestTab < 0) return "play";
    // When the best offer is on another tab, only the tab is switched now. The next call searches
    // again and can then return the buy button.
    if (tab_ != bestTab) return kTabButtons[bestTab];
    auto* row = static_cast<StoreRowLayout*>(lists_[bestTab]->getRows()[bestRow].get());
    // Set when the button's name is handed out, without waiting for the purchase, so a tap that
    // buys nothing is not repeated.
    autopilotBought_ = true;
    return row->buyButtonName();
}

}  // namespace zl
