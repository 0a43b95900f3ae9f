/*
 * Builds the title layer from its layout file and turns button clicks into actions by name.
 * Loading the layout calls back into this class for each named item, which fills the item list and
 * the pointers that init() and the character picture rely on. Clicks arrive as notifications
 * between onEnter() and onExit(). Play is passed up to the menu delegate, while the other buttons
 * open screens or call services from here.
 */
#include "screens/MainMenuLayer.h"

#include "app/SettingsManager.h"
#include "app/Utils.h"
#include "bridge/GoogleManager.h"
#include "bridge/Rate.h"
#include "bridge/AdManager.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUILayoutManager.h"
#include "gui/SceneFlow.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/KeyValueStore.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"
#include "progress/Adventures.h"

namespace zl {

namespace {

constexpr char kClicked[] = "QLBBounceButtonClicked";

// A function-local static is constructed on first use, so a module may install its spotlight
// during static initialisation, whatever order the files are initialised in.
MainMenuLayer::TeachingSpotlight& spotlight() {
    static MainMenuLayer::TeachingSpotlight installed;
    return installed;
}

// The in-game extras menu, in a scene of its own over the menu; without it, the extras scene.
void pushExtrasMenu() {
    // The cast gives null both when nothing was made and when the object is not a Node; those
    // cases and a failed init() all end in the extras scene.
    Node* menu = dynamic_cast<Node*>(ObjFromName::Create("PauseMenuLayer"));
    if (!menu || !menu->init()) {
        SceneFlow::pushScreen("ExtrasLayer");
        return;
    }
    Scene* scene = Scene::create();
    scene->addChild(menu);
    SceneManager::shared().pushScene(scene);
}

}  // namespace

void MainMenuLayer::setTeachingSpotlight(TeachingSpotlight installed) { spotlight() = std::move(installed); }

MainMenuLayer* MainMenuLayer::create() {
    return createAutoreleased<MainMenuLayer>([](MainMenuLayer& layer) { return layer.init(); });
}

MainMenuLayer::~MainMenuLayer() {
    // The click callback captures a raw pointer to this layer, so no registration may outlive it.
    NotificationHub::shared().removeAllObservers(this);
    removeAllChildren();
}

bool MainMenuLayer::init() {
    if (!initWithGame(nullptr)) return false;
    captionFallsBackToName_ = true;
    // The list must exist before the layout is loaded, because the item callback adds to it
    // without a null check.
    items_ = Array::create();
    QLBGUILayoutManager::loadLayoutWithFile(kLayoutFile, this);
    // This has to follow the load, which sets playButton_; a layout without a play item gets no
    // spotlight.
    if (spotlight() && playButton_) spotlight()(playButton_.get(), this, items_.get());
    Rate::getInstance()->showRateInMainMenu();
    showLayer();
    return true;
}

void MainMenuLayer::QLBGUIFinishedLoadingLayoutNamed(const std::string&, QLBGUILayout* layout) { addChild(layout); }

// Each named item joins the list, and three of them are also remembered by pointer. If a name
// occurs twice, the later node wins.
void MainMenuLayer::QLBGUILayoutNamed(const std::string&, Node* node, const std::string& itemName, const std::string&) {
    items_->addObject(node);
    if (itemName == kPlayerImageItem) playerImage_ = node;
    else if (itemName == kLogoItem) logo_ = node;
    else if (itemName == kPlayItem) playButton_ = node;
}

void MainMenuLayer::onEnter() {
    NotificationHub::shared().addObserver(this, kClicked, [this](Ref* info) { handleButtonWithNotification(info); });
    setupCharacterImage();
    MenuLayer::onEnter();
    GoogleManager::initGoogleInBilling();
}

void MainMenuLayer::onExit() {
    NotificationHub::shared().removeObserver(this, kClicked);
    MenuLayer::onExit();
}

// The id serves as both folder and file name: "abc" gives "dlc/store-payloads/abc/abc.png".
std::string MainMenuLayer::characterPicturePath(const std::string& id) {
    return "dlc/store-payloads/" + id + "/" + id + ".png";
}

// Runs on every entry, so a character chosen in the store shows on the way back.
void MainMenuLayer::setupCharacterImage() {
    if (!playerImage_) return;
    std::string id = SettingsManager::sharedSettingsManager()->getStringForKey("selected-character");
    if (id.empty()) id = kDefaultCharacter;
    SpriteNode* picture = SpriteNode::createWithTexture(TextureStore::shared().addImage(characterPicturePath(id)));
    // Clearing the old picture first keeps repeated entries from stacking one picture on another.
    playerImage_->removeAllChildrenWithCleanup(true);
    const Size box = playerImage_->getContentSize();
    picture->setPosition(Vec2(box.width / 2, box.height / 2));
    playerImage_->addChild(picture);
}

// The buttons share one notification, so the name alone selects the action; a name not listed here
// does nothing.
void MainMenuLayer::handleButtonWithNotification(Ref* notification) {
    const std::string name = clickedButtonName(notification);
    if (name == "adventures") {
        // The flag is stored before the push, so the screen that opens already finds it false.
        SettingsManager::sharedSettingsManager()->setBoolForKey("IsInGame", false);
        KeyValueStore::shared().flush();
        SceneFlow::pushScreen("AdventureInfoUI");
    } else if (name == "btn_achievements") {
        GoogleManager::showGoogleAchievements();
    } else if (name == "btn_leaderboard") {
        GoogleManager::showGoogleLeaderboard();
    } else if (name == "freecoins") {
        AdManager::getInstance()->playFyberAd(AdManager::kFreeCoinsVideo);
    } else if (name == kPlayItem) {
        menuPlay();
    } else if (name == "facebook") {
        Utils::shareByFacebook();
        Adventures::postAdventuresNotification("share", "facebook", "", "1");
    } else if (name == "extra") {
        pushExtrasMenu();
    }
}

void MainMenuLayer::menuPlay() {
    // Until the owner has set a delegate, a press on play is ignored.
    if (menuDelegate_) menuDelegate_->menuPlay();
}

void MainMenuLayer::menuAddCurrency() {
    if (menuDelegate_) menuDelegate_->menuAddCurrency();
}

}  // namespace zl
