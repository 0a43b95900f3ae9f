// The save-me offer of the heads-up layer: the gem offer and its slide, the buy-gems offer,
// the countdown and the two revives.
#include <random>

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "bridge/AdManager.h"
#include "goods/GoodsIdentifiers.h"
#include "goods/PurchaseHelper.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "goods/VGSInventory.h"
#include "gui/QLBGUILayout.h"
#include "hud/GUIShieldButton.h"
#include "hud/HudLabels.h"
#include "hud/StorePictures.h"
#include "hud/GUIToasterNotifications.h"
#include "hud/NewTeachingManager.h"
#include "hud/UILayer.h"
#include "hud/UiTrace.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SpriteNode.h"
#include "progress/Adventures.h"
#include "progress/PlayerScore.h"
#include "world/Game.h"
#include "world/ZLWorld.h"

namespace zl {

namespace {

constexpr float kTiny = 0.00001f;  // the countdown's numbers start this small
constexpr const char* kNumberFrames[3] = {"Number_1.png", "Number_2.png", "Number_3.png"};
constexpr char kVideoUsedKey[] = "click_saveme_ads";

// Reads a time from the notice; a missing notice, a missing key or an empty text gives the
// fallback, while a written "0" counts as a real zero.
float seconds(Dictionary* info, const char* key, float fallback) {
    const String* value = info ? info->valueForKey(key) : nullptr;
    return value && !value->text().empty() ? value->floatValue() : fallback;
}

// Replaces what `holder` shows with a store picture (StorePictures: read when the layer was made).
void showStorePicture(Node* holder, const std::string& purchaseId, const std::string& file = {}) {
    if (!holder) return;
    // The old picture goes first, so repeated offers do not stack sprites; if no picture is found
    // the holder is left empty.
    holder->removeAllChildren();
    if (SpriteNode* picture = StorePictures::spriteFitting(holder->getContentSize(), purchaseId, file)) holder->addChild(picture);
}

std::minstd_rand& packChooser() {
    // Seeded from the clock on first use and then kept, so later offers continue one random
    // sequence instead of restarting it.
    static std::minstd_rand chooser(static_cast<unsigned>(Clock::shared().timeSeed()));
    return chooser;
}

}  // namespace

ZLWorld* UILayer::world() const {
    // With a game attached its world is used even when that is null; the global current world
    // serves only a layer without a game.
    if (game_) return game_->getWorld();
    return ZLWorld::currentWorld();
}

void UILayer::pauseWorld() {
    if (ZLWorld* w = world()) w->pause();
}

void UILayer::resumeWorld() {
    if (ZLWorld* w = world()) w->resume();
}

void UILayer::killPlayer() { sendWorldEvent("killPlayer"); }

void UILayer::sendWorldEvent(const char* event) {
    // A sink, when set, takes the events entirely and the world does not see them.
    if (worldEvents_) worldEvents_(event);
    else if (ZLWorld* w = world()) w->sendEvent(event);
}

// --- The offer -------------------------------------------------------------------------------------

void UILayer::onSaveMePrompt(Ref* object) {
    const int price = PlayerScore::instance()->getGemsToSaveMe();
    const int gems = VGSInventory::amountOfCurrency(goods::kGems);
    // The count starts at 0 and the limit is 3, so prompts at counts 0, 1 and 2 make an offer and
    // one at 3 kills the player at once. A layout without the save-me panel ends the same way,
    // which is why the two offer methods can use saveMe_ unchecked.
    if (saveMeCount_ >= saveMeLimit_ || !saveMe_) {
        killPlayer();
        return;
    }
    handled_ = false;  // a new offer: nothing has been chosen on it yet
    sendWorldEvent("saveMeOffered");  // the player waits for the answer
    auto* notice = dynamic_cast<Dictionary*>(object);
    Dictionary* info = notice ? notice->dictionaryForKey(notification_key::userInfo) : nullptr;
    // Having exactly the price is enough: with a price of 4, 4 gems lead to the gem save and 3 to
    // the buy-gems panel.
    if (gems < price) offerBuyGems();
    else offerGemSave(info);
}

// Unlike the gem offer, this one starts no slide and so has no timeout: it stands until the panel
// is closed or a purchase reports back.
void UILayer::offerBuyGems() {
    pauseWorld();
    if (pauseButton_) pauseButton_->setVisible(false);
    if (shield_) shield_->setVisible(false);
    if (buyGems_) buyGems_->setVisible(true);
    // withdrawOffer() later slides this hidden panel as its timer and restores the position it
    // finds, so it must start from home.
    saveMe_->setPosition(saveMeHome_);
    // The remainder is 0, 1 or 2, an index into kGemPacks. It is stored because the purchase
    // button reads it later.
    offeredPack_ = static_cast<int>(packChooser()() % 3);
    const GemPack& pack = kGemPacks[offeredPack_];
    hud_labels::setText(packAmount_.get(), pack.amount);
    hud_labels::setText(packName_.get(), pack.name);
    hud_labels::setText(gemPrice_.get(), PurchaseHelper::instance()->getPriceByPurchaseId(pack.productId));
    showStorePicture(dummyCurrency_.get(), goods::kGems, pack.productId);
    pausedWorld_ = world();
    // Arms the "close" button in onButton().
    isShow_ = true;
    ui_trace::record(kBuyGemsPanel, "show");
}

// Shows the panel with the price and the gem total and starts the slide whose end is the time
// limit for choosing.
void UILayer::offerGemSave(Dictionary* info) {
    pauseWorld();
    showStorePicture(dummyPlayer_.get(), SettingsManager::sharedSettingsManager()->getStringForKey("selected-character"));
    const float inTime = seconds(info, notification_key::inTime, 0.5f);
    const float outTime = seconds(info, notification_key::outTime, 0.5f);
    const float duration = seconds(info, notification_key::duration, 3);
    if (pauseButton_) pauseButton_->setVisible(false);
    if (shield_) shield_->setVisible(false);
    // A slide left from an earlier offer is stopped before the panel goes home; otherwise it would
    // keep moving the panel and could fire its timeout into this offer.
    saveMe_->stopAllActions();
    saveMe_->setPosition(saveMeHome_);
    saveMe_->setVisible(true);
    if (buttonSaveMeGem_ && buttonSaveMe_) {
        // The video is offered once a run, and only when one is ready; without it the gem
        // button takes the main button's place.
        const bool video = AdManager::getInstance()->isReadyFyberAd() &&
                           !SettingsManager::sharedSettingsManager()->getBoolForKey(kVideoUsedKey);
        if (buttonAd_) buttonAd_->setVisible(video);
        // Only x changes, the height stays the gem button's own: with the main button at x 160 and
        // the gem button's home at (220, 40), it stands at (160, 40) without a video.
        buttonSaveMeGem_->setPosition(video ? gemButtonHome_ : Vec2(buttonSaveMe_->getPositionX(), gemButtonHome_.y));
    }
    placeCostLabels(PlayerScore::instance()->getGemsToSaveMe(), VGSInventory::amountOfCurrency(goods::kGems));
    ui_trace::record(kSaveMePanel, "show");
    NewTeachingManager* teaching = NewTeachingManager::shareInstance();
    QLBGUILayout* panel = saveMe_.get();
    // In the teaching the slide gets no callbacks, so its end does not kill the player and the
    // pupil has time to press a button.
    if (teaching->isBegin()) {
        teaching->showNewTeachingWithLayout(panel, 4, 1, this, {}, kTeachingTag);
        panel->runAction(GUIToasterNotifications::toastNode(panel, duration, inTime, outTime, nullptr, nullptr));
    } else {
        // The position is copied into the callback, so the panel returns to where this slide
        // began.
        const Vec2 before = panel->getPosition();
        panel->runAction(GUIToasterNotifications::toastNode(panel, duration, inTime, outTime,
                                                            CallFunc::create([panel, before] { panel->setPosition(before); }),
                                                            CallFunc::create([this] { saveMeTimeout(); })));
    }
    // Pausing is held off while the offer runs; the timeout, the skip and the finished revive each
    // call registerPause() afterwards.
    if (game_) game_->suppressPause();
}

// Each label goes half an icon width past its icon's x, scale included: an icon at x 100, 40 wide
// at scale 0.5, puts the text at 110. The labels' left-edge anchor makes that the start of the
// text.
void UILayer::placeCostLabels(int price, int gems) {
    if (costLabel_) {
        hud_labels::setText(costLabel_.get(), std::to_string(price));
        if (gemIcon_)
            costLabel_->setPosition(Vec2(gemIcon_->getPositionX() + gemIcon_->getContentSize().width * gemIcon_->getScaleX() / 2,
                                         costLabel_->getPositionY()));
    }
    if (gemTotalLabel_) {
        hud_labels::setText(gemTotalLabel_.get(), std::to_string(gems));
        if (gemTotalIcon_)
            gemTotalLabel_->setPosition(Vec2(gemTotalIcon_->getPositionX() +
                                                 gemTotalIcon_->getContentSize().width * gemTotalIcon_->getScaleX() / 2,
                                             gemTotalLabel_->getPositionY()));
    }
}

// The slide ended without a choice: the run ends.
void UILayer::saveMeTimeout() {
    // A choice made on the offer sets handled_, and this late timeout then uses the flag up
    // instead of ending the run.
    if (handled_) {
        handled_ = false;
        return;
    }
    hideSaveMePanel();
    if (buyGems_ && buyGems_->isVisible()) {
        buyGems_->setVisible(false);
        ui_trace::record(kBuyGemsPanel, "hide");
    }
    isShow_ = false;
    // The world runs again before it is told of the death, the same order as in skipSaveMe().
    resumeWorld();
    killPlayer();
    if (game_) game_->registerPause();
}

// The buy-gems panel closed or its purchase failed: a short slide, then the timeout.
void UILayer::withdrawOffer() {
    if (!saveMe_) return;
    QLBGUILayout* panel = saveMe_.get();
    const Vec2 before = panel->getPosition();
    // Stopping the earlier actions also drops their pending timeout, so only the short slide
    // started here leads to saveMeTimeout(). The save-me panel carries it even while hidden,
    // because the action needs just a node to run on.
    panel->stopAllActions();
    panel->runAction(GUIToasterNotifications::toastNode(panel, 0.2f, 0.1f, 0.1f,
                                                        CallFunc::create([panel, before] { panel->setPosition(before); }),
                                                        CallFunc::create([this] { saveMeTimeout(); })));
}

void UILayer::onStopSaveMe() {
    if (game_) {
        // The pending mark is set before the game resumes, so the game already sees it while
        // resuming.
        game_->setSaveMePending(true);
        game_->homeResumeGame();
    }
    handled_ = false;
    hideSaveMePanel();
}

void UILayer::onBuyLifeSucceed() {
    // The action runs on the layer itself, so it stands still while the layer is paused. Marking
    // the save as chosen makes finishRevive() count it against the limit.
    runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] {
        if (buyGems_) buyGems_->setVisible(false);
        ui_trace::record(kBuyGemsPanel, "hide");
        isShow_ = false;
        saveChosen_ = true;
        if (game_) game_->buyGemsMenuResum();
    })}));
}

