/*
 * Shows an egg that takes two taps to hatch and then credits the product inside it. Clicks arrive
 * in handleButtonWithNotification(), which sends egg taps to tapEgg(); the second tap schedules
 * revealCreature(), and that swaps the egg items for the creature and updates the inventory.
 * state_ only moves forward, and together with revealing_ it makes sure extra taps cannot credit
 * twice. The delegate hears of the close only after the creature is shown.
 */
#include "screens/award/CollectableUnlockedWidget.h"

#include "app/Content.h"
#include "app/QLBAudioEngine.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInventory.h"
#include "gui/GUIParticleNode.h"
#include "gui/QLBLocalizedString.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/media/AudioFile.h"
#include "platform/render/AtlasParticleSystem.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"
#include "progress/Adventures.h"
#include "screens/award/AwardDelegate.h"

namespace zl {

namespace {

constexpr int kCreatureTag = 7401;
constexpr char kCrackSound[] = "sfx-platform-break.aac";  // a shell giving way
constexpr float kWobbleDegrees = 8, kWobbleSeconds = 0.18f;

void playSound(const char* name) {
    String* path = Content::sharedInstance()->getSpecifiledContentPath(SkuType::SoundEffects, name);
    // The existence test uses the resolved file, while the engine is given the unresolved path. A
    // missing sound is skipped silently.
    if (path && FileSystem::shared().isFileExist(resolveAudioFile(path->text())))
        QLBAudioEngine::sharedEngine()->playEffect(path->text());
}

}  // namespace

CollectableUnlockedWidget* CollectableUnlockedWidget::create(VGSInAppPurchase* product, VGSInAppPurchase* prize,
                                                             int amount, AwardDelegate* delegate) {
    return createAutoreleased<CollectableUnlockedWidget>([&](CollectableUnlockedWidget& w) {
        return w.initWithProduct(product, prize, amount, delegate);
    });
}

bool CollectableUnlockedWidget::initWithProduct(VGSInAppPurchase* product, VGSInAppPurchase* prize, int amount,
                                                AwardDelegate* delegate) {
    // A null product is refused before any layout is loaded, since the texts and picture below are
    // all read from it.
    if (!product || !QLBModalLayer::init()) return false;
    product_ = product;
    prize_ = prize;
    amount_ = amount;
    delegate_ = delegate;
    setContentSize(SceneManager::shared().getWinSize());
    QLBGUILayout* layout = loadScreenLayout(kLayout, this);
    if (!layout) return false;
    const std::string cost = std::to_string(product->getCost());
    const std::string format = QLBLocalizedString::localizedStringForKey("prizescollected", "%d/%d collected");
    // The egg opens only when the full price is collected, so both numbers are the cost: a cost of
    // 30 with the default text gives "30/30 collected".
    setText(layout, "prizescollected", fillFormat(format, {cost, cost}));
    setText(layout, "collectablename", product->getTitle());
    setText(layout, "collectabledescription", product->getDescription());
    setText(layout, "characterskilldescription", "");
    for (const char* hidden : {"egg-cracked", "creature", "okwidget", "hatched-title"}) setShown(layout, hidden, false);
    placePicture(findNode(layout, "creature"), pictureNamed(storePicturePath(product->getItemIdentifier())), kCreatureTag);
    if (Node* egg = findNode(layout, "egg")) {
        // RotateTo goes to an absolute angle, so the egg first turns from 0 to 8 degrees and then
        // swings between 8 and -8, one full swing taking 0.36 seconds.
        egg->runAction(RepeatForever::create(Sequence::create({RotateTo::create(kWobbleSeconds, kWobbleDegrees),
                                                               RotateTo::create(kWobbleSeconds, -kWobbleDegrees)})));
    }
    return true;
}

void CollectableUnlockedWidget::onEnter() {
    QLBModalLayer::onEnter();
    traceScreen(kLayout, true);
}

void CollectableUnlockedWidget::onExit() {
    traceScreen(kLayout, false);
    QLBModalLayer::onExit();
}

void CollectableUnlockedWidget::handleButtonWithNotification(Ref* object) {
    const std::string button = clickedButtonIn(object, screenLayout());
    if (button == "prize") tapEgg();
    else if (button == "ok" && state_ == kCreature && delegate_) {
        keepForThisFrame(this);
        delegate_->onClosed(this);
    }
}

void CollectableUnlockedWidget::playCrack() {
    // Restarting the particle system lets the second tap burst again. A layout without the
    // particle item still gets the sound.
    if (auto* crack = dynamic_cast<GUIParticleNode*>(findNode(screenLayout(), "crack-particles")))
        if (AtlasParticleSystem* particles = crack->getParticles()) particles->resetSystem();
    playSound(kCrackSound);
}

void CollectableUnlockedWidget::tapEgg() {
    QLBGUILayout* layout = screenLayout();
    if (state_ == kEgg) {
        state_ = kCracked;
        if (Node* egg = findNode(layout, "egg")) {
            egg->stopAllActions();
            // Stopping the wobble leaves the egg at whatever angle it had reached, so it is set
            // upright by hand.
            egg->setRotation(0);
        }
        setShown(layout, "egg-cracked", true);
        playCrack();
    } else if (state_ == kCracked && !revealing_) {
        revealing_ = true;
        playCrack();
        scheduleOnce(&CollectableUnlockedWidget::revealCreature, kRevealDelay);
    }
}

void CollectableUnlockedWidget::revealCreature(float) {
    // The state is changed before anything is credited, so a repeated call returns here and adds
    // nothing.
    if (state_ == kCreature) return;
    state_ = kCreature;
    QLBGUILayout* layout = screenLayout();
    for (const char* egg : {"egg", "egg-cracked", "prize", "tap-hint"}) setShown(layout, egg, false);
    for (const char* shown : {"creature", "okwidget", "hatched-title"}) setShown(layout, shown, true);
    Adventures::postInAppPurchaseNotification(product_.get());
    const std::string item = product_->getItemIdentifier();
    // The purchase is announced in either case, but the item is added, and the inventory stored,
    // only while the player can hold another one.
    if (VGSInventory::canHaveMore(item)) {
        VGSInventory::modifyGameItem(item, 1);
        VGSInventory::storeInventory();
    }
}

}  // namespace zl
