/*
 * Takes one lucky box from the tap to the shown prize and, when a set of eggs is complete, on to
 * the hatching screen. openBox() draws the prize and showPrize() fills in the texts; the picture
 * then arrives at once or from a background load, and prizePictureReady() goes on to
 * checkSecretItem(), which may call hatch(). state_ decides which buttons count, while
 * pictureShown_ and secretChecked_ make their steps run once, whichever path reaches them first.
 * The layer is also the delegate of the hatching screen, so closing that one comes back through
 * onClosed() and closes this one too.
 */
#include "screens/award/LuckyBoxLayer.h"

#include "app/Content.h"
#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "bridge/GoogleManager.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/LuckyBox.h"
#include "goods/LuckyBoxInventory.h"
#include "goods/LuckyBoxPrize.h"
#include "goods/VGSCurrency.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "gui/QLBLocalizedString.h"
#include "gui/SceneFlow.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/io/FileSystem.h"
#include "platform/media/AudioFile.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"
#include "progress/Adventures.h"
#include "progress/SecretItemInventory.h"
#include "screens/award/CollectableUnlockedWidget.h"

namespace zl {

namespace {

constexpr int kWagerPictureTag = 7301, kPrizePictureTag = 7302, kPrizeIconTag = 7303;
constexpr float kRaysTurnSeconds = 12;  // one whole turn of the rays

VGSInAppPurchaseCatalog& catalog() { return *VGSInAppPurchaseCatalog::sharedCatalog(); }

}  // namespace

LuckyBoxLayer* LuckyBoxLayer::create(AwardDelegate* delegate) {
    return createAutoreleased<LuckyBoxLayer>([delegate](LuckyBoxLayer& l) { return l.initWithDelegate(delegate); });
}

// Defined here, where LuckyBoxPrize is a complete type for the RefPtr member; the header only
// declares it.
LuckyBoxLayer::~LuckyBoxLayer() = default;

bool LuckyBoxLayer::initWithDelegate(AwardDelegate* delegate) {
    if (!QLBModalLayer::init()) return false;
    delegate_ = delegate;
    wager_ = LuckyBox::sharedInstance()->getFirstAvailableWager();
    // Without a wager there is nothing to open, so initialisation fails before any layout is
    // loaded.
    if (wager_.empty()) return false;
    setContentSize(SceneManager::shared().getWinSize());
    QLBGUILayout* layout = loadScreenLayout(kLayout, this);
    if (!layout) return false;
    if (Node* box = findNode(layout, "luckyboxbutton")) {
        // One pulse lasts two seconds, one up to 1.25 and one back to 1, and it repeats until
        // showPrize() stops it.
        box->runAction(RepeatForever::create(Sequence::create(
            {ScaleTo::create(kPulseSeconds, kPulseScale), ScaleTo::create(kPulseSeconds, 1)})));
    }
    setText(layout, "prizedescription", kDescriptionText);
    setText(layout, "taptolook", kTapText);
    for (const char* hidden : {"prizescollected", "okwidget", "prize-awarded", "prizeprogress", "luckybox-starburst"})
        setShown(layout, hidden, false);
    // A wager the catalog does not know leaves the title as the layout has it.
    if (VGSInAppPurchase* box = catalog().getPurchaseById(wager_)) setText(layout, "luckyprizetitle", box->getTitle());
    return true;
}

void LuckyBoxLayer::onEnter() {
    QLBModalLayer::onEnter();
    traceScreen(kLayout, true);
    QLBGUILayout* layout = screenLayout();
    VGSInAppPurchase* box = catalog().getPurchaseById(wager_);
    // The picture is null when the catalog lacks the wager or when no picture is found, and then
    // the layout's own face stays visible.
    if (SpriteNode* picture = box ? pictureNamed(box->dlcPayloadPath() + "/" + wager_ + ".png") : nullptr) {
        placePicture(findNode(layout, "lucky-box"), picture, kWagerPictureTag);
        setShown(layout, "luckybox-face", false);  // the wager's own picture stands in for it
    }
    if (Node* rays = findNode(layout, "prize-rays")) {
        rays->setVisible(true);
        rays->runAction(RepeatForever::create(RotateBy::create(kRaysTurnSeconds, 360)));
    }
}

void LuckyBoxLayer::onExit() {
    traceScreen(kLayout, false);
    QLBModalLayer::onExit();
}

void LuckyBoxLayer::handleButtonWithNotification(Ref* object) {
    const std::string button = clickedButtonIn(object, screenLayout());
    // The state tests drop taps that come at the wrong time: a second tap on the box does nothing,
    // and "ok" works only once a result is on screen. The prize list can be opened in any state.
    if (button == "luckyboxbutton" && state_ == kClosed) openBox();
    else if (button == "ok" && state_ == kPrizeShown) close();
    else if (button == "prizelist") SceneFlow::pushScreen("LuckyPrizeList");
}

int LuckyBoxLayer::achievementForOpening(int opened) {
    // The argument counts the boxes opened before this one: 8 gives 0, 9 to 18 (the tenth to the
    // nineteenth box) give 2, and from 19 on, the twentieth box, the result is 5.
    if (opened >= 9 && opened <= 18) return 2;
    return opened + 1 >= 20 ? 5 : 0;
}

void LuckyBoxLayer::openBox() {
    if (state_ != kClosed) return;
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    const int opened = settings->getIntegerForKey(LuckyBox::kOpenedCountKey);
    // The lookup needs the count as it was before this box, so the raised value is stored only
    // afterwards.
    if (const int achievement = achievementForOpening(opened)) GoogleManager::unlockGoogleAchievement(achievement);
    settings->setIntegerForKey(LuckyBox::kOpenedCountKey, opened + 1);
    state_ = kOpening;
    Adventures::postAdventuresNotification("open", "luckybox", "", "1");
    prize_ = LuckyBox::sharedInstance()->placeBet(wager_);
    VGSInventory::storeInventory();
    // The state moves on even when no prize came back, so that "ok" can close the screen in that
    // case too.
    state_ = kPrizeShown;
    showPrize();
}

std::string LuckyBoxLayer::prizeText(const LuckyBoxPrize& prize) {
    const std::string& item = prize.getIdentifier();
    // The item alone picks the wording: everything but the plain eggs item uses the shared eggs
    // game, and the plain one uses the game it was drawn from.
    const std::string game = item != "com.fernwick.zorblift2.eggs" ? std::string(kEggsGame) : prize.getGame();
    VGSInAppPurchase* gameProduct = catalog().getPurchaseById(game);
    std::string name;
    // Currencies are looked up before products; an item found in neither leaves the name empty.
    if (VGSCurrency* currency = catalog().getCurrency(item)) name = currency->getName();
    else if (VGSInAppPurchase* product = catalog().getPurchaseById(item)) name = product->getTitle();
    const std::string format = gameProduct ? gameProduct->getDescription() : std::string("%d %s%s");
    // With the fallback format, an amount of 3 and the name "Red Egg" give "3 Red Eggs"; an amount
    // of 1 gives "1 Red Egg", as the last argument is then empty.
    return fillFormat(format, {std::to_string(prize.getAmount()), name, prize.getAmount() > 1 ? "s" : ""});
}

void LuckyBoxLayer::showPrize() {
    QLBGUILayout* layout = screenLayout();
    setShown(layout, "taptolook", false);
    setShown(layout, "okwidget", true);
    setShown(layout, "luckybox-starburst", true);
    if (Node* box = findNode(layout, "luckyboxbutton")) {
        // The endless pulse has to be stopped explicitly, since hiding the box does not end its
        // actions.
        box->stopAllActions();
        box->setVisible(false);
    }
    // The "ok" widget is already visible here, so the player can leave; trace, sound, picture and
    // secret check are all skipped.
    if (!prize_) {
        failed_ = true;
        setText(layout, "prizename", "The box was empty. Try again later!");
        return;
    }
    const std::string& item = prize_->getIdentifier();
    Trace::shared().record("prize", {{"box", wager_}, {"prize", item}, {"amount", static_cast<long long>(prize_->getAmount())}});
    setText(layout, "prizename", prizeText(*prize_));
    VGSInAppPurchase* product = catalog().getPurchaseById(item);
    if (prize_->getAmount() > 1 && product) setText(layout, "prizedescription", product->getDescription());
    if (product) {
        placePicture(findNode(layout, "prizeicon"), pictureNamed(product->storePayloadPath() + "/" + item + ".icon.png"),
                     kPrizeIconTag);
    }
    String* sound = Content::sharedInstance()->getSpecifiledContentPath(SkuType::SoundEffects, kPrizeSound);
    // Existence is tested on the resolved file, while the engine is given the unresolved path from
    // the payload.
    if (sound && FileSystem::shared().isFileExist(resolveAudioFile(sound->text())))
        QLBAudioEngine::sharedEngine()->playEffect(sound->text());

    // The prize's picture loads in the background; the secret check waits for it, as the
    // collected count is shown beside it. A prize without a picture is checked at once.
    const std::string picture = product ? product->storePayloadPath() + "/" + item + ".png" : std::string();
    FileSystem& files = FileSystem::shared();
    const std::string path = picture.empty() ? std::string() : files.fullPathForFilename(picture);
    if (!path.empty() && files.isFileExist(path)) {
        // The load can finish after the screen has gone. The weak reference does not keep the
        // layer alive, and the callback does nothing if it no longer exists.
        WeakRef<LuckyBoxLayer> self(this);
        TextureStore::shared().addImageAsync(path, [self](Texture* texture) {
            // A failed load passes a null picture on instead of stopping, so the secret check
            // still runs.
            if (LuckyBoxLayer* layer = self.get()) layer->prizePictureReady(texture ? SpriteNode::createWithTexture(texture) : nullptr);
        });
    } else {
        prizePictureReady(pictureNamed(standInFrameFor(item)));
    }
}

void LuckyBoxLayer::prizePictureReady(SpriteNode* picture) {
    if (pictureShown_) return;
    pictureShown_ = true;
    if (Node* awarded = findNode(screenLayout(), "prize-awarded")) {
        awarded->setVisible(true);
        placePicture(awarded, picture, kPrizePictureTag);
        // The bounce is relative to the scale set in the layout: 0.8 grows to 1.6 and returns to
        // 0.8, in 0.3 seconds altogether.
        const float scale = awarded->getScale();
        awarded->runAction(Sequence::create({ScaleTo::create(0.15f, scale * 2), ScaleTo::create(0.15f, scale)}));
    }
    checkSecretItem();
}

void LuckyBoxLayer::checkSecretItem() {
    if (secretChecked_ || !prize_) return;
    // Set before the work starts, because both prizePictureReady() and close() call this method
    // and the set must not be hatched twice.
    secretChecked_ = true;
    const std::string& item = prize_->getIdentifier();
    if (!LuckyBoxInventory::isCurrencyItemByIdentifier(item) || !SecretItemInventory::isItemSecret(item)) return;
    VGSInAppPurchase* secret = nullptr;
    if (Array* priced = LuckyBoxInventory::getPurchasableItemsWithCurrency(item)) {
        for (const auto& entry : *priced) {
            auto* product = dynamic_cast<VGSInAppPurchase*>(entry.get());
            // The secret character is taken to be the first product priced in this currency that
            // is not the prize item itself.
            if (product && product->getItemIdentifier() != item) {
                secret = product;
                break;
            }
        }
    }
    if (!secret) return;
    QLBGUILayout* layout = screenLayout();
    const std::string format = QLBLocalizedString::localizedStringForKey("prizescollected", "%d/%d collected");
    // With the fallback format, 3 eggs held and a cost of 5 read "3/5 collected".
    setText(layout, "prizescollected",
            fillFormat(format, {std::to_string(VGSInventory::amountOfCurrency(item)), std::to_string(secret->getCost())}));
    setShown(layout, "prizescollected", true);
    setShown(layout, "prizeprogress", true);
    if (SecretItemInventory::shouldUnlockItem(item)) hatch(secret);
}

// The set is complete: the character is bought with the eggs, the eggs are given back (the
// player keeps the set, which from now on counts as maxed), and it becomes the selected one.
void LuckyBoxLayer::hatch(VGSInAppPurchase* secret) {
    // Holds the product through the purchase and the steps after it, as the argument is only a raw
    // pointer.
    RefPtr<VGSInAppPurchase> product(secret);
    const std::string currency = product->getCurrencyIdentifier();
    const int before = VGSInventory::amountOfCurrency(currency);
    product->purchase();
    // What was spent is measured, not taken from the price, so exactly what the purchase removed
    // goes back: 20 before and 0 after returns 20, and an unchanged balance returns nothing.
    const int spent = before - VGSInventory::amountOfCurrency(currency);
    if (spent > 0) VGSInventory::modifyCurrency(currency, spent);
    VGSInventory::storeInventory();
    SettingsManager::sharedSettingsManager()->setStringForKey("selected-character", product->getItemIdentifier());

    CollectableUnlockedWidget* widget =
        CollectableUnlockedWidget::create(product.get(), catalog().getPurchaseById(prize_->getIdentifier()), prize_->getAmount(), this);
    if (!widget) return;  // the character is unlocked all the same; "ok" closes this screen
    unlockWidget_ = widget;
    setVisible(false);  // the hatching screen takes this one's place
    // The widget is added beside this layer, one step above it, and not inside it, because this
    // layer has just been hidden.
    if (Node* parent = getParent()) parent->addChild(widget, getZOrder() + 1);
}

void LuckyBoxLayer::onClosed(Node* screen) {
    if (!unlockWidget_ || screen != unlockWidget_.get()) return;
    keepForThisFrame(unlockWidget_.get());
    unlockWidget_->removeFromParent();
    // Must be cleared before close(), which returns early for as long as a hatching screen is set.
    unlockWidget_ = nullptr;
    close();
}

void LuckyBoxLayer::close() {
    // Closed before the picture arrived: the egg that completes a set still hatches.
    checkSecretItem();
    // The check above may just have opened the hatching screen. This layer then stays, hidden, to
    // receive its onClosed().
    if (unlockWidget_) return;
    keepForThisFrame(this);
    if (delegate_) delegate_->onClosed(this);
    else removeFromParent();
}

}  // namespace zl