// The one way to put the panel away: stopping its actions cancels the slide together with its
// timeout, and going home undoes a slide cut off halfway. The trace is written only if the panel
// was really showing, so repeated calls are harmless.
void UILayer::hideSaveMePanel() {
    if (!saveMe_) return;
    if (saveMe_->isVisible()) ui_trace::record(kSaveMePanel, "hide");
    saveMe_->setVisible(false);
    saveMe_->stopAllActions();
    saveMe_->setPosition(saveMeHome_);
}

// --- Choices ---------------------------------------------------------------------------------------

void UILayer::skipSaveMe() {
    // A second press, after the panel has gone, must not kill the player again.
    if (!saveMe_ || !saveMe_->isVisible()) return;
    removeTeachingOverlay();
    hideSaveMePanel();
    resumeWorld();
    killPlayer();
    if (game_) game_->registerPause();
}

void UILayer::chooseGems() {
    if (!saveMe_ || !saveMe_->isVisible()) return;
    NewTeachingManager* teaching = NewTeachingManager::shareInstance();
    // handled_ is left alone here because the teaching's slide has no timeout to hold back.
    if (teaching->isBegin()) {
        removeTeachingOverlay();
        saveChosen_ = true;
        saveTimeCountdown(false);
        teaching->saveCurrentType(NewTeachingManager::kOver);
        return;
    }
    handled_ = true;
    saveChosen_ = true;
    // No gems are taken yet: gemRevive() charges them when the countdown ends.
    saveTimeCountdown(false);
}

