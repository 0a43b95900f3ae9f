/*
 * Builds the run's heads-up display from its layout file, looks up the widgets once and keeps them
 * in members, then reacts to notifications while the layer is on stage. init() starts the load,
 * and the finished-loading callback hands the layout to takeWidgets(), which hides the panels that
 * wait for their moment and records the home positions later used to restore them. onEnter()
 * subscribes the handlers and onExit() drops them. Button presses arrive as one notification and
 * are told apart by name in onButton(). Widgets missing from the layout stay null, so the handlers
 * test them before use.
 */
#include "hud/UILayer.h"

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "bridge/AdManager.h"
#include "goods/PurchaseHelper.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBGUIItem.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUILayoutManager.h"
#include "gui/QLBTTFLabel.h"
#include "hud/GUIPowerupTimer.h"
#include "hud/GUIShieldButton.h"
#include "hud/GUIToasterManager.h"
#include "hud/NewTeachingManager.h"
#include "hud/StorePictures.h"
#include "hud/UiTrace.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/SceneManager.h"
#include "world/Game.h"
#include "world/ZLWorld.h"

namespace zl {

namespace {

// Set at the end of a successful init() and cleared by the destructor; the layer is not owned
// through it.
UILayer* current = nullptr;

// Gives null for a missing parent, a missing node or a node that is not itself a layout, so
// lookups can be chained without checks between them.
QLBGUILayout* nestedLayout(QLBGUILayout* layout, const char* name) {
    return layout ? dynamic_cast<QLBGUILayout*>(layout->nodeNamed(name)) : nullptr;
}

// The node of the item of `layout` whose id is `id`.
Node* nodeWithId(QLBGUILayout* layout, const std::string& id) {
    // Items are keyed by name, so finding one by its id means walking them all; the first match
    // wins.
    if (!layout || !layout->getItems()) return nullptr;
    for (const auto& [name, value] : *layout->getItems()) {
        auto* record = dynamic_cast<QLBGUIItem*>(value.get());
        if (record && record->getID() == id) return record->getNode();
    }
    return nullptr;
}

void hide(Node* node) {
    if (node) node->setVisible(false);
}

}  // namespace

const UILayer::GemPack UILayer::kGemPacks[3] = {
    {"com.wexo1.zl2.gems2", "10", "pile of gems"},
    {"com.wexo1.zl2.gems3", "15", "bag of gems"},
    {"com.wexo1.zl2.gems4", "30", "box pile of gems"},
};

UILayer* UILayer::create() { return createAutoreleased<UILayer>([](UILayer& l) { return l.init(); }); }

UILayer* UILayer::instance() { return current; }

bool UILayer::init() {
    if (!Layer::init()) return false;
    addSharedAtlases();
    // Passing this as the delegate brings the layout back through
    // QLBGUIFinishedLoadingLayoutNamed(), where the widget members are filled.
    QLBGUILayoutManager::loadLayoutWithFile(kLayoutFile, this);
    preloadTimerIcons();
    // The pictures of the save-me offers: the climber and the three gem packs.
    StorePictures::preload(SettingsManager::sharedSettingsManager()->getStringForKey("selected-character"));
    // The packs are files under one shared catalog entry, so the entry id stays the same and the
    // product id serves as the file name. offerBuyGems() must ask with the same pair to hit the
    // preloaded picture.
    for (const GemPack& pack : kGemPacks) StorePictures::preload("com.fernwick.zorblift2.gems", pack.productId);
    current = this;
    return true;
}

UILayer::~UILayer() {
    NotificationHub::shared().removeAllObservers(this);
    // If a newer layer has already taken the slot, it must stay registered when this older one
    // dies.
    if (current == this) current = nullptr;
}

Node* UILayer::getNamed(const std::string& name) const {
    if (!main_) return nullptr;
    // The main layout is searched first, then the save-me panel, the buy-gems panel and the bottom
    // bar, so a name used twice resolves to the earliest of these.
    if (Node* node = main_->nodeNamed(name)) return node;
    for (QLBGUILayout* panel : {saveMe_.get(), buyGems_.get()})
        if (Node* node = panel ? panel->nodeNamed(name) : nullptr) return node;
    QLBGUILayout* bottom = nestedLayout(main_.get(), "widget-ingame-bottom");
    return bottom ? bottom->nodeNamed(name) : nullptr;
}

// Every power-up's icon is read when the run is made, so that a timer never waits for the disk.
void UILayer::preloadTimerIcons() {
    Array* products = VGSInAppPurchaseCatalog::sharedCatalog()->getInAppPurchases();
    if (!products) return;
    for (const RefPtr<Ref>& item : *products) {
        auto* purchase = dynamic_cast<VGSInAppPurchase*>(item.get());
        if (!purchase) continue;
        const std::string id = purchase->getItemIdentifier();
        // An id needs just one of the two markers to count; everything else in the catalog has no
        // timer icon to load.
        if (id.find(".powerup.") == std::string::npos && id.find(".boosts.") == std::string::npos) continue;
        const std::string path = GUIPowerupTimer::iconPathFor(id);
        if (!path.empty())
            if (Texture* texture = TextureStore::shared().addImage(path)) timerIcons_.emplace_back(texture);
    }
}

// --- The layout ----------------------------------------------------------------------------------

void UILayer::QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) {
    // The "gui-modalnotify" layout is added as a child but must not go through takeWidgets(),
    // which would replace main_ and the widgets found in the run's layout.
    if (layoutName != "gui-modalnotify") takeWidgets(layout);
    addChild(layout);
}

