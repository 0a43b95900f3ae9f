/*
 * Shows the results of a run and, above them, a panel offering either free coins or a character to
 * buy. init() draws the number that chooses the panel, and onEnter() fills in the figures, opens
 * the panel and connects the buttons and the bridge hooks, which onExit() clears again. The
 * refresh hook only raises the shared flag refresh_; update() sees it on a later frame and
 * applyRefresh() then adds the coins. The panel's layout is optional, so the code that uses it has
 * to allow for a null pushDialog_.
 */
#include "screens/award/ResultScoreLayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/Content.h"
#include "app/NotificationNames.h"
#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "bridge/AdManager.h"
#include "bridge/Analytics.h"
#include "bridge/BridgeHooks.h"
#include "bridge/GoogleManager.h"
#include "bridge/Rate.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "gui/ObjFromName.h"
#include "gui/SceneFlow.h"
#include "platform/base/Array.h"
#include "platform/base/Clock.h"
#include "platform/base/Random48.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"
#include "progress/Adventures.h"
#include "progress/PlayerScore.h"

namespace zl {

// Static, so that the hook can raise it without holding a pointer to a layer.
bool ResultScoreLayer::refresh_ = false;

namespace {

constexpr int kMonsterTag = 7601, kCurrencyIconTag = 7602;
constexpr float kPanelSlide = 0.1f;  // seconds
constexpr int kFreeCoinsVideo = 2;   // the rewarded video's kind for coins

long randomDraw() {
    Random48& random = Random48::shared();
    // The generator is seeded from the clock for every draw. lrand48 gives no negative numbers, so
    // the callers can take a remainder directly as a percentage or an index.
    random.srand48(Clock::shared().timeSeed());
    return random.lrand48();
}

// "monster_<title in lower case without white space>.png"
std::string monsterFrame(const std::string& title) {
    // A title such as "Big Blob" becomes "monster_bigblob.png". The casts to unsigned char are
    // needed because the character functions are undefined for negative values, which non-ASCII
    // bytes can be.
    std::string name;
    for (char c : title)
        if (!std::isspace(static_cast<unsigned char>(c))) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "monster_" + name + ".png";
}

void showToasts() {
    if (Node* toasts = SceneManager::shared().getNotificationNode()) toasts->setVisible(true);
}

}  // namespace

ResultScoreLayer* ResultScoreLayer::create() {
    return createAutoreleased<ResultScoreLayer>([](ResultScoreLayer& layer) { return layer.init(); });
}

void ResultScoreLayer::registerClass() {
    ObjFromName::Register("ResultScoreLayer", &ObjFromName::newAutoreleased<ResultScoreLayer>);
}

ResultScoreLayer::~ResultScoreLayer() = default;

bool ResultScoreLayer::init() {
    if (!QLBScene::init()) return false;
    setContentSize(SceneManager::shared().getWinSize());
    // Drops a request left over from an earlier result screen, which would otherwise pay out here.
    refresh_ = false;
    // Drawn once per screen, in the range 0 to 99, so entering the same screen again offers the
    // same kind of panel.
    draw_ = static_cast<int>(randomDraw() % 100);
    const int coins = VGSInventory::amountOfCurrency(goods::kCoins);
    // The two tests are independent: 1000 coins unlock the first achievement, and 10000 unlock
    // both.
    if (coins > 999) GoogleManager::unlockGoogleAchievement(1);
    if (coins > 9999) GoogleManager::unlockGoogleAchievement(3);
    GoogleManager::submitScoreAndShowLeaderboard();
    if (!loadScreenLayout(kLayout, this)) return false;
    // Failing to load this second layout does not fail the screen, which then simply runs without
    // a panel.
    pushDialog_ = loadScreenLayout(kPushLayout, this, 5);
    if (pushDialog_) pushDialog_->setVisible(false);
    return true;
}

void ResultScoreLayer::onEnter() {
    QLBScene::onEnter();
    traceScreen(kLayout, true);
    QLBAudioEngine* audio = QLBAudioEngine::sharedEngine();
    audio->stopBackgroundMusic();
    if (String* music = Content::sharedInstance()->getSpecifiledContentPath(SkuType::Music, kMusic))
        audio->playBackgroundMusic(music->text(), true);
    updateUI();
    Analytics::trackCustomEvent(kEnterEvent);
    AdManager::getInstance()->playCharboostAd();
    scheduleUpdate();
    showPushPanel();
    BridgeHooks& hooks = BridgeHooks::shared();
    // Neither hook captures the layer, so a call can never reach a destroyed one.
    hooks.refreshResultScreen = [] { ResultScoreLayer::setRefreshFlag(true); };
    hooks.isResultScene = [] { return true; };
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* o) { onButton(o); });
}

