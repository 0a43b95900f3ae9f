/*
 * Gives the award screens their shared tools for layouts, pictures, clicks and caption formats. A
 * screen starts with loadScreenLayout(), which receives the layout through a delegate, keeps the
 * first one as the screen's own and localizes its labels. findNode() searches a layout and those
 * nested in it, and setText() and setShown() build on it; both do nothing when the item is
 * missing, so layouts may differ in what they contain.
 */
#include "screens/award/AwardScreen.h"

#include <algorithm>

#include "app/NotificationNames.h"
#include "app/Utils.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBGUILayoutManager.h"
#include "gui/QLBLocalizedString.h"
#include "gui/QLBTTFLabel.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"
#include "progress/Adventures.h"

namespace zl {

QLBGUILayout* AwardScreen::loadScreenLayout(const std::string& fileName, Node* parent, int zOrder,
                                            AwardLayoutDelegate* delegate) {
    AwardLayoutDelegate usual;
    if (!delegate) delegate = &usual;
    // The layout arrives through the delegate's callback. Clearing the field first keeps a reused
    // delegate from returning its previous layout when this load fails.
    delegate->loaded = nullptr;
    QLBGUILayoutManager::loadLayoutWithFile(fileName, delegate);
    QLBGUILayout* loaded = delegate->loaded;
    if (!loaded) return nullptr;
    // Later layouts are returned to the caller but do not replace the screen's own.
    if (!layout_) layout_ = loaded;
    localizeLabels(loaded);
    if (parent) parent->addChild(loaded, zOrder);
    return loaded;
}

// Labels named after a caption key show that key's text in the player's language.
void AwardScreen::localizeLabels(const QLBGUILayout* layout) {
    Dictionary* items = layout->getItems();
    if (!items) return;
    for (const std::string& name : items->allKeys()) {
        auto* label = dynamic_cast<QLBTTFLabel*>(layout->nodeNamed(name));
        if (!label) continue;
        // The empty fallback marks a name that is no caption key; such a label keeps the text it
        // has.
        const std::string text = QLBLocalizedString::localizedStringForKey(name, "");
        if (!text.empty()) label->setString(text);
    }
}

void AwardLayoutDelegate::QLBGUIFinishedLoadingLayoutNamed(const std::string&, QLBGUILayout* layout) { loaded = layout; }

void AwardScreen::traceScreen(const std::string& layoutName, bool shown) {
    Trace::shared().record("ui", {{"name", layoutName}, {"change", std::string(shown ? "show" : "hide")}});
}

std::string AwardScreen::clickedButtonIn(Ref* notification, const Node* container) {
    auto* info = dynamic_cast<Dictionary*>(notification);
    if (!info || !container) return {};
    auto* button = info->objectForKeyAs<Node>(notification_key::button);
    // Clicks are announced to every observer, so a button outside this container must be ignored
    // here.
    if (!button || !QLBBounceButton::isButton(button, container, true)) return {};
    return info->valueForKey(notification_key::buttonName)->text();
}

// Searches depth first. An item of the layout itself wins over one of the same name further in,
// and with equal names in two nested layouts the first in key order is found.
Node* AwardScreen::findNode(const QLBGUILayout* layout, const std::string& name) {
    if (!layout) return nullptr;
    if (Node* node = layout->nodeNamed(name)) return node;
    Dictionary* items = layout->getItems();
    if (!items) return nullptr;
    for (const std::string& key : items->allKeys()) {
        auto* nested = dynamic_cast<QLBGUILayout*>(layout->nodeNamed(key));
        // A layout listed among its own items would otherwise be searched without end.
        if (nested && nested != layout)
            if (Node* node = findNode(nested, name)) return node;
    }
    return nullptr;
}

void AwardScreen::setText(const QLBGUILayout* layout, const std::string& name, const std::string& text) {
    if (auto* label = dynamic_cast<QLBTTFLabel*>(findNode(layout, name))) label->setString(text);
}

void AwardScreen::setShown(const QLBGUILayout* layout, const std::string& name, bool shown) {
    if (Node* node = findNode(layout, name)) node->setVisible(shown);
}

// Looks for a loaded atlas frame first and then for a file; null means that neither gave a
// picture.
SpriteNode* AwardScreen::pictureNamed(const std::string& frameOrPath) {
    if (frameOrPath.empty()) return nullptr;
    if (SpriteFrame* frame = FrameAtlasStore::shared().findSpriteFrame(frameOrPath))
        return SpriteNode::createWithSpriteFrame(frame);
    FileSystem& files = FileSystem::shared();
    const std::string path = files.fullPathForFilename(frameOrPath);
    if (!files.isFileExist(path)) return nullptr;
    Texture* texture = TextureStore::shared().addImage(path);
    return texture ? SpriteNode::createWithTexture(texture) : nullptr;
}

void AwardScreen::placePicture(Node* holder, SpriteNode* picture, int tag) {
    if (!holder) return;
    // The tag marks the picture placed earlier, so calls replace it instead of piling up. A null
    // picture just clears the holder.
    holder->removeChildByTag(tag);
    if (!picture) return;
    const Size room = holder->getContentSize();
    const Size size = picture->getContentSize();
    // The smaller ratio fits the whole picture in and keeps its proportions: 200 x 200 in a room
    // of 100 x 50 gives min(0.5, 0.25) = 0.25, so 50 x 50. Small pictures are enlarged the same
    // way. The size checks prevent a division by zero and a scale of zero.
    if (size.width > 0 && size.height > 0 && room.width > 0 && room.height > 0)
        picture->setScale(std::min(room.width / size.width, room.height / size.height));
    picture->setPosition({room.width / 2, room.height / 2});
    holder->addChild(picture, 1, tag);
}

// An unknown item gives "", which pictureNamed() answers with null.
std::string AwardScreen::storePicturePath(const std::string& item) {
    VGSInAppPurchase* product = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(item);
    return product ? product->storePayloadPath() + "/" + product->getItemIdentifier() + ".png" : std::string();
}

std::string AwardScreen::standInFrameFor(const std::string& item) {
    if (item == goods::kCoins) return "icon-coin-big.png";
    if (item == goods::kGems) return "icon-gem-big.png";
    return {};
}

void AwardScreen::shareAndReport() {
    Utils::shareByFacebook();
    Adventures::postAdventuresNotification("share", "facebook", "", "1");
}

// The added reference is given back when the autorelease pool is drained, so the count ends where
// it was.
void AwardScreen::keepForThisFrame(Ref* object) {
    if (!object) return;
    object->retain();
    object->autorelease();
}

// Values are used in order whatever the letter: "%d of %s, 5%%" with "3" and "ten" gives "3 of
// ten, 5%". A placeholder without a value left vanishes, and surplus values are ignored.
std::string AwardScreen::fillFormat(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A "%" at the very end has no letter after it and is copied as it is.
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const char kind = format[i + 1];
        if (kind == '%') {
            out += '%';
            ++i;
        } else if (kind == 'd' || kind == 'i' || kind == 's' || kind == '@') {
            if (next < values.size()) out += values[next++];
            ++i;
        } else {
            // Just the "%" is copied; the next round copies the character after it, so "%x" comes
            // out unchanged.
            out += c;
        }
    }
    return out;
}

}  // namespace zl
