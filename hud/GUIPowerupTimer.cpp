/*
 * Starts, restarts and freezes the countdown bar of a power-up. A start resolves the icon, fills
 * the holder, leaves the countdown to resetTimerWithDescription and then reports to the score
 * keeper, the missions and the achievements; a reset alone reports nothing. The countdown exists
 * as a tagged action on the bar, so asking whether it runs, pausing and resuming all go through
 * the bar.
 */
#include "hud/GUIPowerupTimer.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/NotificationNames.h"
#include "bridge/GoogleManager.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "gui/ProgressBar.h"
#include "gui/QLBCallFuncWithProgress.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/media/TextureStore.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/SpriteNode.h"
#include "progress/Adventures.h"
#include "progress/PlayerScore.h"

namespace zl {

namespace {
constexpr char kFeverPrefix[] = "com.fernwick.zorblift2.powerup.fever";
constexpr char kShieldPrefix[] = "com.fernwick.zorblift2.boosts.shield";
constexpr int kMegaModeAchievement = 4;

// A search backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Null info and a missing key both read as empty text, so callers need no checks of their own.
std::string infoText(Dictionary* info, const char* key) {
    const String* value = info ? info->valueForKey(key) : nullptr;
    return value ? value->text() : std::string();
}
}  // namespace

bool GUIPowerupTimer::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* parent,
                                                QLBGUILoadLayoutDelegate* delegate) {
    const bool done = QLBGUILayout::initWithQLBGUIDescription(item, parent, delegate);
    findParts();
    sku_.clear();
    return done;
}

Ref* GUIPowerupTimer::copy() const {
    auto* timer = static_cast<GUIPowerupTimer*>(QLBGUILayout::copy());
    // Looks the parts up again by name in the copy, so that its bar and icon holder are its own
    // and not the template's.
    timer->findParts();
    return timer;
}

void GUIPowerupTimer::findParts() {
    bar_ = dynamic_cast<ProgressBar*>(nodeNamed("poweruptimer"));
    icon_ = nodeNamed("widget-powerupmeter");
}

bool GUIPowerupTimer::isCounting() const { return bar_ && bar_->getActionByTag(kCountdownTag); }

std::string GUIPowerupTimer::iconPathFor(const std::string& sku) {
    static std::map<std::string, std::string> found;  // sku -> full path or ""
    auto known = found.find(sku);
    if (known != found.end()) return known->second;
    std::string path;
    if (VGSInAppPurchase* purchase = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(sku)) {
        FileSystem& files = FileSystem::shared();
        const std::string id = purchase->getItemIdentifier();
        path = files.fullPathForFilename(purchase->storePayloadPath() + "/" + id + ".png");
        // A path counts only when a file is there. The cleared path is cached as well, and callers
        // need only test for empty.
        if (!files.isFileExist(path)) path.clear();
    }
    return found[sku] = path;
}

bool GUIPowerupTimer::startWithDescription(Dictionary* info, EndAction end) {
    sku_ = infoText(info, notification_key::sku);
    const std::string icon = iconPathFor(sku_);
    // This also turns away a sku the catalogue does not know, which the unchecked getPurchaseById
    // further down relies on. sku_ is already set, even when the start is refused.
    if (icon.empty()) return false;
    if (icon_) {
        // Takes away the picture of an earlier start, so that pictures do not pile up. If the
        // texture fails to load the holder stays empty, but the countdown still runs.
        icon_->removeAllChildren();
        if (Texture* texture = TextureStore::shared().addImage(icon)) {
            SpriteNode* sprite = SpriteNode::createWithTexture(texture);
            const Size box = icon_->getContentSize();
            const Size picture = sprite->getContentSize();
            // The size tests prevent a division by zero. The smaller ratio fits the whole picture:
            // 100 x 50 in a box of 40 x 40 gives min(0.4, 0.8) = 0.4, drawn as 40 x 20.
            if (picture.width > 0 && picture.height > 0 && box.width > 0)
                sprite->setScale(std::min(box.width / picture.width, box.height / picture.height));
            sprite->setPosition(Vec2(box.width / 2, box.height / 2));
            icon_->addChild(sprite);
        }
    }
    resetTimerWithDescription(info, std::move(end));
    const std::string id = VGSInAppPurchaseCatalog::sharedCatalog()->getPurchaseById(sku_)->getItemIdentifier();
    PlayerScore::instance()->setPowerupWithKindsCount(id);
    if (startsWith(id, kFeverPrefix)) {
        Adventures::postAdventuresNotification("enter", "mega-mode", "", "1");
        GoogleManager::unlockGoogleAchievement(kMegaModeAchievement);
    } else if (startsWith(id, kShieldPrefix)) {
        Adventures::postAdventuresNotification("use", "shield", "", "1");
    }
    return true;
}

void GUIPowerupTimer::resetTimerWithDescription(Dictionary* info, EndAction end) {
    if (!bar_) return;
    // Missing or non-numeric text makes strtof return 0.
    const float duration = std::strtof(infoText(info, notification_key::duration).c_str(), nullptr);  // seconds
    // The old countdown must go before the new one starts, or both would set the bar's progress
    // and the earlier end step would still be waiting to run.
    bar_->stopAllActions();
    bar_->setProgress(1);
    auto fill = QLBCallFuncWithProgress::create(duration, bar_.get(), [](Ref* target, BoxedDouble* progress) {
        // The bar shows what is left: a progress of 0.25 sets it to 0.75.
        static_cast<ProgressBar*>(target)->setProgress(float(1 - progress->getValue()));
    });
    // Calling an empty std::function throws, so a step that does nothing takes its place. As the
    // last of the sequence, the end step runs after the bar has emptied.
    NodeAction* countdown = bar_->runAction(Sequence::create({fill, CallFunc::create(end ? end : [] {})}));
    countdown->setTag(kCountdownTag);
}

void GUIPowerupTimer::pause() {
    pauseSchedulerAndActions();
    // The countdown runs on the bar, a node of its own, so pausing this node alone would not hold
    // it.
    if (bar_) bar_->pauseSchedulerAndActions();
}

void GUIPowerupTimer::resume() {
    resumeSchedulerAndActions();
    if (bar_) bar_->resumeSchedulerAndActions();
}

}  // namespace zl