// Uses up the video and starts playing it without reviving anyone; the countdown for a watched
// video begins through startSaveCountdown().
void UILayer::chooseVideo() {
    if (!saveMe_ || !saveMe_->isVisible()) return;
    NewTeachingManager* teaching = NewTeachingManager::shareInstance();
    if (teaching->isBegin()) {
        removeTeachingOverlay();
        teaching->saveCurrentType(NewTeachingManager::kOver);
    } else {
        handled_ = true;
    }
    saveChosen_ = true;
    hideSaveMePanel();
    // Marked as used before playback begins, so a video broken off counts as well and the next
    // offer comes without it.
    SettingsManager::sharedSettingsManager()->setBoolForKey(kVideoUsedKey, true);
    AdManager::getInstance()->playFyberAd(AdManager::kSaveMeVideo);
}

// --- Countdown and revive ----------------------------------------------------------------------------

void UILayer::saveTimeCountdown(bool byVideo) {
    hideSaveMePanel();
    if (game_) game_->setSaveMePending(true);
    // A layer with no width yet falls back to 320x480, which puts the numbers at (160, 240).
    const Size window = getContentSize().width > 0 ? getContentSize() : Size(320, 480);
    // Start times in seconds of each number's growth and fade. The last one grows from 2.55 to
    // 3.3, begins to fade at 3.55 and is gone 0.5 later, at 4.05, which is kCountdownSeconds;
    // changing these times means changing that constant too.
    const float grows[3] = {0.0f, 1.25f, 2.55f}, fades[3] = {0.75f, 2.25f, 3.55f};
    for (int i = 0; i < 3; ++i) {
        // Removing a number left from an earlier countdown also ends its actions, so an
        // interrupted countdown cannot revive a second time.
        removeChildByTag(kCountdownTag + i);
        SpriteFrame* frame = FrameAtlasStore::shared().findSpriteFrame(kNumberFrames[i]);
        // A missing frame gives an empty sprite rather than none, because the third number's
        // action has to run for the revive to happen.
        SpriteNode* number = frame ? SpriteNode::createWithSpriteFrame(frame) : SpriteNode::create();
        number->setPosition(Vec2(window.width / 2, window.height / 2));
        number->setScale(kTiny);
        addChild(number, 10, kCountdownTag + i);
        FiniteTimeAction* done = CallFunc::create([] {});
        // Only the last number carries the revive; the other two end in an empty call that keeps
        // their sequences alike.
        if (i == 2) done = CallFunc::create([this, byVideo] { byVideo ? videoRevive() : gemRevive(); });
        number->runAction(Spawn::create({
            Sequence::create({DelayTime::create(grows[i]), EaseElasticOut::create(ScaleTo::create(0.75f, 1)),
                              EaseExponentialIn::create(ScaleTo::create(0.5f, 3)), ScaleTo::create(0, 0)}),
            Sequence::create({DelayTime::create(fades[i]), EaseExponentialIn::create(FadeOut::create(0.5f)),
                              FadeIn::create(0), done}),
        }));
    }
    Adventures::postAdventuresNotification("use", "save-me", "", "1");
    ui_trace::record("countdown", "start");
}

