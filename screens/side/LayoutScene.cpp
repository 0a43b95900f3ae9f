/*
 * Connects screens to the layout loader: file names become paths in the interface pack, captions
 * come from the localized strings, and named nodes are kept for later lookup. loadLayout checks
 * that the file exists and starts the load with the screen as delegate; the callbacks then fill
 * items_ and attach the finished layout. Once the screen has entered, button notifications reach
 * the subclass through onButton. The free functions at the end serve labels, visibility, trace
 * records and the choice of wide layouts.
 */
#include "screens/side/LayoutScene.h"

#include "app/DesignResolution.h"
#include "app/NotificationNames.h"
#include "app/QLB2d.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "gui/QLBGUILayout.h"
#include "gui/SceneFlow.h"
#include "gui/QLBGUILayoutManager.h"
#include "gui/QLBLocalizedString.h"
#include "gui/QLBTTFLabel.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/SceneManager.h"

namespace zl {

std::string GuiPackDelegate::guiAssetPath(const std::string& fileName) {
    VGSInAppPurchase* pack = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(goods::kGuiPackage);
    // Without a catalog entry the path is put together by hand: "a.json" becomes "dlc/payloads/",
    // the pack's identifier, then "/a.json".
    const std::string relative = pack ? pack->relativePayloadPathForFile(fileName)
                                      : std::string("dlc/payloads/") + goods::kGuiPackage + "/" + fileName;
    FileSystem& files = FileSystem::shared();
    const std::string full = files.fullPathForFilename(relative);
    return files.isFileExist(full) ? full : std::string();
}

Size GuiPackDelegate::windowSize() { return SceneManager::shared().getWinSize(); }

std::string GuiPackDelegate::QLBGUIProvideCaptionForLabelNamed(const std::string& labelName, const std::string& labelId,
                                                               const std::string& layoutName) {
    return QLBLocalizedString::localizedStringForKey(labelId, "");
}

bool LayoutScene::loadLayout(const std::string& fileName) {
    // The check goes through the virtual path method, so a subclass that answers paths in its own
    // way is asked here too.
    if (QLBGUIProvidePathForAssetFile(fileName).empty()) {
        log("%s: layout file %s not found; the screen shows without it", screenName(), fileName.c_str());
        return false;
    }
    QLBGUILayoutManager::loadLayoutWithFile(fileName, this);
    return true;
}

Node* LayoutScene::item(const std::string& name) const {
    auto found = items_.find(name);
    return found == items_.end() ? nullptr : found->second.get();
}

void LayoutScene::QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) {
    // A layout that already has a parent stays where it is, since a node can have only one. Each
    // layout without a parent is added to the screen, but root_ keeps the first.
    if (!layout || layout->getParent()) return;
    if (!root_) root_ = layout;
    addChild(layout);
}

void LayoutScene::QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                                    const std::string& itemId) {
    // A later node with the same name replaces the earlier one, and unnamed nodes are not kept.
    if (node && !itemName.empty()) items_[itemName] = node;
}

void LayoutScene::onEnter() {
    QLBScene::onEnter();
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked, [this](Ref* object) {
        auto* info = dynamic_cast<Dictionary*>(object);
        if (!info) return;
        onButton(info->valueForKey(notification_key::buttonName)->text(), info->objectForKey(notification_key::button));
    });
    traceScreen(screenName(), "shown");
}

void LayoutScene::onExit() {
    traceScreen(screenName(), "closed");
    QLBScene::onExit();
}

void LayoutScene::close() {
    // Popping acts on the scene stack, not on this object; the test keeps a repeated or late call
    // from removing another screen that is running by then.
    if (SceneManager::shared().getRunningScene() == this) SceneFlow::popScreen();
}

void traceScreen(const std::string& screen, const char* change) {
    Trace::shared().record("ui", {{"screen", screen}, {"change", std::string(change)}});
}

void setLabelText(Node* node, const std::string& text) {
    // The casts give null for a null node, so callers can pass a lookup result without testing it.
    if (auto* ttf = dynamic_cast<QLBTTFLabel*>(node)) ttf->setString(text);  // redraws its halo too
    else if (auto* label = dynamic_cast<TextLabel*>(node)) label->setString(text);
}

void setShown(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace zl

namespace zl {

void tracePurchase(const std::string& product, const std::string& currency, int price, const char* outcome) {
    Trace::shared().record("purchase", {{"product", product},
                                        {"currency", currency},
                                        {"price", static_cast<long long>(price)},
                                        {"outcome", std::string(outcome)}});
}

bool usesPadLayouts() { return QLB2d::sharedInstance()->resolutionPolicy == kResolutionFixedHeight; }

std::string padVariant(const std::string& base) { return base + (usesPadLayouts() ? "-pad.json" : ".json"); }

}  // namespace zl
