/*
 * Fills the prize list from the names in its own layout, so adding a prize is mainly a matter of
 * naming a node. The pictures and captions are set once in init(), and onEnter() then listens for
 * the close button. Registering the class by name is what lets another screen open it through
 * SceneFlow with "LuckyPrizeList".
 */
#include "screens/award/LuckyPrizeList.h"

#include "app/NotificationNames.h"
#include "goods/LuckyPrizeListContent.h"
#include "gui/FitScaleNode.h"
#include "gui/ObjFromName.h"
#include "gui/SceneFlow.h"
#include "gui/QLBLocalizedString.h"
#include "gui/QLBTTFLabel.h"
#include "platform/base/Dictionary.h"
#include "platform/events/NotificationHub.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"

namespace zl {

namespace {

constexpr int kPictureTag = 7701;

}  // namespace

LuckyPrizeList* LuckyPrizeList::create() {
    return createAutoreleased<LuckyPrizeList>([](LuckyPrizeList& list) { return list.init(); });
}

void LuckyPrizeList::registerClass() {
    ObjFromName::Register("LuckyPrizeList", &ObjFromName::newAutoreleased<LuckyPrizeList>);
}

bool LuckyPrizeList::init() {
    if (!QLBScene::init()) return false;
    setContentSize(SceneManager::shared().getWinSize());
    if (!loadScreenLayout(kLayout, this)) return false;
    showPictures();
    return true;
}

void LuckyPrizeList::showPictures() {
    QLBGUILayout* layout = screenLayout();
    Dictionary* items = layout->getItems();
    if (!items) return;
    for (const std::string& name : items->allKeys()) {
        Node* node = layout->nodeNamed(name);
        if (auto* frame = dynamic_cast<FitScaleNode*>(node)) {
            SpriteNode* picture = nullptr;
            if (auto path = LuckyPrizeListContent::storeImageForNode(name)) picture = pictureNamed(*path);
            // Covers both an item without a store image and an image that could not be found.
            if (!picture) picture = pictureNamed(standInFrameFor(name));
            placePicture(frame, picture, kPictureTag);
        } else if (auto* label = dynamic_cast<QLBTTFLabel*>(node)) {
            // A caption that names a catalog item, with no text of its own, shows the item's name.
            const std::string key = label->getString();
            // The empty default makes a missing translation recognisable. If the catalog has no
            // text for the key either, the label keeps its string.
            if (QLBLocalizedString::localizedStringForKey(key, "").empty())
                if (auto text = LuckyPrizeListContent::labelTextForKey(key)) label->setString(*text);
        }
    }
}

void LuckyPrizeList::onEnter() {
    QLBScene::onEnter();
    traceScreen(kLayout, true);
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* object) {
        // The hub reports clicks from other layouts as well, so those are filtered out here.
        if (clickedButtonIn(object, screenLayout()) != "close") return;
        // Unsubscribing first means a second click cannot pop another screen, and the scene is
        // then kept alive because popping may release it during this callback.
        NotificationHub::shared().removeObserver(this, notification::QLBBounceButtonClicked);
        keepForThisFrame(this);
        SceneFlow::popScreen();
    });
}

void LuckyPrizeList::onExit() {
    traceScreen(kLayout, false);
    QLBScene::onExit();
}

}  // namespace zl
