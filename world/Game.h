// Game: the scene of one run. It loads the selected world and its music, puts the heads-up
// layer, the pause menu and the countdown sprites over it, resets camera and score, plays the
// start countdown (or a first-run help screen first), drives the world every frame, pauses and
// resumes (with a three-step countdown), and ends the run when no player object is left.
//
// A frame of a run: actions, the camera, the objects' updates, the physics step with the
// delivery of contact records, and last this scene's tick (its time limited to 0.05 s).
#pragma once

#include <string>

#include "app/GameDelegate.h"
#include "app/QLBScene.h"
#include "app/RunningGame.h"
#include "platform/base/RefPtr.h"

namespace zl {

class GameInterfaceLayer;
class GamePauseMenu;
class Node;
class SpriteNode;
class ZLWorld;

/// The scene of a run.
class Game : public QLBScene, public RunningGame {
public:
    /// The longest frame the game's own work sees (seconds).
    static constexpr float kMaxFrameTime = 0.05f;
    /// The fade (seconds) into the next run when one follows.
    static constexpr float kNextRunFade = 0.8f;
    /// Draw order over the world (z 0), its theme's front layer (1), the flash (2) and the
    /// countdown's sprites (3): the heads-up layer, then the pause menu.
    static constexpr int kInterfaceZ = 4, kPauseMenuZ = 5;
    /// Tags of the first-run help screens.
    static constexpr int kHelpJumpTag = 10000, kHelpItemsTag = 10001, kHelpWatchOutTag = 10002;

    static Game* create();
    bool init() override;
    bool initWithParams(bool unused, GameDelegate* delegate);
    ~Game() override;

    /// Creates the selected world, attaches the theme and starts the world's music.
    void loadWorld();
    /// Prepares a run: reseed, world reset, camera reset, score reset.
    void initGame();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    /// The first-run help or the start countdown.
    void play();
    /// The start countdown; ends in playerGo.
    void menuGameStart() override;
    /// Jump-off: the run starts.
    void playerGo();
    void goSound();
    void playBundleSound(const std::string& name);
    /// A help screen was closed: remove it and count down.
    void removeHelp();

    /// Every frame: resume check, then the frame work with the limited time.
    void tick(float dt);
    void updateGame(float dt);
    /// The run is over: "GameOverMan!", coins banked, award sequence (or the program ends).
    void startGameOver();

    void pauseGame() override;
    /// While the save-me offer is up nothing pauses the run (a lost focus included);
    /// registerPause lets it pause again.
    void suppressPause() { pauseSuppressed_ = true; }
    void registerPause() { pauseSuppressed_ = false; }
    bool isPauseSuppressed() const { return pauseSuppressed_; }
    void menuResume() override;
    void pauseTimeCountdown();
    void menuResumeDelay();
    void homeResumeGame() override;
    void setHomeButton(bool visible) override;
    bool isPaused() const override { return paused_; }
    void setPauseMenuVisible(bool visible);
    void buyGemsMenuResum();
    void goPerformSaveMe();
    void playAfterAd(int result);
    void menuRestartGame() override;
    void menuMainMenu() override;
    void menuExitStore() override;

    ZLWorld* getWorld() const { return world_.get(); }
    bool isStarted() const { return started_; }
    bool isGameOver() const { return gameOver_; }
    /// The time the last frame's work was given (seconds, at most kMaxFrameTime).
    float getLastFrameTime() const { return lastFrameTime_; }
    bool isResumeCountdownRunning() const { return resumeCountdown_; }
    bool isSaveMePending() const { return saveMePending_; }
    void setSaveMePending(bool pending) { saveMePending_ = pending; }
    Node* getInterfaceLayer() const { return interfaceNode_.get(); }
    Node* getPauseMenu() const { return pauseNode_.get(); }
    SpriteNode* getStartSprite(int i) const { return startSprites_[i].get(); }

private:
    void addCountdownSprites();
    bool pauseMenuVisible() const;
    void runResumeCountdown(bool thenSaveMe);
    bool addHelpScreen(const char* className, int tag);
    /// The heads-up layer's how-to panel `panel` instead of a help screen that does not exist.
    bool showHowToPanel(int panel);
    void onHowToButton(Ref* object);
    void attachWorld();

    RefPtr<Node> interfaceNode_;
    GameInterfaceLayer* interface_ = nullptr;  // interfaceNode_ seen through its interface
    bool started_ = false;
    GameDelegate* delegate_ = nullptr;
    RefPtr<ZLWorld> world_;
    RefPtr<Node> pauseNode_;
    GamePauseMenu* pauseMenu_ = nullptr;
    RefPtr<SpriteNode> startSprites_[2];
    RefPtr<SpriteNode> numberSprites_[3];
    bool paused_ = false;
    bool resumeCountdown_ = false;
    bool saveMePending_ = false;
    bool pauseSuppressed_ = false;
    bool gameOver_ = false;
    float lastFrameTime_ = 0;
};

}  // namespace zl