void ResultScoreLayer::onExit() {
    BridgeHooks& hooks = BridgeHooks::shared();
    // From here on the bridge must no longer take the result screen for the current one.
    hooks.refreshResultScreen = nullptr;
    hooks.isResultScene = nullptr;
    // The panel's closing is traced only if it was open, because "button-ok" has already traced it
    // otherwise.
    if (pushDialog_ && pushDialog_->isVisible()) traceScreen(kPushLayout, false);
    traceScreen(kLayout, false);
    QLBScene::onExit();
}

// --- Numbers -----------------------------------------------------------------------------------

int ResultScoreLayer::scoreEvent(long long score) {
    if (score <= 0) return 0;
    // One event for each hundred points: 1 to 99 give 43, 250 gives 45 and 999 gives 52, while
    // everything from 1000 up shares 53. Zero means that there is no event to send.
    return score > 999 ? 53 : 43 + static_cast<int>(score / 100);
}

int ResultScoreLayer::coinsEvent(int coins) {
    // As with the score, 0 tells updateUI() to send nothing. Above the steps of 50, 300 to 399
    // coins give 60, 400 to 499 give 61, and 500 or more give 62.
    if (coins <= 0) return 0;
    if (coins < 300) return 54 + coins / 50;  // 1-49 → 54 … 250-299 → 59
    if (coins < 400) return 60;
    if (coins < 500) return 61;
    return 62;
}

void ResultScoreLayer::updateUI() {
    PlayerScore* score = PlayerScore::instance();
    const double current = score->getCurrentScore();
    // The score of this run is handed over before the best score is read, so that the line below
    // already takes it into account.
    score->setBestScore(current);
    QLBGUILayout* layout = screenLayout();
    setText(layout, "BEST SCORE", " " + std::to_string(std::llround(score->getBestScore())));
    const long long rounded = std::llround(current);
    setText(layout, "scorevalue", std::to_string(rounded));
    const int coins = score->getCoinsCollected();
    setText(layout, "coinscollected", std::to_string(coins));
    setShown(layout, "newhighscore", score->getHistoryBestIsUpdate());
    Rate::getInstance()->showRateInResultScoreLayer();
    if (const int event = scoreEvent(rounded)) Analytics::trackCustomEvent(event);
    if (const int event = coinsEvent(coins)) Analytics::trackCustomEvent(event);
}

// --- The push panel ----------------------------------------------------------------------------

std::vector<VGSInAppPurchase*> ResultScoreLayer::pushCandidates() {
    std::vector<VGSInAppPurchase*> out;
    Array* characters = VGSInAppPurchaseCatalog::sharedCatalog()->getInAppPurchasesByCategory(goods::kCategoryCharacters);
    if (!characters) return out;
    for (const auto& entry : *characters) {
        auto* product = dynamic_cast<VGSInAppPurchase*>(entry.get());
        // Secret characters are never offered for sale here, and the next test drops those the
        // player already owns.
        if (!product || product->customBool(goods::kParamSecret)) continue;
        if (VGSInventory::numberOfItem(product->getItemIdentifier()) > 0) continue;
        out.push_back(product);
    }
    return out;
}