void UILayer::takeWidgets(QLBGUILayout* layout) {
    main_ = layout;
    buyGems_ = nestedLayout(layout, kBuyGemsPanel);
    buyGemsSale_ = nestedLayout(layout, "widget-ingame-buygems-sale");
    howTo_ = layout->nodeNamed("widget-howtoplay");
    howToAdventures_ = layout->nodeNamed("widget-howtoplay-adventures");
    howToMegamode_ = layout->nodeNamed("widget-howtoplay-megamode");
    for (Node* node : std::initializer_list<Node*>{buyGems_.get(), buyGemsSale_.get(), howTo_.get(), howToAdventures_.get(), howToMegamode_.get()})
        hide(node);
    // The phone node is looked up inside the how-to panel, which works only when that panel is a
    // nested layout.
    if (auto* howTo = dynamic_cast<QLBGUILayout*>(howTo_.get())) howToPhone_ = howTo->nodeNamed("howtoplay-phone");
    saveMe_ = nestedLayout(layout, kSaveMePanel);
    if (saveMe_) {
        saveMe_->setVisible(false);
        // The resting place is taken before any slide moves the panel; hideSaveMePanel() and both
        // offers put the panel back here.
        saveMeHome_ = saveMe_->getPosition();
        saveMeLimit_ = kSaveMeLimit;
        saveMeCount_ = 0;
        takeSaveMeWidgets();
    }
    if (buyGems_) {
        gemPurchase_ = buyGems_->nodeNamed("gem-purchase");
        gemPrice_ = buyGems_->nodeNamed("gem-price");
        dummyCurrency_ = buyGems_->nodeNamed("dummycurrency");
        packAmount_ = buyGems_->nodeNamed("25GEMS");
        packName_ = buyGems_->nodeNamed("Bunch_of_Gems");
    }
    QLBGUILayout* bottom = nestedLayout(layout, "widget-ingame-bottom");
    shield_ = bottom ? dynamic_cast<GUIShieldButton*>(bottom->nodeNamed("overshield")) : nullptr;
    // During the teaching the shield stays disabled until onTeachingEnemy() enables it for its
    // lesson.
    if (shield_ && NewTeachingManager::shareInstance()->isBegin()) shield_->setEnable(false);
    pauseButton_ = dynamic_cast<QLBBounceButton*>(layout->nodeNamed("button-pause"));
    // The button may sit in the main layout or in the bottom bar; the main layout has priority.
    if (!pauseButton_ && bottom) pauseButton_ = dynamic_cast<QLBBounceButton*>(bottom->nodeNamed("button-pause"));
    // It stays hidden until onJumpOff() shows it, once the jump has begun and the teaching is
    // over.
    hide(pauseButton_.get());
    setupTimerContainer(bottom);
}

void UILayer::takeSaveMeWidgets() {
    QLBGUILayout* panel = saveMe_.get();
    dummyPlayer_ = panel->nodeNamed("dummy-player");
    buttonSaveMe_ = panel->nodeNamed("button-saveme");
    buttonSaveMeGem_ = panel->nodeNamed("button_saveme_gem");
    buttonAd_ = panel->nodeNamed("button_ad");
    // The layout's own position is kept because offerGemSave() moves this button when no video is
    // offered.
    if (buttonSaveMeGem_) gemButtonHome_ = buttonSaveMeGem_->getPosition();
    skipButton_ = panel->nodeNamed("SkipButton");
    gemIcon_ = panel->nodeNamed("sprite-saveme-gem");
    gemTotalIcon_ = panel->nodeNamed("sprite-savemegemtotal");
    costLabel_ = dynamic_cast<TextLabel*>(nodeWithId(panel, "UI_SAVEME_COST"));
    gemTotalLabel_ = dynamic_cast<TextLabel*>(panel->nodeNamed("gemtotal"));
    // Anchoring at the left edge lets placeCostLabels() set the text right after its icon and have
    // it grow rightward, whatever the number of digits.
    for (TextLabel* label : {costLabel_.get(), gemTotalLabel_.get()})
        if (label) label->setAnchorPoint(Vec2(0, 0.5f));
    if (gemTotalLabel_) gemTotalLabel_->setColor(Color3B{43, 29, 58});  // dark on the light panel
}