void UILayer::gemRevive() {
    if (game_) game_->setSaveMePending(false);
    // The price is read again instead of taken from the offer, since performSaveMe() also comes
    // here directly and the balance may have changed meanwhile.
    const int price = PlayerScore::instance()->getGemsToSaveMe();
    if (saveMe_) saveMe_->setVisible(false);
    if (VGSInventory::amountOfCurrency(goods::kGems) < price) {
        if (saveMe_) saveMe_->pauseSchedulerAndActions();  // the price changed under the offer
        return;
    }
    VGSInventory::modifyCurrency(goods::kGems, -price);
    // Starting from a price of 1, three paid saves cost 1, 2 and 4 gems. The charge above uses the
    // old price.
    PlayerScore::instance()->setGemsToSaveMe(price * 2);  // every paid save doubles the next price
    finishRevive();
}

// A video save takes no gems and leaves the next price as it is.
void UILayer::videoRevive() {
    if (game_) game_->setSaveMePending(false);
    finishRevive();
}

void UILayer::finishRevive() {
    hideSaveMePanel();
    // Only a save chosen on an offer counts toward the limit; clearing the flag keeps one choice
    // from being counted twice.
    if (saveChosen_) {
        ++saveMeCount_;
        saveChosen_ = false;
    }
    if (pauseButton_) pauseButton_->setVisible(NewTeachingManager::shareInstance()->isOver());
    if (shield_) shield_->updateState();
    // The world must be running again before it receives "savePlayer", so that the rescue plays
    // out in a moving world.
    resumeWorld();
    sendWorldEvent("savePlayer");
    if (game_) game_->registerPause();
    NotificationHub::shared().postNotification(notification::QLBCurrencyModified);
    ui_trace::record("countdown", "end");
}

}  // namespace zl