void ResultScoreLayer::showPushPanel() {
    if (!pushDialog_) return;
    // Traced only when the panel goes from hidden to shown, which keeps the opening and closing
    // traces in pairs.
    if (!pushDialog_->isVisible()) traceScreen(kPushLayout, true);
    pushDialog_->setVisible(true);
    // All three variants are hidden first, since an earlier call may have left one visible; the
    // branch below then shows the one that applies.
    setShown(pushDialog_.get(), "pushcoins", false);
    setShown(pushDialog_.get(), "pushcharacters", false);
    setShown(pushDialog_.get(), "gameoverbackground-unpushnothing", false);
    // draw_ is spread over 0 to 99, so the constant is the chance of the coins panel in percent.
    if (draw_ < kCoinsPanelDraws) showCoinsPanel();
    else showCharacterPanel();
}

void ResultScoreLayer::showCoinsPanel() {
    QLBGUILayout* dialog = pushDialog_.get();
    setShown(dialog, "hit-getfreecoins", false);
    Node* panel = findNode(dialog, "pushcoins");
    if (!panel) return;
    panel->setVisible(true);
    const bool videoReady = AdManager::getInstance()->isReadyFyberAd();
    // The panel appears in either case, but its button only when a video is ready to play.
    setShown(dialog, "button-getfreecoins", videoReady);
    if (videoReady) {
        // The layout position is saved before the panel is moved, as it is the target of the
        // slide. In a window 640 high the panel starts 160 lower at half size, arrives after 0.1
        // seconds, waits another 0.1 and then jumps to full size, the last action having no
        // duration.
        const Vec2 place = panel->getPosition();
        panel->setScale(0.5f);
        panel->setPosition({place.x, place.y - SceneManager::shared().getWinSize().height / 4});
        panel->runAction(Sequence::create({MoveTo::create(kPanelSlide, place), DelayTime::create(kPanelSlide),
                                           ScaleTo::create(0, 1)}));
    }
}

void ResultScoreLayer::showCharacterPanel() {
    const std::vector<VGSInAppPurchase*> candidates = pushCandidates();
    // Besides showing the "nothing to offer" variant, this return protects the remainder below
    // from a division by zero.
    if (candidates.empty()) {
        setShown(pushDialog_.get(), "gameoverbackground-unpushnothing", true);
        return;
    }
    // With 3 candidates, a draw of 10 picks index 1.
    setPushedCharacter(candidates[static_cast<size_t>(randomDraw()) % candidates.size()]);
}

void ResultScoreLayer::setPushedCharacter(VGSInAppPurchase* product) {
    pushed_ = product;
    QLBGUILayout* dialog = pushDialog_.get();
    if (!dialog || !product) return;
    setShown(dialog, "pushcharacters", true);
    // Shown explicitly because unlockPushedCharacter() hides these three after a purchase.
    for (const char* shown : {"button-unlock", "coin02", "itmeprice"}) setShown(dialog, shown, true);
    setShown(dialog, "hit-unlock", false);
    setText(dialog, "itemname", product->getTitle());
    setText(dialog, "itemdescription", product->getDescription());
    setText(dialog, "itmeprice", std::to_string(product->getCost()));
    placePicture(findNode(dialog, "monster_name_img"), pictureNamed(monsterFrame(product->getTitle())), kMonsterTag);
    // Any currency other than gems gets the coin icon.
    const bool gems = product->getCurrencyIdentifier() == goods::kGems;
    placePicture(findNode(dialog, "coin02"), pictureNamed(gems ? "icon-gem.png" : "icon-coin.png"), kCurrencyIconTag);
}