// The container takes the template's place among its siblings; copies of the template go in it.
void UILayer::setupTimerContainer(QLBGUILayout* bottom) {
    timerTemplate_ = bottom ? dynamic_cast<GUIPowerupTimer*>(bottom->nodeNamed("widget-poweruptimer")) : nullptr;
    // Without a template in the tree there is neither a place nor a pattern for timers, and
    // timerContainer_ stays null.
    if (!timerTemplate_ || !timerTemplate_->getParent()) return;
    Node* parent = timerTemplate_->getParent();
    // The position must be read while the template still stands in the layout.
    timerOrigin_ = timerTemplate_->getPosition();
    timerContainer_ = Node::create();
    parent->addChild(timerContainer_.get(), timerTemplate_->getZOrder());
    // Siblings of equal z-order are drawn by order of arrival, so both values are copied and the
    // children re-sorted; otherwise the container would count as the newest and move in front of
    // its peers.
    timerContainer_->setOrderOfArrival(timerTemplate_->getOrderOfArrival());
    parent->sortAllChildren();
    // timerTemplate_ still holds a reference, so the template survives leaving the tree and can go
    // on serving as the pattern for copies.
    timerTemplate_->removeFromParent();
}

// --- Showing, pausing -------------------------------------------------------------------------------

void UILayer::showLayer() {
    setVisible(true);
    setScale(1);
    shown_ = true;
    ui_trace::record(kLayoutFile, "show");
}

// The save-me panel and the timers are paused one by one in addition to the layer itself, which
// freezes an offer's slide and its timeout along with the run. resume() must mirror every step
// here, the toast flags included.
void UILayer::pause() {
    pauseSchedulerAndActions();
    if (saveMe_) saveMe_->pauseSchedulerAndActions();
    for (const RefPtr<GUIPowerupTimer>& timer : timers_) timer->pause();
    GUIToasterManager* toasts = GUIToasterManager::instance();
    toasts->setSupressNotifications(true);
    toasts->setPaused(true);
    toasts->setVisible(false);
    setVisible(false);
}

void UILayer::resume() {
    resumeSchedulerAndActions();
    if (saveMe_) saveMe_->resumeSchedulerAndActions();
    for (const RefPtr<GUIPowerupTimer>& timer : timers_) timer->resume();
    GUIToasterManager* toasts = GUIToasterManager::instance();
    toasts->setSupressNotifications(false);
    toasts->setPaused(false);
    toasts->setVisible(true);
    setVisible(true);
}

void UILayer::hideHowTo(const char* name) {
    // The panel may be missing; the toasts are let through again below in either case.
    if (Node* panel = main_ ? main_->nodeNamed(name) : nullptr) {
        panel->setVisible(false);
        ui_trace::record(name, "hide");
    }
    GUIToasterManager::instance()->setSupressNotifications(false);
}

namespace {
constexpr const char* kHowToPanels[3] = {"widget-howtoplay", "widget-howtoplay-adventures", "widget-howtoplay-megamode"};
}  // namespace

bool UILayer::showHowToPanel(int panel) {
    // An index outside 0 to 2, a layout not loaded yet or a panel absent from it all end in false,
    // with nothing shown.
    Node* node = panel >= 0 && panel < 3 && main_ ? main_->nodeNamed(kHowToPanels[panel]) : nullptr;
    if (!node) return false;
    node->setVisible(true);
    ui_trace::record(kHowToPanels[panel], "show");
    return true;
}

int UILayer::howToPanelOf(const Node* button) const {
    for (int panel = 0; panel < 3; ++panel) {
        Node* node = main_ ? main_->nodeNamed(kHowToPanels[panel]) : nullptr;
        // Only a visible panel can claim the button, so one left hidden in the tree is passed
        // over; -1 means that no open panel holds it.
        if (node && node->isVisible() && QLBBounceButton::isButton(button, node, true)) return panel;
    }
    return -1;
}

void UILayer::hideHowToPanel(int panel) {
    if (panel == 0) hideHowToDialog();
    else if (panel == 1) hideHowToAdventures();
    else if (panel == 2) hideHowToMegamode();
}

