/*
 * Runs the bank screen and the dialog that leads to it when a currency runs short. Both load their
 * layout in init and finish their content in onEnter, once they are shown. The bank's wallet
 * labels follow the currency notification through the two helpers at the top, while its rows are
 * the work of BankScrollView. The dialog is tied to one catalog product, which supplies both its
 * wording and its picture.
 */
#include "screens/bank/BankScreens.h"

#include <algorithm>
#include <cctype>

#include "app/NotificationNames.h"
#include "bridge/AdManager.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSCurrency.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "gui/QLBGUILayout.h"
#include "gui/SceneFlow.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"
#include "screens/bank/BankScrollView.h"

namespace zl {

namespace {

constexpr int kFreeCoinsVideo = 2;
constexpr float kTotalsShift = 25;  // points to the left

std::string upper(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for the negative values a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

void refreshCurrencyTotals(LayoutScene& screen) {
    setLabelText(screen.item("total-coins"), std::to_string(VGSInventory::amountOfCurrency(goods::kCoins)));
    setLabelText(screen.item("total-gems"), std::to_string(VGSInventory::amountOfCurrency(goods::kGems)));
}

void showCurrencyTotals(LayoutScene& screen) {
    refreshCurrencyTotals(screen);
    // The observer keeps a bare pointer to the screen and is registered under it, so the
    // registration must not outlive the screen.
    LayoutScene* target = &screen;
    NotificationHub::shared().addObserver(target, notification::QLBCurrencyModified,
                                          [target](Ref*) { refreshCurrencyTotals(*target); });
}

// --- Bank -------------------------------------------------------------------------------------

BankLayer* BankLayer::create() {
    return createAutoreleased<BankLayer>([](BankLayer& bank) { return bank.init(); });
}

void BankLayer::push() { SceneFlow::pushScreen("BankLayer"); }

bool BankLayer::init() {
    if (!QLBScene::init()) return false;
    loadLayout(padVariant("gui-bank"));
    // The list reads its row template only on enter, after this line, so with no delegate set the
    // template's path comes from GuiPackDelegate.
    if (BankScrollView* list = getList()) list->setAssetDelegate(nullptr);  // the pack, once loading is over
    return true;
}

// Wide screens look for the pad panel first and fall back to the plain name. The result is null
// when neither exists or the node is not a BankScrollView, so callers must check it.
BankScrollView* BankLayer::getList() const {
    Node* list = item(usesPadLayouts() ? "widget-bankpanel-pad" : "widget-bankpanel");
    return dynamic_cast<BankScrollView*>(list ? list : item("widget-bankpanel"));
}

void BankLayer::QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) {
    LayoutScene::QLBGUIFinishedLoadingLayoutNamed(layoutName, layout);
    for (const char* name : {"total-gems", "total-coins"}) {
        Node* label = item(name);
        if (!label) continue;
        const Vec2 at = label->getPosition();
        // Anchoring at the left edge lets a longer number grow to the right only. A label at x 100
        // then starts at 75; the shift is relative, so a further call for this screen would move
        // it again.
        label->setAnchorPoint({0, 0.5f});
        label->setPosition({at.x - kTotalsShift, at.y});
    }
}

void BankLayer::onEnter() {
    LayoutScene::onEnter();
    showCurrencyTotals(*this);
}

void BankLayer::onButton(const std::string& buttonName, Ref* button) {
    if (buttonName == "close") close();
    if (buttonName == "freecoins") AdManager::getInstance()->playFyberAd(kFreeCoinsVideo);
}

// --- Buy currency -----------------------------------------------------------------------------

BuyCurrencyLayer* BuyCurrencyLayer::create() {
    return createAutoreleased<BuyCurrencyLayer>([](BuyCurrencyLayer& dialog) { return dialog.init(); });
}

// An identifier the catalog does not know opens no dialog. The product is set before the push, so
// that onEnter already finds it when it loads the picture.
void BuyCurrencyLayer::pushForCurrency(const std::string& currencyIdentifier) {
    VGSInAppPurchase* product = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(currencyIdentifier);
    if (!product) return;
    BuyCurrencyLayer* dialog = create();
    if (!dialog) return;
    dialog->setProduct(product);
    SceneManager::shared().pushScene(dialog);
}

bool BuyCurrencyLayer::init() {
    if (!QLBScene::init()) return false;
    setShowsSceneBelow(true);  // a dialog over the store or the bank, not a screen of its own
    loadLayout("widget-store-notenoughcurrency.json");
    return true;
}

void BuyCurrencyLayer::setProduct(VGSInAppPurchase* product) {
    product_ = product;
    redraw();
}

void BuyCurrencyLayer::onEnter() {
    LayoutScene::onEnter();
    loadPicture();
    redraw();
}

// Runs from setProduct, from onEnter and after the picture loads, and copes with a missing product
// or currency. The plural is made by adding an "s" before the upper-casing, so a currency named
// "gem" reads "NOT ENOUGH GEMS".
void BuyCurrencyLayer::redraw() {
    VGSCurrency* currency = product_ ? product_->getPurchaseCurrency() : nullptr;
    const std::string name = currency ? currency->getName() : std::string();
    setLabelText(item("buycurrency"), upper("NOT ENOUGH " + name + "s"));
    setLabelText(item("getmorecurrency"), upper("GET MORE " + name + "s IN THE BANK!"));
}

void BuyCurrencyLayer::loadPicture() {
    if (!product_ || pictureLoaded_) return;
    // Anything that is not the coin item gets the gem picture. The file is that of the smallest
    // pack, looked up in the product's own payload directory.
    const bool coins = product_->getItemIdentifier() == goods::kCoins;
    FileSystem& files = FileSystem::shared();
    const std::string path = files.fullPathForFilename(product_->storePayloadPath() + "/" +
                                                       (coins ? "com.wexo1.zl2.coins1" : "com.wexo1.zl2.gems1") + ".png");
    if (!files.isFileExist(path)) return;
    // Holds the dialog until the texture arrives, since the player may close it first.
    RefPtr<BuyCurrencyLayer> keep(this);
    TextureStore::shared().addImageAsync(path, [keep](Texture* texture) {
        Node* holder = keep->item("dummycurrency");
        // Leaving and re-entering before the first load ends starts a second one; this check lets
        // only one add its sprite.
        if (!texture || !holder || keep->pictureLoaded_) return;
        SpriteNode* picture = SpriteNode::createWithTexture(texture);
        picture->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
        holder->addChild(picture);
        keep->pictureLoaded_ = true;
        keep->redraw();
    });
}

void BuyCurrencyLayer::onButton(const std::string& buttonName, Ref* button) {
    if (buttonName == "close") {
        close();
    } else if (buttonName == "button-openbank") {
        // The dialog closes first, so the bank is not stacked on top of it. BankLayer::push is
        // static and needs nothing from the closed dialog.
        close();
        BankLayer::push();
    }
}

}  // namespace zl