void ResultScoreLayer::unlockPushedCharacter() {
    if (!pushed_) return;
    const std::string currency = pushed_->getCurrencyIdentifier();
    const int cost = pushed_->getCost();
    // A balance equal to the price is enough. When it falls short, the bank opens and nothing has
    // been changed yet.
    if (VGSInventory::amountOfCurrency(currency) < cost) {
        SceneFlow::pushScreen("BankLayer");
        return;
    }
    VGSInventory::modifyCurrency(currency, -cost);
    VGSInventory::modifyGameItem(pushed_->getItemIdentifier(), 1);
    // Saved once, after both the payment and the character are entered, so that the two are stored
    // together.
    VGSInventory::storeInventory();
    QLBGUILayout* dialog = pushDialog_.get();
    setShown(dialog, "hit-unlock", true);
    for (const char* hidden : {"button-unlock", "coin02", "itmeprice"}) setShown(dialog, hidden, false);
    // Sent after the inventory has changed, so that listeners read the new balance.
    NotificationHub::shared().postNotification(notification::QLBCurrencyModified, nullptr);
    Adventures::postInAppPurchaseNotification(pushed_.get());
}

// --- Buttons and frames ------------------------------------------------------------------------

void ResultScoreLayer::onButton(Ref* object) {
    // A click can come from either layout, so the main one is asked first and then the panel. An
    // empty name after both means the button belongs to neither.
    std::string name = clickedButtonIn(object, screenLayout());
    if (name.empty()) name = clickedButtonIn(object, pushDialog_.get());
    if (!name.empty()) pressButton(name);
}

void ResultScoreLayer::pressButton(const std::string& name) {
    if (name == "btn-leaderboard") {
        GoogleManager::showGoogleLeaderboard();
    } else if (name == "button-facebook") {
        shareAndReport();
    } else if (name == "ok") {
        // Leaving for the store may release this scene while its own button handler is still
        // running.
        keepForThisFrame(this);
        SceneFlow::goToStore();  // the store's loading scene (the main menu while no store exists)
    } else if (name == "button-getfreecoins") {
        // This only starts the video; the coins are added in applyRefresh(), once the refresh flag
        // has been raised.
        AdManager::getInstance()->playFyberAd(kFreeCoinsVideo);
    } else if (name == "button-unlock") {
        unlockPushedCharacter();
    } else if (name == "button-ok") {
        // The trace has to come before the panel is hidden, because it depends on the panel still
        // being visible.
        if (pushDialog_ && pushDialog_->isVisible()) traceScreen(kPushLayout, false);
        if (pushDialog_) pushDialog_->setVisible(false);
    } else if (name == "adventures") {
        SettingsManager::sharedSettingsManager()->setBoolForKey("IsInGame", false);
        SceneFlow::pushScreen("AdventureInfoUI");
    } else {
        // An unknown name returns here and so does not bring the toasts back, unlike every button
        // handled above.
        return;
    }
    showToasts();
}

void ResultScoreLayer::update(float) {
    if (refresh_) applyRefresh();
}

void ResultScoreLayer::applyRefresh() {
    VGSInventory::modifyCurrency(goods::kCoins, kRefreshCoins);
    VGSInventory::storeInventory();
    NotificationHub::shared().postNotification(notification::QLBCurrencyModified, nullptr);
    if (pushDialog_) {
        // The player may have closed the panel in the meantime; it is then opened again, and
        // traced, to show the result.
        if (!pushDialog_->isVisible()) traceScreen(kPushLayout, true);
        pushDialog_->setVisible(true);
        // The draw may have put the character variant on show, so it is swapped for the coins one,
        // with the "hit" mark in place of the button.
        setShown(pushDialog_.get(), "pushcharacters", false);
        setShown(pushDialog_.get(), "pushcoins", true);
        setShown(pushDialog_.get(), "hit-getfreecoins", true);
        setShown(pushDialog_.get(), "button-getfreecoins", false);
    }
    // Lowering the flag makes one request pay once. Updates then stop until onEnter() schedules
    // them again.
    refresh_ = false;
    unscheduleUpdate();
}

}  // namespace zl