void UILayer::hideHowToDialog() { hideHowTo("widget-howtoplay"); }
void UILayer::hideHowToAdventures() { hideHowTo("widget-howtoplay-adventures"); }
void UILayer::hideHowToMegamode() { hideHowTo("widget-howtoplay-megamode"); }

// --- Notifications -------------------------------------------------------------------------------

void UILayer::onEnter() {
    // Subscriptions follow the stage: each entry makes them anew, including the two teaching ones
    // that remove themselves after their first use, and onExit() drops them all.
    Layer::onEnter();
    NotificationHub& hub = NotificationHub::shared();
    hub.addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* o) { onButton(o); });
    hub.addObserver(this, notification::triggerSaveStarPrompt, [this](Ref* o) { onSaveMePrompt(o); });
    hub.addObserver(this, notification::stopSaveMeAction, [this](Ref*) { onStopSaveMe(); });
    hub.addObserver(this, notification::ZL2PowerupStarted, [this](Ref* o) { onPowerupStarted(o); });
    hub.addObserver(this, notification::QLBGameJumpOff, [this](Ref*) { onJumpOff(); });
    hub.addObserver(this, notification::TeachingType1Enemy, [this](Ref*) { onTeachingEnemy(); });
    hub.addObserver(this, notification::TeachingType1StartGame, [this](Ref*) { onTeachingStartGame(); });
    hub.addObserver(this, notification::BuyLifeSucceed, [this](Ref*) { onBuyLifeSucceed(); });
    // A failed purchase takes the same way out as pressing "close" on the buy-gems panel.
    hub.addObserver(this, notification::BuyLifeFailed, [this](Ref*) { withdrawOffer(); });
}

void UILayer::onExit() {
    NotificationHub::shared().removeAllObservers(this);
    Layer::onExit();
}

void UILayer::onJumpOff() {
    if (pauseButton_ && NewTeachingManager::shareInstance()->isOver()) {
        pauseButton_->setVisible(true);
        ui_trace::record("button-pause", "show");
    }
}

void UILayer::onButton(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    const String* nameValue = info ? info->valueForKey(notification_key::buttonName) : nullptr;
    if (!nameValue) return;
    const std::string& name = nameValue->text();
    // The name alone is not enough here: the sender must be this layer's own pause button, since
    // another layout may use the same name.
    if (name == "button-pause" && info->objectForKey(notification_key::button) == pauseButton_.get()) {
        if (game_) game_->pauseGame();
        AdManager::getInstance()->playCharboostAd();
    } else if (name == "button_saveme_gem") {
        chooseGems();
    } else if (name == "gem-purchase") {
        purchaseStarted_ = true;
        // offeredPack_ is the index drawn by offerBuyGems(), so the pack bought is the one on
        // display.
        PurchaseHelper::instance()->onPurchase(kGemPacks[offeredPack_].productId);
    } else if (name == "close" && isShow_) {
        withdrawOffer();
    } else if (name == "SkipButton") {
        skipSaveMe();
    } else if (name == "button_ad") {
        chooseVideo();
    }
}

// --- Teaching --------------------------------------------------------------------------------------

void UILayer::removeTeachingOverlay() {
    if (Node* overlay = getChildByTag(kTeachingTag)) {
        overlay->setVisible(false);
        removeChild(overlay);
    }
}

void UILayer::onTeachingEnemy() {
    // The setting is cleared and the observer removed at once, before the delayed part runs, so a
    // second notice cannot start the lesson twice during the 0.05 seconds.
    SettingsManager::sharedSettingsManager()->setBoolForKey(notification::TeachingType1Enemy, false);
    NotificationHub::shared().removeObserver(this, notification::TeachingType1Enemy);
    runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([this] {
        pauseWorld();
        NewTeachingManager* teaching = NewTeachingManager::shareInstance();
        if (!teaching->isBegin() || !shield_) return;
        shield_->setEnable(true);
        // updateState() works out the button's look from its own state, so visibility is set again
        // afterwards to make sure the lesson has its button on screen.
        shield_->setVisible(true);
        shield_->updateState();
        shield_->setVisible(true);
        teaching->showNewTeachingWithButton(shield_.get(), 3, 0, this, {pauseButton_.get()}, true, kTeachingTag);
    })}));
}

// Ends the shield lesson: the overlay goes, the shield is hidden again and the world paused by
// onTeachingEnemy() moves on. The observer is then dropped, so this runs once per entry.
void UILayer::onTeachingStartGame() {
    removeTeachingOverlay();
    if (pauseButton_) pauseButton_->setEnable(true);
    hide(shield_.get());
    resumeWorld();
    NotificationHub::shared().removeObserver(this, notification::TeachingType1StartGame);
}

}  // namespace zl
