/*
 * Celebrates a finished mission on a timeline that starts when the screen is entered, and hands
 * out the rewards only when the player presses "ok". The layout is filled beforehand from the
 * queued rewards and the inventory, so the box on display must be looked up while those rewards
 * are still queued. The static text helpers read the inventory at the moment of the call and keep
 * nothing.
 */
#include "screens/award/MissionCompleteLayer.h"

#include "goods/GoodsIdentifiers.h"
#include "goods/VGSInventory.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"
#include "progress/Adventures.h"
#include "progress/Mission.h"
#include "screens/award/AdventureTaskWidget.h"
#include "screens/award/AwardDelegate.h"

namespace zl {

namespace {

constexpr int kPrizePictureTag = 7501;
constexpr float kFadeSeconds = 0.5f, kEaseRate = 0.4f, kGrowScale = 1.4f, kElasticPeriod = 0.3f;

std::string boxName(int index) {
    char name[16];
    // Index 1 gives "adventurebox01", which is 14 characters plus the terminator and so fits the
    // buffer; snprintf would cut a longer name short.
    std::snprintf(name, sizeof name, "adventurebox%02d", index);
    return name;
}

void cascadeOpacity(Node* node) {
    // The flag is set on the whole subtree, so that a fade run on the top node also reaches nested
    // children.
    node->setCascadeOpacityEnabled(true);
    for (const auto& child : node->getChildren()) cascadeOpacity(child.get());
}

}  // namespace

MissionCompleteLayer* MissionCompleteLayer::create(const std::string& name, AwardDelegate* delegate) {
    return createAutoreleased<MissionCompleteLayer>([&](MissionCompleteLayer& layer) {
        layer.delegate_ = delegate;
        return layer.initWithLayoutNamed(name);
    });
}

std::string MissionCompleteLayer::queuedWager() {
    Adventures* adventures = Adventures::sharedInstance();
    // The order of this list is the priority: when both boxes are queued, the super lucky box is
    // the one returned.
    for (const char* wager : {goods::kSuperLuckyBox, goods::kLuckyBox})
        if (adventures->queuedRewardsContain(wager)) return wager;
    return {};
}

std::string MissionCompleteLayer::multiplierBefore() {
    const int count = VGSInventory::numberOfItem(goods::kScoreMultiplier);
    // Counts of 0 and 1 both read "x1", and from 2 on the count itself is shown.
    return "x" + std::to_string(count >= 2 ? count : 1);
}

std::string MissionCompleteLayer::multiplierAfter() {
    const int count = VGSInventory::numberOfItem(goods::kScoreMultiplier);
    // A count of 1 gives "x2" and 3 gives "x4"; with none owned the text remains "x1".
    return count > 0 ? "x" + std::to_string(count + 1) : std::string("x1");
}

bool MissionCompleteLayer::initWithLayoutNamed(const std::string& name) {
    if (!QLBModalLayer::init()) return false;
    setContentSize(SceneManager::shared().getWinSize());
    layoutFile_ = name + ".json";
    QLBGUILayout* layout = loadScreenLayout(layoutFile_, this);
    if (!layout) return false;
    // Box names count from 1 and tasks from 0, so "adventurebox01" shows task 0. A missing box, or
    // a node of another type, is skipped.
    for (int i = 1; i <= 3; ++i)
        if (auto* widget = dynamic_cast<AdventureTaskWidget*>(findNode(layout, boxName(i)))) widget->setTaskIndex(i - 1);
    setText(layout, "UI_SCORE_MULTIPLIER", multiplierBefore());
    setText(layout, "multipliervalue", multiplierBefore());
    const std::string wager = queuedWager();
    setShown(layout, "rewardtext", !wager.empty());
    if (!wager.empty())
        placePicture(findNode(layout, "prize"), pictureNamed(storePicturePath(wager)), kPrizePictureTag);
    return true;
}

void MissionCompleteLayer::onEnter() {
    QLBModalLayer::onEnter();
    traceScreen(layoutFile_, true);
    celebrate();
}

void MissionCompleteLayer::onExit() {
    traceScreen(layoutFile_, false);
    QLBModalLayer::onExit();
}

void MissionCompleteLayer::celebrate() {
    Adventures* adventures = Adventures::sharedInstance();
    if (Mission* mission = adventures->currentMission()) mission->setCelebrated(true);
    QLBGUILayout* layout = screenLayout();
    for (int i = 0; i < 3; ++i) {
        auto* widget = dynamic_cast<AdventureTaskWidget*>(findNode(layout, boxName(i + 1)));
        if (!widget || !adventures->shouldCelebrateTaskCompletion(i)) continue;
        // The task is reported as celebrated right away, not when its delayed effect plays.
        adventures->celebratedTaskCompletion(i);
        // The three effects start after 0.5, 1.5 and 2.5 seconds, one after another, and a skipped
        // task leaves its slot empty.
        widget->runAction(Sequence::create({DelayTime::create(i + 0.5f), CallFunc::create([widget] { widget->playCompletionEffect(); })}));
    }
    if (Node* reward = findNode(layout, "rewardtext")) {
        cascadeOpacity(reward);  // the box and its text fade together
        // The fade runs from 3.5 to 4.0 seconds, exactly while the multiplier moves to the centre.
        reward->runAction(Sequence::create({DelayTime::create(kMultiplierWait), FadeOut::create(kFadeSeconds)}));
    }
    if (Node* multiplier = findNode(layout, "multipliertext")) {
        // The window's horizontal centre, at the text's own height, in its parent's space.
        Node* parent = multiplier->getParent();
        const Vec2 at = parent ? parent->convertToWorldSpace(multiplier->getPosition()) : multiplier->getPosition();
        const Vec2 centre(SceneManager::shared().getWinSize().width / 2, at.y);
        const Vec2 target = parent ? parent->convertToNodeSpace(centre) : centre;
        // Worked out now and copied into the callback, so an inventory change during the wait does
        // not alter the text.
        const std::string after = multiplierAfter();
        // The steps follow each other: wait until 3.5 seconds, move until 4.0, switch to the new
        // text, then grow to 1.4 times the size until 5.0. The text therefore changes when the
        // move has ended.
        multiplier->runAction(Sequence::create({
            DelayTime::create(kMultiplierWait),
            EaseIn::create(MoveTo::create(kMultiplierMove, {target.x, multiplier->getPositionY()}), kEaseRate),
            CallFunc::create([layout, after] { setText(layout, "multipliervalue", after); }),
            EaseElasticOut::create(ScaleBy::create(kMultiplierGrow, kGrowScale), kElasticPeriod),
        }));
    }
}

void MissionCompleteLayer::handleButtonWithNotification(Ref* object) {
    if (clickedButtonIn(object, screenLayout()) != "ok") return;
    // The rewards are granted before the delegate is told, so whatever it does next already finds
    // them in the player's hands.
    Adventures::sharedInstance()->grantAllQueuedRewards();
    keepForThisFrame(this);
    if (delegate_) delegate_->onClosedMissionCompleteUI(this);
    else removeFromParent();
}

}  // namespace zl
