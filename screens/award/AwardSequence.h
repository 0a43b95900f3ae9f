// AwardSequence: the scene between a run and the next screen. One after another, and only
// when they apply, it shows the new-high-score popup, one lucky-box opening per wager the
// player owns, the mission-complete screen (and the lucky boxes its rewards give), the
// adventure overview, and finally the results. Two shorter flows use the same scene: lucky
// boxes only (the store's "open" button) and adventures only (a mission-complete toast).
//
// States: 4 start, 5 high-score popup, 6 lucky box, 7 mission complete, 8 lucky box after the
// mission, 9 adventure overview, 10 finish, 11 done. Every state reached is traced as
// {"kind":"award","state":S,"mode":M}. Each child screen is created when its state is reached
// and removed when it closes; at most one of each kind is shown.
#pragma once

#include "app/QLBScene.h"
#include "platform/base/RefPtr.h"
#include "screens/award/AwardDelegate.h"
#include "screens/award/AwardScreen.h"

namespace zl {

/// The post-run award sequence.
class AwardSequence : public QLBScene, public AwardScreen, public AwardDelegate {
public:
    enum State { kStart = 4, kHighScore = 5, kLuckyBox = 6, kMissionComplete = 7, kLuckyBoxAfterMission = 8,
                 kAdventureOverview = 9, kFinish = 10, kDone = 11 };
    enum Mode { kAfterRun = 0, kAdventuresOnly = 1, kLuckyBoxesOnly = 2 };
    /// The background under every screen of the sequence.
    static constexpr char kBackgroundLayout[] = "widget-rewards-background.json";
    /// The mission-complete screen's layout (without ".json").
    static constexpr char kMissionCompleteLayout[] = "widget-adventures-awards";
    /// The fade (seconds) into the results.
    static constexpr float kResultsFade = 0.5f;
    /// Tags of the child screens.
    static constexpr int kScreenshotTag = 7101, kBackgroundTag = 7102;

    /// After a run: state 4, the run's screenshot taken, the adventures' run-over flag cleared.
    static AwardSequence* create();
    /// Adventures only: state 7 over the background.
    static AwardSequence* createAdventuresFlow();
    /// Lucky boxes only: state 8 over the background.
    static AwardSequence* createLuckyBoxFlow();
    /// Makes the three flows creatable by name ("AwardSequence", "AwardSequenceAdventuresFlow",
    /// "AwardSequenceLuckyBoxFlow"; created uninitialised, init() picks the flow), so the game
    /// scene, the toasts and the store reach them.
    static void registerClasses();

    bool init() override;
    bool initAndOnlyDoAdventuresFlow();
    bool initAndOnlyDoLuckyBox();
    ~AwardSequence() override;

    /// Moves to the state that follows the current one (see the table in AwardSequence.cpp).
    void advanceToNextPostGameState();
    /// Every frame while shown: opens the screen the state calls for.
    void update(float dt) override;
    void onClosed(Node* screen) override;
    void onClosedMissionCompleteUI(Node* screen) override;
    /// The high-score popup's "ok": removes it and advances.
    void hideHighScorePopup();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    int getState() const { return state_; }
    int getMode() const { return mode_; }
    bool wasMissionUIShown() const { return missionUIShown_; }
    Node* getBackground() const { return background_.get(); }
    Node* getScreenshot() const { return screenshot_.get(); }
    Node* getHighScorePopup() const { return popup_.get(); }
    Node* getLuckyBoxScreen() const { return luckyBox_.get(); }
    Node* getMissionCompleteScreen() const { return missionUI_.get(); }
    Node* getAdventureOverview() const { return overview_.get(); }

private:
    bool initCommon();
    bool ownsWager() const;
    void setState(int state);
    void addBackground();
    void removeBackground();
    /// The background's "ui" record, once per change.
    void traceBackground(bool shown);
    void takeScreenshot();
    void showHighScorePopup();
    void showLuckyBox();
    void showMissionComplete();
    void showAdventureOverview();
    void finish();
    void removeScreen(RefPtr<Node>& screen);
    void dropGameBelow();

    int state_ = kStart;
    int mode_ = kAfterRun;
    bool missionUIShown_ = false;
    bool boxesUnopenable_ = false;
    bool backgroundTraced_ = false;
    RefPtr<Node> background_, screenshot_;
    RefPtr<Node> popup_, luckyBox_, missionUI_, overview_;
};

/// The adventures-only flow, by name ("AwardSequenceAdventuresFlow").
class AwardSequenceAdventuresFlow : public AwardSequence {
public:
    bool init() override { return initAndOnlyDoAdventuresFlow(); }
};

/// The lucky-boxes-only flow, by name ("AwardSequenceLuckyBoxFlow").
class AwardSequenceLuckyBoxFlow : public AwardSequence {
public:
    bool init() override { return initAndOnlyDoLuckyBox(); }
};

}  // namespace zl
