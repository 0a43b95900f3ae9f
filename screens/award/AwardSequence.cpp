/*
 * Runs the screens after a run as a state machine: each frame update() looks at state_ and creates
 * the child screen that state needs, unless one is already held. The child reports back through
 * onClosed(), which drops it and, unless another box is due, moves the state on with
 * advanceToNextPostGameState(), so a later update() opens the next screen. A child that cannot be
 * created moves the state on at once. The three init variants share initCommon() and differ in
 * mode_ and starting state, and finish() leaves by replacing the sequence with the results or by
 * popping it.
 */
#include "screens/award/AwardSequence.h"

#include "app/RunningGame.h"
#include "app/SettingsManager.h"
#include "goods/LuckyBox.h"
#include "gui/ObjFromName.h"
#include "gui/SceneFlow.h"
#include "platform/base/Trace.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TransitionFade.h"
#include "progress/Adventures.h"
#include "progress/PlayerScore.h"
#include "screens/award/AdventureInfoUI.h"
#include "screens/award/HighScorePopup.h"
#include "screens/award/LuckyBoxLayer.h"
#include "screens/award/MissionCompleteLayer.h"
#include "screens/award/ResultScoreLayer.h"

namespace zl {

namespace {

bool missionCompleteDue() { return Adventures::sharedInstance()->shouldShowMissionCompleteUI(); }

}  // namespace

AwardSequence* AwardSequence::create() {
    return createAutoreleased<AwardSequence>([](AwardSequence& s) { return s.init(); });
}

// Has to run while the earlier scene is still the running one, because takeScreenshot() draws
// whatever scene is running at that moment. The run-over flag lowered here is raised again in
// finish().
bool AwardSequence::initCommon() {
    if (!QLBScene::init()) return false;
    setContentSize(SceneManager::shared().getWinSize());
    missionUIShown_ = false;
    Adventures::sharedInstance()->setRunOver(false);
    takeScreenshot();
    return true;
}

AwardSequence* AwardSequence::createAdventuresFlow() {
    // The lambda takes the base type, but init() is virtual, so the subclass's override runs and
    // picks the flow. Creation by class name relies on the same dispatch.
    return createAutoreleased<AwardSequenceAdventuresFlow>([](AwardSequence& s) { return s.init(); });
}

AwardSequence* AwardSequence::createLuckyBoxFlow() {
    return createAutoreleased<AwardSequenceLuckyBoxFlow>([](AwardSequence& s) { return s.init(); });
}

void AwardSequence::registerClasses() {
    ObjFromName::Register("AwardSequence", &ObjFromName::newAutoreleased<AwardSequence>);
    ObjFromName::Register("AwardSequenceAdventuresFlow", &ObjFromName::newAutoreleased<AwardSequenceAdventuresFlow>);
    ObjFromName::Register("AwardSequenceLuckyBoxFlow", &ObjFromName::newAutoreleased<AwardSequenceLuckyBoxFlow>);
}

AwardSequence::~AwardSequence() = default;

bool AwardSequence::init() {
    if (!initCommon()) return false;
    mode_ = kAfterRun;
    setState(kStart);
    return true;
}

bool AwardSequence::initAndOnlyDoAdventuresFlow() {
    if (!initCommon()) return false;
    // The mode is set before the state because setState() writes both into the trace record.
    mode_ = kAdventuresOnly;
    setState(kMissionComplete);
    addBackground();
    return true;
}

bool AwardSequence::initAndOnlyDoLuckyBox() {
    if (!initCommon()) return false;
    mode_ = kLuckyBoxesOnly;
    setState(kLuckyBoxAfterMission);
    addBackground();
    return true;
}

// Setting the same state again still writes a record: going from 6 to 6 in
// advanceToNextPostGameState() is traced, while a closed box that leaves the state at 6 without
// calling this is not.
void AwardSequence::setState(int state) {
    state_ = state;
    Trace::shared().record("award", {{"state", static_cast<long long>(state)}, {"mode", static_cast<long long>(mode_)}});
}

// --- The state table ---------------------------------------------------------------------------

// A box that could not be opened (a broken table) keeps its wager: the sequence then goes on as
// if none were left, rather than opening the same box for ever.
bool AwardSequence::ownsWager() const { return !boxesUnopenable_ && LuckyBox::sharedInstance()->hasAnyWager(); }

void AwardSequence::advanceToNextPostGameState() {
    switch (state_) {
    case kStart:
        // The order of these tests is the order of precedence. The comparison is strict, so a
        // score equal to the best one gives no popup and falls through to the wager test.
        if (PlayerScore::instance()->getCurrentScore() > PlayerScore::instance()->getBestScore()) setState(kHighScore);
        else if (ownsWager()) setState(kLuckyBox);
        else if (missionCompleteDue()) setState(kMissionComplete);
        else setState(kFinish);
        break;
    case kHighScore:
    case kLuckyBox:
        if (ownsWager()) {
            removeScreen(luckyBox_);  // the next frame opens a new one
            setState(kLuckyBox);
        } else {
            // Overview and second box round are skipped when no mission is due: a run with one
            // wager and no finished mission goes 4, 6, 10, 11.
            setState(missionCompleteDue() ? kMissionComplete : kFinish);
        }
        break;
    case kMissionComplete: setState(kLuckyBoxAfterMission); break;
    case kLuckyBoxAfterMission:
        if (ownsWager()) break;
        // The overview is left out only when boxes alone were asked for and no mission screen came
        // up. Boxes only gives 8, 10, 11; if finish() then finds a mission due, the path becomes
        // 8, 10, 7, 8, 9, 10, 11.
        setState(mode_ == kLuckyBoxesOnly && !missionUIShown_ ? kFinish : kAdventureOverview);
        break;
    case kAdventureOverview: setState(kFinish); break;
    case kFinish: setState(kDone); break;
    default: break;
    }
}

void AwardSequence::update(float) {
    switch (state_) {
    case kStart:
        advanceToNextPostGameState();
        // When nothing applies the state is already kFinish, and the background is not loaded just
        // to be left on the next frame.
        if (state_ != kFinish) addBackground();
        break;
    case kHighScore:
        // The held pointer is what limits each state to one screen: update() comes back here every
        // frame while the popup is open.
        if (!popup_) showHighScorePopup();
        break;
    case kLuckyBox:
    case kLuckyBoxAfterMission:
        if (!luckyBox_) showLuckyBox();
        break;
    case kMissionComplete:
        if (!missionUI_) showMissionComplete();
        break;
    case kAdventureOverview:
        if (!overview_) showAdventureOverview();
        break;
    case kFinish: finish(); break;
    default: break;
    }
}

// --- Child screens -----------------------------------------------------------------------------

void AwardSequence::showHighScorePopup() {
    HighScorePopup* popup = HighScorePopup::create(this);
    if (!popup) {  // without its layout there is nothing to look at: go on
        advanceToNextPostGameState();
        return;
    }
    popup_ = popup;
    addChild(popup, 10);
}

void AwardSequence::showLuckyBox() {
    LuckyBoxLayer* layer = LuckyBoxLayer::create(this);
    if (!layer) {
        // A box that cannot be shown (no layout) would hold the sequence for ever: go on.
        state_ == kLuckyBox ? setState(missionCompleteDue() ? kMissionComplete : kFinish)
                            : setState(mode_ == kLuckyBoxesOnly && !missionUIShown_ ? kFinish : kAdventureOverview);
        return;
    }
    luckyBox_ = layer;
    addChild(layer, 10);
}

void AwardSequence::showMissionComplete() {
    MissionCompleteLayer* layer = MissionCompleteLayer::create(kMissionCompleteLayout, this);
    // Set even when the layer fails to load, so a boxes-only flow that reached a mission still
    // goes on to the overview.
    missionUIShown_ = true;
    if (!layer) {
        // With no screen to go through, the queued rewards are granted here, before the advance,
        // so that a wager among them is already owned when the box state that follows asks for
        // one.
        Adventures::sharedInstance()->grantAllQueuedRewards();
        advanceToNextPostGameState();
        return;
    }
    missionUI_ = layer;
    addChild(layer, 10);
}

void AwardSequence::showAdventureOverview() {
    Adventures::sharedInstance()->startNextMissionIfReady(false);
    // finish() reads this key in the two short flows. Once it is false, the scene below is popped
    // to without pauseGame() being called on it.
    SettingsManager::sharedSettingsManager()->setBoolForKey("IsInGame", false);
    AdventureInfoUI* overview = AdventureInfoUI::create(this);
    if (!overview) {
        advanceToNextPostGameState();
        return;
    }
    overview->useRewardSequenceLook(true);
    overview_ = overview;
    addChild(overview, 10);
}

// Drops the sequence's own reference as well as the parent's, so the screen may be destroyed here.
// A screen that closes from its own handler must be kept alive by its caller until that handler
// returns.
void AwardSequence::removeScreen(RefPtr<Node>& screen) {
    if (screen) screen->removeFromParent();
    screen = nullptr;
}

// The screen is matched by identity against those held. A late second report from a screen already
// removed matches nothing, so the state cannot move on twice, and the null test keeps a null
// argument from matching an empty slot.
void AwardSequence::onClosed(Node* screen) {
    if (screen && screen == popup_.get()) {
        hideHighScorePopup();
    } else if (screen && screen == luckyBox_.get()) {
        // The layer is asked before removeScreen() can release it, and the flag must be set before
        // ownsWager() is called below, since it makes that answer false for the rest of the
        // sequence.
        if (auto* box = dynamic_cast<LuckyBoxLayer*>(screen); box && box->couldNotOpen()) boxesUnopenable_ = true;
        removeScreen(luckyBox_);
        // With a wager left the state stays as it is and the next update() opens a fresh box. Two
        // wagers in state 6 thus give two layers, and only the second close advances.
        if (!ownsWager()) advanceToNextPostGameState();
    } else if (screen && screen == overview_.get()) {
        removeScreen(overview_);
        advanceToNextPostGameState();
    } else if (screen && screen == missionUI_.get()) {
        onClosedMissionCompleteUI(screen);
    }
}

void AwardSequence::onClosedMissionCompleteUI(Node* screen) {
    if (screen != missionUI_.get()) return;
    removeScreen(missionUI_);
    advanceToNextPostGameState();
}

void AwardSequence::hideHighScorePopup() {
    removeScreen(popup_);
    advanceToNextPostGameState();
}

// --- The end -----------------------------------------------------------------------------------

void AwardSequence::finish() {
    // Asked again because boxes and rewards opened since the last check may have completed another
    // mission. The sequence then goes round through state 7 before it leaves.
    if (missionCompleteDue()) {  // another mission was finished on the way
        setState(kMissionComplete);
        return;
    }
    Adventures::sharedInstance()->setRunOver(true);
    SceneManager& scenes = SceneManager::shared();
    if (mode_ == kAfterRun) {
        if (Scene* results = ResultScoreLayer::create()) scenes.replaceScene(TransitionFade::create(kResultsFade, results));
    } else {
        removeBackground();
        const bool inGame = SettingsManager::sharedSettingsManager()->getBoolForKey("IsInGame");
        if (inGame) setVisible(true);
        SceneFlow::popScreen();  // the screen below (the main menu when there is none)
        if (inGame)
            if (auto* game = dynamic_cast<RunningGame*>(scenes.getNextScene() ? scenes.getNextScene() : scenes.getRunningScene()))
                game->pauseGame();
    }
    // Moves to kDone, where update() does nothing, so the scene change is not requested again on
    // later frames.
    advanceToNextPostGameState();
}

// --- Background and the run's picture ---------------------------------------------------------

void AwardSequence::takeScreenshot() {
    SceneManager& scenes = SceneManager::shared();
    Scene* run = scenes.getRunningScene();
    Renderer* renderer = scenes.getRenderer();
    if (!run || !renderer) return;
    const Size window = scenes.getWinSize();
    RenderTexture* shot = RenderTexture::create(window.width, window.height);
    if (!shot) return;
    shot->renderNode(*renderer, run, Color4B{0, 0, 0, 255});
    shot->setPosition({window.width / 2, window.height / 2});
    shot->setVisible(false);  // shown with the background
    screenshot_ = shot;
    // Drawing order is picture 0, background 1, child screens 10.
    addChild(shot, 0, kScreenshotTag);
}

void AwardSequence::addBackground() {
    if (background_) return;
    if (screenshot_) screenshot_->setVisible(true);
    if (QLBGUILayout* layout = loadScreenLayout(kBackgroundLayout, this, 1)) {
        layout->setTag(kBackgroundTag);
        background_ = layout;
        // The run's picture shows through only after a run; the short flows have the tiles.
        setShown(layout, "bg-screenshot", screenshot_ != nullptr);
        setShown(layout, "bg-hexagon-tile", screenshot_ == nullptr);
        traceBackground(true);
    }
}

// Records only changes, so init, onEnter(), onExit() and removeBackground() can all call it
// freely. A background added before the scene is entered is traced once, and leaving after
// removeBackground() adds no second "hide".
void AwardSequence::traceBackground(bool shown) {
    if (shown == backgroundTraced_) return;
    backgroundTraced_ = shown;
    traceScreen(kBackgroundLayout, shown);
}

void AwardSequence::removeBackground() {
    if (!background_) return;
    traceBackground(false);
    background_->removeFromParent();
    background_ = nullptr;
    if (screenshot_) screenshot_->setVisible(false);
}

// --- Scene life --------------------------------------------------------------------------------

void AwardSequence::onEnter() {
    QLBScene::onEnter();
    traceBackground(background_ != nullptr);  // back from a screen pushed over it
    scheduleUpdate();
}

void AwardSequence::onExit() {
    traceBackground(false);  // it leaves with the sequence
    QLBScene::onExit();
}

void AwardSequence::onEnterTransitionDidFinish() {
    QLBScene::onEnterTransitionDidFinish();
    // Waits for the transition to end, because until then the outgoing run may still be on screen.
    if (mode_ == kAfterRun) dropGameBelow();
}

// A run pushed under the sequence is finished: it leaves the stack so that nothing of it
// (music, the world, its observers) lives on under the results.
void AwardSequence::dropGameBelow() {
    SceneManager& scenes = SceneManager::shared();
    const auto& stack = scenes.getScenesStack();
    // The size test comes first because size() - 2 would wrap round on a shorter stack. The
    // sequence must also be on top, or the entry below the top would not be the run it came from.
    if (stack.size() < 2 || stack.back().get() != this) return;
    Scene* below = stack[stack.size() - 2].get();
    if (!dynamic_cast<RunningGame*>(below)) return;
    // onExit() comes before the removal, which may release the scene behind this plain pointer. A
    // stack of menu, game, sequence becomes menu, sequence.
    if (below->isRunning()) below->onExit();
    scenes.removeSceneFromStack(below);
}

}  // namespace zl
